#include "stage/render/software_canvas.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"

// Every draw is painted by the CPU into one RGBA canvas, so that an image, a headless run and
// a window (which only gets the finished canvas) show the same pixels. An unscaled, upright
// picture is copied texel for texel and mixed with straight alpha, as the usual blend equations
// of straight alpha define it; a scaled or turned one is filtered as GL filters it (linearly
// between the four nearest texels, premultiplied by their alpha, clamped to the edge) and mixed
// by the premultiplied forms of the same equations, which hold the same numbers in the canvas.

namespace stage {
namespace {

std::atomic<bool> g_vector_pixels{true};

constexpr int bytes_per_pixel = 4;
// Pictures no longer alive leave the cache this often.
constexpr int sweep_interval_frames = 120;
// ... and when they have grown by this many more than twice what the last sweep left.
constexpr std::size_t sweep_growth = 32;

// An RGBA32 pixel read as one word: red in the lowest byte, alpha in the highest.
using Pixel = std::uint32_t;
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are read as little-endian words");

// Rows of pixels in memory, `pitch` bytes apart.
struct PixelRows {
    std::uint8_t* pixels;
    int pitch;

    explicit PixelRows(Image& image)
        : pixels(image.data().data()), pitch(image.width() * bytes_per_pixel) {}
};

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

// The colour multiplied by the alpha, each channel rounded; the alpha kept.
inline Pixel premultiply(Pixel p) {
    const Pixel a = alpha_of(p);
    const Pixel rb = div255_lanes((p & lanes) * a + lane_halves);
    return rb | mul255((p >> 8) & 0xff, a) << 8 | a << 24;
}

// The colour divided by the alpha, rounded; clear stays clear.
inline Pixel unpremultiply(Pixel p) {
    const Pixel a = alpha_of(p);
    if (a == 0 || a == 255)
        return a ? p : 0;
    const auto straight = [&](int shift) {
        return std::min<Pixel>(255, (((p >> shift) & 0xff) * 255 + a / 2) / a) << shift;
    };
    return straight(0) | straight(8) | straight(16) | a << 24;
}

// x * (256 - w) + y * w over 256, rounded, in each 16-bit lane: at most 255 * 256 + 128.
inline Pixel lerp_lanes(Pixel x, Pixel y, Pixel w) {
    return ((x * (256 - w) + y * w + lane_halves) >> 8) & lanes;
}

inline Pixel lerp(Pixel x, Pixel y, Pixel w) {
    return lerp_lanes(x & lanes, y & lanes, w) | lerp_lanes((x >> 8) & lanes, (y >> 8) & lanes, w)
                                                     << 8;
}

#ifdef __SSE2__
// Four pixels at a time, each channel a 16-bit lane, with the same rounding as the word code.
namespace four {

using Pixels = __m128i;

inline Pixels load(const Pixel* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}

inline void store(Pixel* p, Pixels v) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p), v);
}

// Each lane (at most 255 * 255 + 128, the half already added) divided by 255.
inline __m128i div255(__m128i t) {
    return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
}

// The channels of pixels 0-1 (low) or 2-3 (high) as 16-bit lanes.
inline __m128i widen_low(Pixels p) {
    return _mm_unpacklo_epi8(p, _mm_setzero_si128());
}

inline __m128i widen_high(Pixels p) {
    return _mm_unpackhi_epi8(p, _mm_setzero_si128());
}

// x * y / 255 rounded, lane by lane, of the widened halves, packed back into pixels.
inline Pixels mul255(__m128i x_low, __m128i x_high, __m128i y_low, __m128i y_high) {
    const __m128i half = _mm_set1_epi16(128);
    const __m128i low = div255(_mm_add_epi16(_mm_mullo_epi16(x_low, y_low), half));
    const __m128i high = div255(_mm_add_epi16(_mm_mullo_epi16(x_high, y_high), half));
    return _mm_packus_epi16(low, high);
}

inline Pixels alpha_words(Pixels p) {
    return _mm_srli_epi32(p, 24);
}

// Each pixel's alpha in all four lanes of its channels: {low half, high half}.
struct Spread {
    __m128i low, high;
    explicit Spread(Pixels p) {
        const __m128i a = alpha_words(p);
        const __m128i pair = _mm_or_si128(a, _mm_slli_epi32(a, 16));
        low = _mm_unpacklo_epi32(pair, pair);
        high = _mm_unpackhi_epi32(pair, pair);
    }
};

inline bool all_alpha(Pixels p, int alpha) {
    return _mm_movemask_epi8(_mm_cmpeq_epi32(alpha_words(p), _mm_set1_epi32(alpha))) == 0xffff;
}

inline Pixels modulate(Pixels s, Color4B tint) {
    const __m128i lanes =
        _mm_setr_epi16(tint.r, tint.g, tint.b, tint.a, tint.r, tint.g, tint.b, tint.a);
    return mul255(widen_low(s), widen_high(s), lanes, lanes);
}

// x * (256 - w) + y * w over 256, rounded, lane by lane, as lerp_lanes does.
inline __m128i lerp(__m128i x, __m128i y, __m128i w) {
    const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(256), w);
    const __m128i sum = _mm_add_epi16(_mm_mullo_epi16(x, rest), _mm_mullo_epi16(y, w));
    return _mm_srli_epi16(_mm_add_epi16(sum, _mm_set1_epi16(128)), 8);
}

// Two widened pixels premultiplied, as premultiply does it.
inline __m128i premultiply(__m128i p) {
    const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
    const __m128i solid = _mm_or_si128(p, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
    return div255(_mm_add_epi16(_mm_mullo_epi16(solid, alpha), _mm_set1_epi16(128)));
}

}  // namespace four
#endif

// The mixes of a premultiplied source (a filtered picture's): every channel of it already
// holds its share, as in GL's premultiplied blending.

// dst = src + dst * (1 - a), alpha too.
struct OverPremultiplied {
    static void put(Pixel& d, Pixel s) {
        const Pixel a = alpha_of(s);
        if (a == 0)
            return;
        if (a == 255) {
            d = s;
            return;
        }
        const Pixel keep = 255 - a;
        // No channel passes 255: none of the source's is over its alpha.
        d = s + (div255_lanes((d & lanes) * keep + lane_halves) |
                 div255_lanes(((d >> 8) & lanes) * keep + lane_halves) << 8);
    }
#ifdef __SSE2__
    static four::Pixels put(four::Pixels d, four::Pixels s) {
        if (four::all_alpha(s, 255))
            return s;
        if (four::all_alpha(s, 0))
            return d;
        const four::Spread a(s);
        const __m128i full = _mm_set1_epi16(255);
        const four::Pixels kept =
            four::mul255(four::widen_low(d), four::widen_high(d), _mm_sub_epi16(full, a.low),
                         _mm_sub_epi16(full, a.high));
        return _mm_add_epi8(s, kept);
    }
#endif
};

// dst = src + dst; alpha kept.
struct AddPremultiplied {
    static void put(Pixel& d, Pixel s) { d = add_saturated(d, s & 0x00ffffff); }
#ifdef __SSE2__
    static four::Pixels put(four::Pixels d, four::Pixels s) {
        return _mm_adds_epu8(d, _mm_and_si128(s, _mm_set1_epi32(0x00ffffff)));
    }
#endif
};

// dst = src, straight again, as the canvas keeps its pixels.
struct CopyPremultiplied {
    static void put(Pixel& d, Pixel s) { d = unpremultiply(s); }
#ifdef __SSE2__
    static four::Pixels put(four::Pixels, four::Pixels s) {
        alignas(16) Pixel p[4];
        four::store(p, s);
        for (Pixel& pixel : p)
            pixel = unpremultiply(pixel);
        return four::load(p);
    }
#endif
};

// dst = src * a + dst * (1 - a); alpha: a + dst_a * (1 - a).
struct Over {
    using Premultiplied = OverPremultiplied;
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
#ifdef __SSE2__
    // The same mix: with alpha 0 or 255 it leaves d or gives s exactly.
    static four::Pixels put(four::Pixels d, four::Pixels s) {
        if (four::all_alpha(s, 255))
            return s;
        if (four::all_alpha(s, 0))
            return d;
        const four::Spread a(s);
        const __m128i full = _mm_set1_epi16(255), half = _mm_set1_epi16(128);
        const four::Pixels s_solid = _mm_or_si128(s, _mm_set1_epi32(0xff000000u));
        const auto mix = [&](__m128i s16, __m128i d16, __m128i a16) {
            const __m128i kept = _mm_mullo_epi16(d16, _mm_sub_epi16(full, a16));
            return four::div255(
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(s16, a16), kept), half));
        };
        return _mm_packus_epi16(mix(four::widen_low(s_solid), four::widen_low(d), a.low),
                                mix(four::widen_high(s_solid), four::widen_high(d), a.high));
    }
#endif
};

// dst = src * a + dst; alpha kept.
struct Add {
    using Premultiplied = AddPremultiplied;
    static void put(Pixel& d, Pixel s) {
        const Pixel a = alpha_of(s);
        if (a == 0)
            return;
        const Pixel rb = div255_lanes((s & lanes) * a + lane_halves);
        const Pixel g = mul255((s >> 8) & 0xff, a);
        d = add_saturated(d, rb | g << 8);
    }
#ifdef __SSE2__
    static four::Pixels put(four::Pixels d, four::Pixels s) {
        if (four::all_alpha(s, 0))
            return d;
        const four::Spread a(s);
        const four::Pixels colour = _mm_and_si128(s, _mm_set1_epi32(0x00ffffff));
        const four::Pixels added =
            four::mul255(four::widen_low(colour), four::widen_high(colour), a.low, a.high);
        return _mm_adds_epu8(d, added);
    }
#endif
};

// dst = src.
struct Copy {
    using Premultiplied = CopyPremultiplied;
    static void put(Pixel& d, Pixel s) { d = s; }
#ifdef __SSE2__
    static four::Pixels put(four::Pixels, four::Pixels s) {
        return s;
    }
#endif
};

// Consecutive texels of one row.
struct RowTexels {
    const Pixel* next_texel;

    Pixel next() { return *next_texel++; }
#ifdef __SSE2__
    four::Pixels next_four() {
        const four::Pixels p = four::load(next_texel);
        next_texel += 4;
        return p;
    }
#endif
};

// One texel over and over: a picture of a single colour, however it is scaled or turned.
struct SameTexels {
    Pixel texel;

    Pixel next() const { return texel; }
#ifdef __SSE2__
    four::Pixels next_four() const {
        return _mm_set1_epi32(static_cast<int>(texel));
    }
#endif
};

// Mixes count texels, read one after another from `texels` and tinted when asked, into d.
template <class Blend, bool tinted, class Texels>
void blend_row(Pixel* d, Texels texels, int count, Color4B tint) {
    int i = 0;
#ifdef __SSE2__
    const int vector_end = g_vector_pixels.load(std::memory_order_relaxed) ? count : 0;
    for (; i + 4 <= vector_end; i += 4) {
        four::Pixels s = texels.next_four();
        if (tinted)
            s = four::modulate(s, tint);
        four::store(d + i, Blend::put(four::load(d + i), s));
    }
#endif
    for (; i < count; ++i) {
        const Pixel s = texels.next();
        Blend::put(d[i], tinted ? modulate(s, tint) : s);
    }
}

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

// Canvas rows are far apart in memory and each span is short, too short for the hardware to
// foresee: the pixels a few rows ahead are asked for early.
constexpr int prefetch_rows = 2;

void prefetch_pixels(const std::uint8_t* row, int lo, int hi) {
    constexpr int line = 64;
    const std::uint8_t* const end = row + (hi + 1) * bytes_per_pixel;
    for (const std::uint8_t* p = row + lo * bytes_per_pixel; p < end; p += line)
        __builtin_prefetch(p, 1);
}

// Calls paint_span(first pixel, pixel count, source u, source v) for the covered run of each
// canvas row; u and v are those of the first pixel's centre.
template <class PaintSpan>
void for_each_span(const PixelRows& canvas, const Coverage& c, PaintSpan paint_span) {
    const Affine& m = c.to_source;
    std::uint8_t* const pixels = canvas.pixels;
    for (int row = c.row0; row < c.row1; ++row) {
        const float y = row + 0.5f;
        const float u0 = m.a * 0.5f + m.c * y + m.tx;
        const float v0 = m.b * 0.5f + m.d * y + m.ty;
        int lo = c.col0, hi = c.col1 - 1;
        if (narrow_span(u0, m.a, c.width, lo, hi) && narrow_span(v0, m.b, c.height, lo, hi)) {
            if (row + prefetch_rows < c.row1)
                prefetch_pixels(pixels + (row + prefetch_rows) * canvas.pitch, lo, hi);
            paint_span(reinterpret_cast<Pixel*>(pixels + row * canvas.pitch) + lo, hi - lo + 1,
                       u0 + m.a * lo, v0 + m.b * lo);
        }
    }
}

// Source coordinates in 16.16 fixed point, for stepping along a span.
constexpr float fixed_one = 65536.0f;
int to_fixed(float v) {
    return static_cast<int>(v * fixed_one);
}

// A point of the source in 16.16 fixed point.
struct Fixed2 {
    int u, v;
};

// A picture filtered at points along a line in 16.16 steps: each point mixes the 2 x 2 texels
// about it, premultiplied, by 8-bit weights (vertically, then horizontally), the texels past
// an edge being those of the edge. `at` is the point less half a texel: the block's first
// texel and the weights are its whole and fractional parts.
struct FilteredTexels {
    const Pixel* texels;
    int stride, last_x, last_y;
    Fixed2 at, step;

    // The block's first texel in each of its two rows, the step to its second column (0 on a
    // picture one texel wide) and the weights of its second column and row, out of 256.
    struct Block {
        const Pixel *row0, *row1;
        int next;
        Pixel wx, wy;
    };

    // The first texel of a pair and the weight of the second: a point before the first texel
    // or past the last one mixes in nothing past the edge.
    static int pair_start(int fixed, int last, Pixel& weight) {
        const int whole = fixed >> 16;
        if (whole < 0 || last == 0) {
            weight = 0;
            return 0;
        }
        if (whole >= last) {
            weight = 256;
            return last - 1;
        }
        weight = static_cast<Pixel>(fixed >> 8) & 0xff;
        return whole;
    }

    Block next_block() {
        Block b;
        const int x = pair_start(at.u, last_x, b.wx), y = pair_start(at.v, last_y, b.wy);
        b.row0 = texels + y * stride + x;
        b.row1 = last_y ? b.row0 + stride : b.row0;
        b.next = last_x ? 1 : 0;
        at.u += step.u;
        at.v += step.v;
        return b;
    }

    Pixel next() {
        const Block b = next_block();
        const Pixel t00 = b.row0[0], t01 = b.row0[b.next], t10 = b.row1[0], t11 = b.row1[b.next];
        // Inside a picture of one colour there is nothing to mix.
        if (t00 == t01 && t00 == t10 && t00 == t11)
            return premultiply(t00);
        return lerp(lerp(premultiply(t00), premultiply(t10), b.wy),
                    lerp(premultiply(t01), premultiply(t11), b.wy), b.wx);
    }
#ifdef __SSE2__
    four::Pixels next_four() {
        // A picture one texel wide or high has no pairs of texels side by side to load.
        if (last_x == 0 || last_y == 0) {
            const Pixel p0 = next(), p1 = next(), p2 = next();
            return _mm_setr_epi32(static_cast<int>(p0), static_cast<int>(p1), static_cast<int>(p2),
                                  static_cast<int>(next()));
        }
        const Block b[4] = {next_block(), next_block(), next_block(), next_block()};
        // Each pixel's pair of texels in the block's first row, then in its second.
        const auto pair = [](const Pixel* p) {
            return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
        };
        __m128i top[2], bottom[2];
        for (int k = 0; k < 2; ++k) {
            top[k] = _mm_unpacklo_epi64(pair(b[2 * k].row0), pair(b[2 * k + 1].row0));
            bottom[k] = _mm_unpacklo_epi64(pair(b[2 * k].row1), pair(b[2 * k + 1].row1));
        }
        const four::Pixels all_or =
            _mm_or_si128(_mm_or_si128(top[0], top[1]), _mm_or_si128(bottom[0], bottom[1]));
        if (four::all_alpha(all_or, 0))
            return _mm_setzero_si128();
        const four::Pixels all_and =
            _mm_and_si128(_mm_and_si128(top[0], top[1]), _mm_and_si128(bottom[0], bottom[1]));
        // Solid texels are their own premultiplied form.
        const bool solid = four::all_alpha(all_and, 255);
        // Inside areas of one colour each pixel's four texels are the same: nothing to mix.
        const auto uniform = [](__m128i top_pairs, __m128i bottom_pairs) {
            const __m128i swapped = _mm_shuffle_epi32(top_pairs, _MM_SHUFFLE(2, 3, 0, 1));
            return _mm_and_si128(_mm_cmpeq_epi32(top_pairs, bottom_pairs),
                                 _mm_cmpeq_epi32(top_pairs, swapped));
        };
        if (_mm_movemask_epi8(
                _mm_and_si128(uniform(top[0], bottom[0]), uniform(top[1], bottom[1]))) == 0xffff) {
            const __m128i firsts =
                _mm_unpacklo_epi64(_mm_shuffle_epi32(top[0], _MM_SHUFFLE(2, 0, 2, 0)),
                                   _mm_shuffle_epi32(top[1], _MM_SHUFFLE(2, 0, 2, 0)));
            if (solid)
                return firsts;
            return _mm_packus_epi16(four::premultiply(four::widen_low(firsts)),
                                    four::premultiply(four::widen_high(firsts)));
        }
        const auto widened = [solid](__m128i v) { return solid ? v : four::premultiply(v); };
        __m128i mixed[4];
        for (int i = 0; i < 4; ++i) {
            const int k = i / 2;
            const __m128i t = i % 2 ? four::widen_high(top[k]) : four::widen_low(top[k]);
            const __m128i u = i % 2 ? four::widen_high(bottom[k]) : four::widen_low(bottom[k]);
            // The block's two columns mixed vertically, then the two side by side.
            const __m128i columns =
                four::lerp(widened(t), widened(u), _mm_set1_epi16(static_cast<short>(b[i].wy)));
            const auto wx = static_cast<short>(b[i].wx), rest = static_cast<short>(256 - b[i].wx);
            const __m128i weighted =
                _mm_mullo_epi16(columns, _mm_setr_epi16(rest, rest, rest, rest, wx, wx, wx, wx));
            mixed[i] = _mm_add_epi16(weighted, _mm_srli_si128(weighted, 8));
        }
        const __m128i half = _mm_set1_epi16(128);
        const auto rounded = [half](__m128i first, __m128i second) {
            return _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(first, second), half), 8);
        };
        return _mm_packus_epi16(rounded(mixed[0], mixed[1]), rounded(mixed[2], mixed[3]));
    }
#endif
};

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
    bool one_colour = true;      // every texel is `colour`
    Pixel colour = 0;

    explicit OpacityRuns(const Image& s) {
        const auto* texels = reinterpret_cast<const Pixel*>(s.data().data());
        const size_t count = s.data().size() / bytes_per_pixel;
        colour = count ? texels[0] : 0;
        one_colour = std::all_of(texels, texels + count, [this](Pixel p) { return p == colour; });
        for (int y = 0; y < s.height(); ++y) {
            row_first.push_back(static_cast<int>(runs.size()));
            const auto* row =
                reinterpret_cast<const Pixel*>(s.data().data() + y * s.width() * bytes_per_pixel);
            for (int x = 0; x < s.width(); ++x) {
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

// Premultiplied by its alpha, rounded as a GL tint is.
Color4B premultiplied(Color4B c) {
    const auto times_alpha = [&](std::uint8_t channel) {
        return static_cast<std::uint8_t>((channel * c.a + 127) / 255);
    };
    return {times_alpha(c.r), times_alpha(c.g), times_alpha(c.b), c.a};
}

// The texels of a picture, copied or filtered, and tinted when the tint is not white.
// The span loops keep everything in locals, so that their stores need not reload members.
template <bool tinted>
class Picture {
  public:
    Picture(const Image& s, const OpacityRuns& runs, Color4B tint)
        : pixels_(s.data().data()),
          pitch_(s.width() * bytes_per_pixel),
          last_x_(s.width() - 1),
          last_y_(s.height() - 1),
          runs_(&runs),
          tint_(tint),
          premultiplied_tint_(premultiplied(tint)) {}

    // Paints an unscaled, upright span: consecutive texels of one row.
    // Not inlined into the row loop, so that the pixel loops keep their values in registers.
    template <class Blend>
    [[gnu::noinline]] void paint_upright(Pixel* d, int count, float u, float v) const {
        const int first = std::clamp(static_cast<int>(std::floor(u)), 0, last_x_);
        const int y = std::clamp(static_cast<int>(v), 0, last_y_);
        count = std::min(count, last_x_ - first + 1);
        if (std::is_same_v<Blend, Copy>) {
            blend_row<Blend, tinted>(d, RowTexels{row(y) + first}, count, tint_);
        } else {
            paint_runs<Blend>(d, row(y), first, count, y);
        }
    }

    // Paints a span of a scaled or turned picture, filtered, whose 16.16 source coordinates
    // start at `from` and step by `step` per pixel.
    template <class Blend>
    [[gnu::noinline]] void paint_filtered(Pixel* d, int count, Fixed2 from, Fixed2 step) const {
        // A picture of one colour (a dimming veil stretched over the screen) needs no lookups.
        if (runs_->one_colour) {
            blend_row<Blend, tinted>(d, SameTexels{runs_->colour}, count, tint_);
            return;
        }
        constexpr int half_texel = 1 << 15;
        const FilteredTexels texels{reinterpret_cast<const Pixel*>(pixels_),
                                    pitch_ / bytes_per_pixel,
                                    last_x_,
                                    last_y_,
                                    {from.u - half_texel, from.v - half_texel},
                                    step};
        blend_row<typename Blend::Premultiplied, tinted>(d, texels, count, premultiplied_tint_);
    }

  private:
    const Pixel* row(int y) const {
        return reinterpret_cast<const Pixel*>(pixels_ + std::clamp(y, 0, last_y_) * pitch_);
    }

    // Paints texels [first, first + count) of row y, run by run.
    template <class Blend>
    void paint_runs(Pixel* d, const Pixel* texels, int first, int count, int y) const {
        const OpacityRuns& runs = *runs_;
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
                blend_row<Blend, tinted>(out, RowTexels{texels + x}, stop - x, tint_);
            }
            x = stop;
        }
    }

    const std::uint8_t* pixels_;
    int pitch_, last_x_, last_y_;
    const OpacityRuns* runs_;
    Color4B tint_;
    Color4B premultiplied_tint_;  // for filtered texels, premultiplied too
};

template <class Blend, bool tinted>
void paint_picture(const PixelRows& canvas, const Coverage& c, const Picture<tinted>& picture) {
    const Affine& m = c.to_source;
    const float du = m.a, dv = m.b;
    if (du == 1 && dv == 0 && m.c == 0 && std::abs(m.d) == 1) {
        for_each_span(canvas, c, [&](Pixel* d, int count, float u, float v) {
            picture.template paint_upright<Blend>(d, count, u, v);
        });
        return;
    }
    const Fixed2 step{to_fixed(du), to_fixed(dv)};
    for_each_span(canvas, c, [&](Pixel* d, int count, float u, float v) {
        picture.template paint_filtered<Blend>(d, count, {to_fixed(u), to_fixed(v)}, step);
    });
}

template <bool tinted>
void paint_blended(const PixelRows& canvas, const Coverage& c, const Picture<tinted>& picture,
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

// The opacity runs of every picture drawn by any canvas, by Texture::id; pictures no longer
// alive leave it every so many frames.
class SharedRuns {
  public:
    static SharedRuns& instance() {
        static SharedRuns runs;
        return runs;
    }

    const OpacityRuns& of(const Texture& texture) {
        // A canvas that draws seldom (a capture on a platform that draws no frames) reaches
        // no sweep by its frames: the cache is swept as it grows too.
        if (runs_.size() >= 2 * size_after_sweep_ + sweep_growth)
            sweep();
        Cached& cached = runs_[texture.id()];
        if (!cached.runs) {
            cached.source = texture.weak_from_this();
            cached.runs = std::make_unique<OpacityRuns>(texture.image());
        }
        return *cached.runs;
    }

    void frame_started() {
        if (++frames_since_sweep_ >= sweep_interval_frames)
            sweep();
    }

    void sweep() {
        frames_since_sweep_ = 0;
        for (auto it = runs_.begin(); it != runs_.end();)
            it = it->second.source.expired() ? runs_.erase(it) : std::next(it);
        size_after_sweep_ = runs_.size();
    }

  private:
    struct Cached {
        std::weak_ptr<const Texture> source;
        std::unique_ptr<OpacityRuns> runs;
    };
    std::unordered_map<std::uint64_t, Cached> runs_;
    int frames_since_sweep_ = 0;
    std::size_t size_after_sweep_ = 0;
};

}  // namespace

void set_vector_pixels(bool on) {
    g_vector_pixels.store(on, std::memory_order_relaxed);
}

SoftwareCanvas::SoftwareCanvas(Size design, int width, int height)
    : design_(design), canvas_(width, height) {}

SoftwareCanvas::~SoftwareCanvas() = default;

KeptImage SoftwareCanvas::keep_drawn() {
    return KeptImage::of(std::exchange(canvas_, Image()));
}

void SoftwareCanvas::drop_unused() {
    SharedRuns::instance().sweep();
}

void SoftwareCanvas::resize(int width, int height) {
    if (width != canvas_.width() || height != canvas_.height())
        canvas_ = Image(width, height);
}

void SoftwareCanvas::begin(Color4B clear) {
    SharedRuns::instance().frame_started();
    const Pixel pixel =
        Pixel{clear.r} | Pixel{clear.g} << 8 | Pixel{clear.b} << 16 | Pixel{clear.a} << 24;
    auto* const first = reinterpret_cast<Pixel*>(canvas_.data().data());
    std::fill(first, first + canvas_.data().size() / bytes_per_pixel, pixel);
}

void SoftwareCanvas::draw(const DrawList& list) {
    if (canvas_.empty())
        return;
    for (const DrawCommand& command : list.commands()) {
        if (command.texture) {
            draw_picture(command);
        } else {
            fill(command);
        }
    }
}

void SoftwareCanvas::draw_picture(const DrawCommand& command) {
    const Texture& texture = *command.texture;
    if (texture.broken())
        return;
    const CanvasMapping mapping(design_, canvas_.width(), canvas_.height());
    Coverage coverage;
    const Affine to_texels = local_to_texels(command.size, texture.width(), texture.height(),
                                             command.flip_x, command.flip_y);
    if (!mapping.cover(command.world, command.size, to_texels, texture.size(), coverage))
        return;
    const OpacityRuns& runs = SharedRuns::instance().of(texture);
    const PixelRows canvas(canvas_);
    if (is_white(command.tint)) {
        paint_blended(canvas, coverage, Picture<false>(texture.image(), runs, command.tint),
                      command.blend);
    } else {
        paint_blended(canvas, coverage, Picture<true>(texture.image(), runs, command.tint),
                      command.blend);
    }
}

void SoftwareCanvas::fill(const DrawCommand& command) {
    const CanvasMapping mapping(design_, canvas_.width(), canvas_.height());
    Coverage coverage;
    if (!mapping.cover(command.world, command.size, Affine::identity(), command.size, coverage))
        return;
    const Color4B color = command.tint;
    const Pixel pixel =
        Pixel{color.r} | Pixel{color.g} << 8 | Pixel{color.b} << 16 | Pixel{color.a} << 24;
    for_each_span(PixelRows(canvas_), coverage, [pixel](Pixel* d, int count, float, float) {
        for (int i = 0; i < count; ++i)
            Over::put(d[i], pixel);
    });
}

}  // namespace stage
