#include "stage/render/renderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/base/log.h"
#include "stage/scene/node.h"

// Every draw is painted by the CPU into one RGBA canvas, so that an image, a headless run and
// a window (which only gets the finished canvas) show the same pixels. Pictures are sampled
// at the nearest texel and mixed with straight alpha, as SDL's blend modes define it.

namespace stage {
namespace {

constexpr int bytes_per_pixel = 4;
// Pictures no longer alive leave the cache this often.
constexpr int sweep_interval_frames = 120;

// An RGBA32 pixel read as one word: red in the lowest byte, alpha in the highest.
using Pixel = std::uint32_t;
static_assert(SDL_BYTEORDER == SDL_LIL_ENDIAN, "pixels are read as little-endian words");

// Red and blue (or green and alpha, after a shift by 8) as two 16-bit lanes of a word.
constexpr Pixel lanes = 0x00ff00ff;
constexpr Pixel lane_halves = 0x00800080;

inline Pixel alpha_of(Pixel p) {
    return p >> 24;
}

// Each lane (at most 255 * 255 + 128, the half already added) divided by 255.
inline Pixel div255_lanes(Pixel t) {
    return ((t + ((t >> 8) & lanes)) >> 8) & lanes;
}

// x * y / 255, rounded.
inline Pixel mul255(Pixel x, Pixel y) {
    const Pixel t = x * y + 128;
    return (t + (t >> 8)) >> 8;
}

inline Pixel modulate(Pixel s, Color4B tint) {
    const Pixel rb = (s & 0xff) * tint.r | ((s >> 16) & 0xff) * tint.b << 16;
    const Pixel ga = ((s >> 8) & 0xff) * tint.g | (s >> 24) * tint.a << 16;
    return div255_lanes(rb + lane_halves) | div255_lanes(ga + lane_halves) << 8;
}

// Adds two words byte by byte, each byte stopping at 255.
inline Pixel add_saturated(Pixel x, Pixel y) {
    Pixel rb = (x & lanes) + (y & lanes);
    Pixel ga = ((x >> 8) & lanes) + ((y >> 8) & lanes);
    const Pixel rb_over = rb & 0x01000100, ga_over = ga & 0x01000100;
    rb = (rb | (rb_over - (rb_over >> 8))) & lanes;
    ga = (ga | (ga_over - (ga_over >> 8))) & lanes;
    return rb | ga << 8;
}

// dst = src * a + dst * (1 - a); alpha: a + dst_a * (1 - a).
struct Over {
    static void put(Pixel& d, Pixel s) {
        const Pixel a = alpha_of(s);
        if (a == 0)
            return;
        if (a == 255) {
            d = s;
            return;
        }
        const Pixel keep = 255 - a;
        const Pixel rb = div255_lanes((s & lanes) * a + (d & lanes) * keep + lane_halves);
        const Pixel source_ga = ((s >> 8) & 0xff) * a | (a * 255) << 16;
        const Pixel ga = div255_lanes(source_ga + ((d >> 8) & lanes) * keep + lane_halves);
        d = rb | ga << 8;
    }
};

// dst = src * a + dst; alpha kept.
struct Add {
    static void put(Pixel& d, Pixel s) {
        const Pixel a = alpha_of(s);
        if (a == 0)
            return;
        const Pixel rb = div255_lanes((s & lanes) * a + lane_halves);
        const Pixel g = mul255((s >> 8) & 0xff, a);
        d = add_saturated(d, rb | g << 8);
    }
};

// dst = src.
struct Copy {
    static void put(Pixel& d, Pixel s) { d = s; }
};

// Which canvas pixels a draw covers: their centres, through `to_source`, fall inside
// [0, width) x [0, height) of the source (picture texels, or the rectangle itself).
struct Coverage {
    Affine to_source;
    float width, height;
    int row0, row1, col0, col1;  // the pixels to scan, ends excluded
};

int to_int(float v) {
    return static_cast<int>(std::clamp(v, -1e7f, 1e7f));
}

// Narrows [lo, hi] to the x where 0 <= f0 + k * x < limit; false when nothing is left.
bool narrow_span(float f0, float k, float limit, int& lo, int& hi) {
    if (k == 0)
        return f0 >= 0 && f0 < limit;
    const float at_zero = -f0 / k, at_limit = (limit - f0) / k;
    if (k > 0) {
        lo = std::max(lo, to_int(std::ceil(at_zero)));
        hi = std::min(hi, to_int(std::ceil(at_limit)) - 1);
    } else {
        lo = std::max(lo, to_int(std::floor(at_limit)) + 1);
        hi = std::min(hi, to_int(std::floor(at_zero)));
    }
    return lo <= hi;
}

// Calls paint_span(first pixel, pixel count, source u, source v) for the covered run of each
// canvas row; u and v are those of the first pixel's centre.
template <class PaintSpan>
void for_each_span(SDL_Surface* canvas, const Coverage& c, PaintSpan paint_span) {
    const Affine& m = c.to_source;
    auto* const pixels = static_cast<std::uint8_t*>(canvas->pixels);
    for (int row = c.row0; row < c.row1; ++row) {
        const float y = row + 0.5f;
        const float u0 = m.a * 0.5f + m.c * y + m.tx;
        const float v0 = m.b * 0.5f + m.d * y + m.ty;
        int lo = c.col0, hi = c.col1 - 1;
        if (narrow_span(u0, m.a, c.width, lo, hi) && narrow_span(v0, m.b, c.height, lo, hi)) {
            paint_span(reinterpret_cast<Pixel*>(pixels + row * canvas->pitch) + lo, hi - lo + 1,
                       u0 + m.a * lo, v0 + m.b * lo);
        }
    }
}

// Source coordinates in 16.16 fixed point, for stepping along a span.
constexpr float fixed_one = 65536.0f;
int to_fixed(float v) {
    return static_cast<int>(v * fixed_one);
}

// Where the rows of a picture are clear, solid or mixed, so that an upright, unscaled span
// can skip clear texels and copy solid ones whole.
struct OpacityRuns {
    enum class Kind : std::uint8_t { clear, solid, mixed };
    struct Run {
        int end;  // the run ends before this column; it starts where the previous one ended
        Kind kind;
    };
    std::vector<Run> runs;
    std::vector<int> row_first;  // index in runs of each row's first run

    explicit OpacityRuns(const SDL_Surface* s) {
        for (int y = 0; y < s->h; ++y) {
            row_first.push_back(static_cast<int>(runs.size()));
            const auto* row = reinterpret_cast<const Pixel*>(
                static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
            for (int x = 0; x < s->w; ++x) {
                const Kind kind = kind_of(alpha_of(row[x]));
                if (runs.size() == static_cast<size_t>(row_first.back()) ||
                    runs.back().kind != kind) {
                    runs.push_back({x + 1, kind});
                } else {
                    runs.back().end = x + 1;
                }
            }
        }
    }

    static Kind kind_of(Pixel alpha) {
        return alpha == 0 ? Kind::clear : alpha == 255 ? Kind::solid : Kind::mixed;
    }
};

// The texels of a picture, read at the nearest texel and tinted when the tint is not white.
// The span loops keep everything in locals, so that their stores need not reload members.
template <bool tinted>
class Picture {
  public:
    Picture(const SDL_Surface* s, const OpacityRuns& runs, Color4B tint)
        : pixels_(static_cast<const std::uint8_t*>(s->pixels)),
          pitch_(s->pitch),
          last_x_(s->w - 1),
          last_y_(s->h - 1),
          runs_(&runs),
          tint_(tint) {}

    // Paints a span whose source coordinates step by (du, dv) per pixel.
    // Not inlined into the row loop, so that the pixel loops keep their values in registers.
    template <class Blend>
    [[gnu::noinline]] void paint_span(Pixel* d, int count, float u, float v, float du,
                                      float dv) const {
        const std::uint8_t* const pixels = pixels_;
        const int pitch = pitch_, last_x = last_x_, last_y = last_y_;
        const Color4B tint = tint_;
        const auto row = [pixels, pitch, last_y](int y) {
            return reinterpret_cast<const Pixel*>(pixels + std::clamp(y, 0, last_y) * pitch);
        };
        const auto texel = [tint](Pixel p) { return tinted ? modulate(p, tint) : p; };
        if (dv == 0 && du == 1) {
            // Unscaled and upright: consecutive texels of one row.
            const int first = std::clamp(static_cast<int>(std::floor(u)), 0, last_x);
            const int y = std::clamp(static_cast<int>(v), 0, last_y);
            count = std::min(count, last_x - first + 1);
            if (std::is_same_v<Blend, Copy>) {
                for (int i = 0; i < count; ++i)
                    Blend::put(d[i], texel(row(y)[first + i]));
            } else {
                paint_runs<Blend>(d, row(y), first, count, y);
            }
        } else if (dv == 0) {
            const Pixel* r = row(static_cast<int>(v));
            int fu = to_fixed(u);
            const int step = to_fixed(du);
            for (int i = 0; i < count; ++i, fu += step) {
                Blend::put(d[i], texel(r[std::clamp(fu >> 16, 0, last_x)]));
            }
        } else {
            int fu = to_fixed(u), fv = to_fixed(v);
            const int step_u = to_fixed(du), step_v = to_fixed(dv);
            for (int i = 0; i < count; ++i, fu += step_u, fv += step_v) {
                Blend::put(d[i], texel(row(fv >> 16)[std::clamp(fu >> 16, 0, last_x)]));
            }
        }
    }

  private:
    // Paints texels [first, first + count) of row y, run by run.
    template <class Blend>
    void paint_runs(Pixel* d, const Pixel* texels, int first, int count, int y) const {
        const OpacityRuns& runs = *runs_;
        const Color4B tint = tint_;
        const int end = first + count;
        int x = first;
        for (size_t r = runs.row_first[y]; x < end; ++r) {
            const OpacityRuns::Run run = runs.runs[r];
            if (run.end <= x)
                continue;
            const int stop = std::min(run.end, end);
            Pixel* out = d + (x - first);
            if (run.kind == OpacityRuns::Kind::solid && !tinted && std::is_same_v<Blend, Over>) {
                std::memcpy(out, texels + x, static_cast<size_t>(stop - x) * bytes_per_pixel);
            } else if (run.kind != OpacityRuns::Kind::clear) {
                for (int i = x; i < stop; ++i, ++out) {
                    Blend::put(*out, tinted ? modulate(texels[i], tint) : texels[i]);
                }
            }
            x = stop;
        }
    }

    const std::uint8_t* pixels_;
    int pitch_, last_x_, last_y_;
    const OpacityRuns* runs_;
    Color4B tint_;
};

template <class Blend, bool tinted>
void paint_picture(SDL_Surface* canvas, const Coverage& c, const Picture<tinted>& picture) {
    const float du = c.to_source.a, dv = c.to_source.b;
    for_each_span(canvas, c, [&](Pixel* d, int count, float u, float v) {
        picture.template paint_span<Blend>(d, count, u, v, du, dv);
    });
}

template <bool tinted>
void paint_blended(SDL_Surface* canvas, const Coverage& c, const Picture<tinted>& picture,
                   BlendMode blend) {
    switch (blend) {
        case BlendMode::normal:
            return paint_picture<Over>(canvas, c, picture);
        case BlendMode::additive:
            return paint_picture<Add>(canvas, c, picture);
        case BlendMode::none:
            return paint_picture<Copy>(canvas, c, picture);
    }
}

// Maps design space (y up) onto canvas pixels (rows down), `scale_x` and `scale_y` pixels
// per design unit.
class CanvasMapping {
  public:
    CanvasMapping(Size design, int width, int height)
        : design_height_(design.height),
          scale_x_(width / design.width),
          scale_y_(height / design.height),
          width_(width),
          height_(height) {}

    // The coverage of the rectangle (0, 0, size) under `world`, with `local_to_source`
    // taking its points to source coordinates limited by `limits`. False when it covers
    // nothing.
    bool cover(const Affine& world, Size size, const Affine& local_to_source, Size limits,
               Coverage& out) const {
        const Affine to_canvas{scale_x_ * world.a,  -scale_y_ * world.b,
                               scale_x_ * world.c,  -scale_y_ * world.d,
                               scale_x_ * world.tx, scale_y_ * (design_height_ - world.ty)};
        if (!to_canvas.invertible())
            return false;
        const Rect box = to_canvas.apply(Rect(0, 0, size.width, size.height));
        out.row0 = std::max(0, to_int(std::floor(box.min_y())));
        out.row1 = std::min(height_, to_int(std::ceil(box.max_y())));
        out.col0 = std::max(0, to_int(std::floor(box.min_x())));
        out.col1 = std::min(width_, to_int(std::ceil(box.max_x())));
        out.to_source = local_to_source * to_canvas.inverse();
        out.width = limits.width;
        out.height = limits.height;
        return out.row0 < out.row1 && out.col0 < out.col1;
    }

  private:
    float design_height_, scale_x_, scale_y_;
    int width_, height_;
};

// Local content coordinates (y up) to texel coordinates (rows down), mirrored as asked.
Affine local_to_texels(Size size, int texture_w, int texture_h, bool flip_x, bool flip_y) {
    const float kx = texture_w / size.width, ky = texture_h / size.height;
    return {flip_x ? -kx : kx,
            0,
            0,
            flip_y ? ky : -ky,
            flip_x ? static_cast<float>(texture_w) : 0,
            flip_y ? 0 : static_cast<float>(texture_h)};
}

bool is_white(Color4B c) {
    return c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
}

}  // namespace

// The renderer's cache entry is the plain runs of the drawing code above.
struct Renderer::AlphaRuns : OpacityRuns {
    using OpacityRuns::OpacityRuns;
};

std::unique_ptr<Renderer> Renderer::create_offscreen(int width, int height) {
    const Size size{static_cast<float>(width), static_cast<float>(height)};
    std::unique_ptr<Renderer> renderer(new Renderer(nullptr, size, width, height));
    if (!renderer->make_canvas())
        return nullptr;
    return renderer;
}

std::unique_ptr<Renderer> Renderer::create_for_window(SDL_Window* window, Size design_size) {
    SDL_Renderer* presenter = SDL_CreateRenderer(window, -1, SDL_RENDERER_PRESENTVSYNC);
    if (!presenter)
        presenter = SDL_CreateRenderer(window, -1, 0);
    if (!presenter) {
        log("cannot draw into the window: %s", SDL_GetError());
        return nullptr;
    }
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(presenter, &width, &height);
    std::unique_ptr<Renderer> renderer(new Renderer(presenter, design_size, width, height));
    if (!renderer->make_canvas())
        return nullptr;
    return renderer;
}

Renderer::Renderer(SDL_Renderer* window_renderer, Size design, int out_w, int out_h)
    : window_renderer_(window_renderer), design_(design), out_w_(out_w), out_h_(out_h) {}

Renderer::~Renderer() {
    if (frame_)
        SDL_DestroyTexture(frame_);
    if (window_renderer_)
        SDL_DestroyRenderer(window_renderer_);
    SDL_FreeSurface(canvas_);
}

// (Re)makes the canvas at the output size, and the window's copy of it.
bool Renderer::make_canvas() {
    SDL_FreeSurface(canvas_);
    canvas_ = SDL_CreateRGBSurfaceWithFormat(0, out_w_, out_h_, 32, SDL_PIXELFORMAT_RGBA32);
    if (window_renderer_ && canvas_) {
        if (frame_)
            SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(window_renderer_, SDL_PIXELFORMAT_RGBA32,
                                   SDL_TEXTUREACCESS_STREAMING, out_w_, out_h_);
    }
    if (!canvas_ || (window_renderer_ && !frame_)) {
        log("cannot draw into an image of %d x %d: %s", out_w_, out_h_, SDL_GetError());
        return false;
    }
    return true;
}

void Renderer::begin(Color4B clear) {
    if (window_renderer_) {
        // The window may have been resized since the last frame.
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(window_renderer_, &width, &height);
        if (width != out_w_ || height != out_h_) {
            out_w_ = width, out_h_ = height;
            make_canvas();
        }
    }
    if (!canvas_)
        return;
    if (++frames_since_sweep_ >= sweep_interval_frames)
        sweep_alpha_runs();
    SDL_FillRect(canvas_, nullptr,
                 SDL_MapRGBA(canvas_->format, clear.r, clear.g, clear.b, clear.a));
}

void Renderer::draw_tree(const Node& root) {
    root.visit(*this, Affine::identity());
}

void Renderer::end() {
    if (!window_renderer_ || !canvas_ || !frame_)
        return;
    SDL_UpdateTexture(frame_, nullptr, canvas_->pixels, canvas_->pitch);
    SDL_RenderCopy(window_renderer_, frame_, nullptr, nullptr);
    SDL_RenderPresent(window_renderer_);
}

Image Renderer::read_pixels() const {
    if (window_renderer_ || !canvas_)
        return {};
    Image image(out_w_, out_h_);
    const size_t row_bytes = static_cast<size_t>(out_w_) * bytes_per_pixel;
    for (int y = 0; y < out_h_; ++y) {
        std::memcpy(image.data().data() + y * row_bytes,
                    static_cast<const std::uint8_t*>(canvas_->pixels) + y * canvas_->pitch,
                    row_bytes);
    }
    return image;
}

void Renderer::draw_texture(const Texture& texture, const Affine& world, Size size, Color4B tint,
                            BlendMode blend, bool flip_x, bool flip_y) {
    if (!canvas_ || (tint.a == 0 && blend != BlendMode::none))
        return;
    if (size.width <= 0 || size.height <= 0 || texture.width() == 0 || texture.height() == 0) {
        return;
    }
    const CanvasMapping mapping(design_, out_w_, out_h_);
    Coverage coverage;
    const Affine to_texels =
        local_to_texels(size, texture.width(), texture.height(), flip_x, flip_y);
    if (!mapping.cover(world, size, to_texels, texture.size(), coverage))
        return;
    const OpacityRuns& runs = alpha_runs(texture);
    if (is_white(tint)) {
        paint_blended(canvas_, coverage, Picture<false>(texture.surface(), runs, tint), blend);
    } else {
        paint_blended(canvas_, coverage, Picture<true>(texture.surface(), runs, tint), blend);
    }
}

void Renderer::fill_rect(const Affine& world, Size size, Color4B color) {
    if (!canvas_ || color.a == 0 || size.width <= 0 || size.height <= 0)
        return;
    const CanvasMapping mapping(design_, out_w_, out_h_);
    Coverage coverage;
    if (!mapping.cover(world, size, Affine::identity(), size, coverage))
        return;
    const Pixel pixel =
        Pixel{color.r} | Pixel{color.g} << 8 | Pixel{color.b} << 16 | Pixel{color.a} << 24;
    for_each_span(canvas_, coverage, [pixel](Pixel* d, int count, float, float) {
        for (int i = 0; i < count; ++i)
            Over::put(d[i], pixel);
    });
}

const Renderer::AlphaRuns& Renderer::alpha_runs(const Texture& texture) {
    CachedRuns& cached = runs_[texture.id()];
    if (!cached.runs) {
        cached.source = texture.weak_from_this();
        cached.runs = std::make_unique<AlphaRuns>(texture.surface());
    }
    return *cached.runs;
}

void Renderer::sweep_alpha_runs() {
    frames_since_sweep_ = 0;
    for (auto it = runs_.begin(); it != runs_.end();) {
        it = it->second.source.expired() ? runs_.erase(it) : std::next(it);
    }
}

}  // namespace stage
