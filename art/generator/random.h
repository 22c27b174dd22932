#pragma once

#include <cstdint>
#include <string_view>

namespace art {

/// A small seeded random source, so that every run paints and sounds the same.
class Random {
  public:
    explicit Random(std::uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
    /// Seeds from a text (a file name, say) with FNV-1a.
    explicit Random(std::string_view text) : Random(hash(text)) {}

    /// A number in [0, 1).
    double next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return (state_ & 0xffffff) / double(0x1000000);
    }
    /// A number in [lo, hi).
    double range(double lo, double hi) { return lo + (hi - lo) * next(); }

  private:
    static std::uint32_t hash(std::string_view text) {
        std::uint32_t h = 2166136261u;
        for (const char c : text) {
            h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
        }
        return h;
    }

    std::uint32_t state_;
};

}  // namespace art
