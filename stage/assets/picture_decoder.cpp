/*
 * Turns an encoded picture held in memory into an RGBA Image with 8 bits per channel.
 * decode_picture looks at the first bytes: a PNG signature leads to libspng, and everything else
 * is offered to stb_image. Both paths return nothing on failure and put a reason into the error
 * string when the caller passed one.
 */
#include "stage/assets/picture_decoder.h"

#include <spng.h>
#include <stb_image.h>

#include <cstring>
#include <memory>

namespace stage {
namespace {

struct ContextFree {
    void operator()(spng_ctx* context) const { spng_ctx_free(context); }
};

constexpr char kPngSignature[] = "\x89PNG\r\n\x1a\n";
// Given as a count because the array also holds a terminating zero, which is not part of the
// signature.
constexpr size_t kPngSignatureBytes = 8;

// In a chain of || the first failing call stops the rest, so its reason is the one kept.
bool failed(int status, std::string* error) {
    if (status != 0 && error)
        *error = spng_strerror(status);
    return status != 0;
}

struct StbFree {
    void operator()(stbi_uc* pixels) const { stbi_image_free(pixels); }
};

std::optional<Image> decode_other(const std::string& bytes, std::string* error) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks stb_image for RGBA whatever the source has, so the buffer holds width *
    // height * 4 bytes for the copy below.
    const std::unique_ptr<stbi_uc, StbFree> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                              static_cast<int>(bytes.size()), &width, &height, &channels, 4));
    if (!pixels) {
        if (error)
            *error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
        return std::nullopt;
    }
    Image image(width, height);
    std::memcpy(image.data().data(), pixels.get(), image.data().size());
    return image;
}

std::optional<Image> decode_png(const std::string& bytes, std::string* error) {
    const std::unique_ptr<spng_ctx, ContextFree> context(spng_ctx_new(0));
    if (!context) {
        if (error)
            *error = "out of memory";
        return std::nullopt;
    }
    spng_ihdr header{};
    size_t decoded_size = 0;
    if (failed(spng_set_png_buffer(context.get(), bytes.data(), bytes.size()), error) ||
        failed(spng_get_ihdr(context.get(), &header), error) ||
        failed(spng_decoded_image_size(context.get(), SPNG_FMT_RGBA8, &decoded_size), error)) {
        return std::nullopt;
    }
    Image image(static_cast<int>(header.width), static_cast<int>(header.height));
    // libspng writes decoded_size bytes into the image's own buffer, so the two sizes must agree
    // before decoding starts.
    if (image.data().size() != decoded_size) {
        if (error)
            *error = "unexpected decoded size";
        return std::nullopt;
    }
    if (failed(spng_decode_image(context.get(), image.data().data(), decoded_size, SPNG_FMT_RGBA8,
                                 SPNG_DECODE_TRNS),
               error)) {
        return std::nullopt;
    }
    return image;
}

}  // namespace

std::optional<Image> decode_picture(const std::string& bytes, std::string* error) {
    const bool png = bytes.compare(0, kPngSignatureBytes, kPngSignature, kPngSignatureBytes) == 0;
    return png ? decode_png(bytes, error) : decode_other(bytes, error);
}

}  // namespace stage
