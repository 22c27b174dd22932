/*
 * Makes silent clips and reshapes the samples of a clip in place, in loudness and at its ends.
 */
#include "art/generator/clip.h"

#include <algorithm>
#include <cmath>

namespace art {

Clip Clip::silence(double seconds) {
    Clip clip;
    clip.samples.assign(static_cast<size_t>(seconds * kRate), 0.0f);
    return clip;
}

void Clip::normalize(double peak) {
    float loudest = 0;
    for (const float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    // A silent or empty clip has no peak to divide by and stays as it is.
    if (loudest > 0) {
        const float k = static_cast<float>(peak / loudest);
        for (float& s : samples) {
            s *= k;
        }
    }
}

void Clip::fade_edges(double ms) {
    // At most half the clip, so the two fades do not overlap.
    const size_t n = std::min(samples.size() / 2, static_cast<size_t>(ms / 1000 * kRate));
    for (size_t i = 0; i < n; ++i) {
        const float k = static_cast<float>(i) / n;
        samples[i] *= k;
        samples[samples.size() - 1 - i] *= k;
    }
}

}  // namespace art
