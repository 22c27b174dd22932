// Paints the page's icons from the art pack: the home screen's backdrop, cut square, with the
// game's title across it, at each size asked for.
//   web_icons OUT_DIR BACKDROP.png TITLE.png SIZE...    writes OUT_DIR/icon-SIZE.png
// Run by node at build time (emcc -sNODERAWFS), with the engine's own decoder and encoder.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "stage/render/image.h"
#include "stage/render/png_writer.h"

namespace {

// The title's width on the icon, as a share of the icon's.
constexpr float kTitleWidth = 0.9f;
// Samples per side of each icon pixel when a picture is made smaller.
constexpr int kMostSamples = 8;

struct Area {
    float x, y, width, height;  // in the source picture's pixels
};

// The source's area averaged into a picture `width` x `height`, colours weighted by alpha.
stage::Image resample(const stage::Image& source, Area area, int width, int height) {
    stage::Image out(width, height);
    const int samples = std::clamp(static_cast<int>(area.width / width) + 1, 1, kMostSamples);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            float sum[4] = {0, 0, 0, 0};
            for (int j = 0; j < samples; ++j) {
                for (int i = 0; i < samples; ++i) {
                    const int sx =
                        static_cast<int>(area.x + (x + (i + 0.5f) / samples) * area.width / width);
                    const int sy = static_cast<int>(area.y + (y + (j + 0.5f) / samples) *
                                                                 area.height / height);
                    const stage::Color4B c = source.pixel(std::clamp(sx, 0, source.width() - 1),
                                                          std::clamp(sy, 0, source.height() - 1));
                    sum[0] += c.r * c.a;
                    sum[1] += c.g * c.a;
                    sum[2] += c.b * c.a;
                    sum[3] += c.a;
                }
            }
            const float alpha = sum[3];
            const auto channel = [alpha](float v) {
                return static_cast<std::uint8_t>(alpha > 0 ? std::min(255.0f, v / alpha + 0.5f)
                                                           : 0);
            };
            out.set_pixel(x, y,
                          {channel(sum[0]), channel(sum[1]), channel(sum[2]),
                           static_cast<std::uint8_t>(alpha / (samples * samples) + 0.5f)});
        }
    }
    return out;
}

// Lays `top` over `bottom` with its top left corner at (left, top_row).
void lay_over(stage::Image& bottom, const stage::Image& top, int left, int top_row) {
    for (int y = 0; y < top.height(); ++y) {
        for (int x = 0; x < top.width(); ++x) {
            const stage::Color4B over = top.pixel(x, y);
            const stage::Color4B under = bottom.pixel(left + x, top_row + y);
            const auto mix = [&](std::uint8_t a, std::uint8_t b) {
                return static_cast<std::uint8_t>((a * over.a + b * (255 - over.a) + 127) / 255);
            };
            bottom.set_pixel(
                left + x, top_row + y,
                {mix(over.r, under.r), mix(over.g, under.g), mix(over.b, under.b), 255});
        }
    }
}

stage::Image icon(const stage::Image& backdrop, const stage::Image& title, int size) {
    const float side = static_cast<float>(std::min(backdrop.width(), backdrop.height()));
    stage::Image out = resample(
        backdrop, {(backdrop.width() - side) / 2, (backdrop.height() - side) / 2, side, side}, size,
        size);
    const int title_width = std::max(1, static_cast<int>(size * kTitleWidth));
    const int title_height = std::max(1, title_width * title.height() / title.width());
    const stage::Image scaled = resample(
        title, {0, 0, static_cast<float>(title.width()), static_cast<float>(title.height())},
        title_width, title_height);
    lay_over(out, scaled, (size - title_width) / 2, (size - title_height) / 2);
    return out;
}

bool write(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr, "usage: web_icons OUT_DIR BACKDROP.png TITLE.png SIZE...\n");
        return 2;
    }
    const std::optional<stage::Image> backdrop = stage::Image::load(argv[2]);
    const std::optional<stage::Image> title = stage::Image::load(argv[3]);
    if (!backdrop || !title)
        return 1;
    for (int i = 4; i < argc; ++i) {
        const int size = std::atoi(argv[i]);
        const std::string path = std::string(argv[1]) + "/icon-" + argv[i] + ".png";
        if (size < 16 || !write(path, stage::encode_png(icon(*backdrop, *title, size)))) {
            std::fprintf(stderr, "web_icons: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
