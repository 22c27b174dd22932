#pragma once

#include <vector>

namespace art {

/// Mono sound samples from -1 to 1.
struct Clip {
    static constexpr int kRate = 44100;
    std::vector<float> samples;

    /// A silent clip of a length in seconds.
    static Clip silence(double seconds);
    double seconds() const { return samples.size() / double(kRate); }
    /// Scales the clip so that its loudest sample reaches `peak`.
    void normalize(double peak);
    /// Fades both ends in and out over `ms` milliseconds.
    void fade_edges(double ms);
};

}  // namespace art
