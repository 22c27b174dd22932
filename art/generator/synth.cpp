/*
 * Computes short sound effects and a looping tune sample by sample from sines and filtered noise.
 * Makers start from a silent clip of full length; add_tone and add_noise mix into it, so layers
 * may overlap, while other makers write their samples directly. synthesize finds a maker in the
 * table by name, then sets the level and fades the edges, and compose_loop ends with the same two
 * steps. Each noise source is local to its maker and seeded with a constant.
 */
#include "art/generator/synth.h"

#include <cmath>
#include <cstddef>

#include "art/generator/random.h"

namespace art {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kRate = Clip::kRate;

// Note 69 is 440 Hz and every 12 notes double it, so 81 gives 880 Hz and 57 gives 220 Hz.
double midi(int note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// Adds a decaying tone with a few partials; wraps past the end when `wrap` is set.
void add_tone(Clip& clip, double start, double length, double freq, double amp, double decay,
              double attack, bool wrap = false) {
    constexpr double kPartials[][2] = {{1, 1}, {2, 0.3}, {3, 0.12}};
    const size_t n = clip.samples.size();
    const size_t begin = static_cast<size_t>(start * kRate);
    const size_t count = static_cast<size_t>(length * kRate);
    for (size_t i = 0; i < count; ++i) {
        const size_t at = begin + i;
        if (at >= n && !wrap) {
            break;
        }
        const double t = i / kRate;
        // The level climbs in a straight line over `attack` seconds, so a tone doesn't begin with
        // a jump.
        const double env = std::min(1.0, t / attack) * std::exp(-t * decay);
        double v = 0;
        for (const auto& p : kPartials) {
            // The extra factor makes higher partials die sooner: the second falls as exp(-2 * t *
            // decay) overall and the third as exp(-3 * t * decay), so a note starts bright and
            // ends almost pure.
            v += p[1] * std::sin(2 * kPi * freq * p[0] * t) * std::exp(-t * decay * (p[0] - 1));
        }
        clip.samples[at % n] += static_cast<float>(amp * env * v);
    }
}

// Mixes in noise through a one-pole low-pass: `low` moves towards each random value by the share
// `smooth`. At 1 the noise passes unfiltered; small values dull it. Samples past the end are
// dropped.
void add_noise(Clip& clip, double start, double length, double amp, double smooth, double decay,
               Random& random) {
    const size_t begin = static_cast<size_t>(start * kRate);
    double low = 0;
    for (size_t i = 0; i < static_cast<size_t>(length * kRate); ++i) {
        if (begin + i >= clip.samples.size()) {
            break;
        }
        low += (random.range(-1, 1) - low) * smooth;
        clip.samples[begin + i] +=
            static_cast<float>(amp * low * std::exp(-static_cast<double>(i) / kRate * decay));
    }
}

Clip click() {
    Clip c = Clip::silence(0.05);
    add_tone(c, 0, 0.05, 1600, 0.8, 160, 0.0005);
    Random random(7);
    add_noise(c, 0, 0.004, 0.5, 1, 0, random);
    return c;
}

Clip tap() {
    Clip c = Clip::silence(0.09);
    add_tone(c, 0, 0.09, 700, 0.9, 70, 0.001);
    add_tone(c, 0, 0.05, 2100, 0.3, 140, 0.001);
    return c;
}

Clip pop() {
    Clip c = Clip::silence(0.18);
    double phase = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = i / kRate;
        const double freq = 350 + 650 * std::min(1.0, t / 0.06);
        // Summing the phase keeps the wave unbroken while the pitch climbs from 350 to 1000 Hz in
        // 0.06 s (675 Hz at 0.03 s). Using sin(2 * kPi * freq * t) with a changing freq would
        // overshoot the pitch.
        phase += 2 * kPi * freq / kRate;
        c.samples[i] =
            static_cast<float>(std::sin(phase) * std::min(1.0, t / 0.003) * std::exp(-t * 22));
    }
    return c;
}

Clip fanfare() {
    Clip c = Clip::silence(0.75);
    constexpr int kNotes[] = {72, 76, 79, 84};
    for (int i = 0; i < 4; ++i) {
        // The last note starts at 0.24 s and lasts 0.5 s, so it ends at 0.74 s, inside the clip; a
        // longer one would be cut off.
        add_tone(c, i * 0.08, 0.5, midi(kNotes[i]), i == 3 ? 0.7 : 0.5, 7, 0.004);
    }
    return c;
}

Clip swish() {
    Clip c = Clip::silence(0.65);
    Random random(11);
    double low = 0;
    for (size_t i = 0; i < static_cast<size_t>(0.3 * kRate); ++i) {
        const double t = i / kRate;
        // The filter opens from 0.02 to 0.52 over 0.3 s, so the rush grows brighter as it passes.
        const double smooth = 0.02 + 0.5 * t / 0.3;
        low += (random.range(-1, 1) - low) * smooth;
        c.samples[i] += static_cast<float>(0.5 * low * std::sin(kPi * t / 0.3));
    }
    add_tone(c, 0.22, 0.42, midi(88), 0.45, 9, 0.002);
    add_tone(c, 0.28, 0.36, midi(93), 0.35, 9, 0.002);
    return c;
}

Clip sparkle() {
    Clip c = Clip::silence(0.9);
    constexpr int kScale[] = {84, 86, 88, 91, 93, 96, 98, 100};
    Random random(23);
    for (int i = 0; i < 8; ++i) {
        // The cast truncates the draw to an index, which has to stay within 0 to 7.
        const int note = kScale[static_cast<int>(random.range(0, 8))];
        add_tone(c, i * 0.055, 0.45, midi(note), 0.35, 10, 0.001);
    }
    return c;
}

// A loop of wet squishes: a whole number of them so the loop joins up.
Clip cream() {
    Clip c = Clip::silence(1.2);
    Random random(31);
    double low = 0, phase = 0;
    const double period = 1.2 / 6;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = i / kRate;
        const double local = std::fmod(t, period) / period;
        // Zero at both ends of each 0.2 s squish, which hides the tone's jump from 120 back to 210
        // Hz.
        const double env = std::pow(std::sin(kPi * local), 2);
        low += (random.range(-1, 1) - low) * 0.06;
        phase += 2 * kPi * (210 - 90 * local) / kRate;
        c.samples[i] = static_cast<float>(env * (0.7 * low * 4 + 0.25 * std::sin(phase)));
    }
    return c;
}

Clip shower() {
    Clip c = Clip::silence(2.0);
    Random random(37);
    double low = 0, high_in = 0, high = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = i / kRate;
        const double x = random.range(-1, 1);
        low += (x - low) * 0.45;
        high = 0.97 * (high + low - high_in);
        high_in = low;
        // Three ripples a second make six whole cycles in 2 s, so the level matches where the loop
        // joins.
        c.samples[i] = static_cast<float>(high * (0.8 + 0.2 * std::sin(2 * kPi * 3 * t)));
    }
    return c;
}

Clip steam() {
    Clip c = Clip::silence(2.0);
    Random random(41);
    double high_in = 0, high = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = i / kRate;
        const double x = random.range(-1, 1);
        high = 0.8 * (high + x - high_in);
        high_in = x;
        c.samples[i] =
            static_cast<float>(high * (0.5 + 0.5 * std::pow(std::sin(kPi * t / 2.0), 2)));
    }
    return c;
}

Clip shutter() {
    Clip c = Clip::silence(0.3);
    Random random(43);
    add_noise(c, 0, 0.012, 0.9, 0.7, 200, random);
    add_tone(c, 0, 0.04, 2400, 0.4, 120, 0.0005);
    add_noise(c, 0.11, 0.03, 0.7, 0.35, 90, random);
    add_tone(c, 0.11, 0.06, 900, 0.4, 80, 0.0005);
    return c;
}

// Ties a name to its maker; synthesize renders a sound only once the name has matched.
struct Recipe {
    std::string_view name;
    Clip (*make)();
    double fade_ms;  ///< loops fade longer, so the jump from end to start is never a click
};

constexpr Recipe kRecipes[] = {
    {"click", click, 4},  {"tap", tap, 4},         {"pop", pop, 4},      {"fanfare", fanfare, 4},
    {"swish", swish, 4},  {"sparkle", sparkle, 4}, {"cream", cream, 25}, {"shower", shower, 25},
    {"steam", steam, 25}, {"shutter", shutter, 4},
};

}  // namespace

Clip synthesize(std::string_view recipe) {
    for (const Recipe& r : kRecipes) {
        if (r.name == recipe) {
            Clip clip = r.make();
            clip.normalize(0.85);
            clip.fade_edges(r.fade_ms);
            return clip;
        }
    }
    return {};
}

Clip compose_loop(double tempo) {
    constexpr int kBars = 8;
    constexpr int kChords[kBars][3] = {{60, 64, 67}, {57, 60, 64}, {53, 57, 60}, {55, 59, 62},
                                       {60, 64, 67}, {57, 60, 64}, {50, 53, 57}, {55, 59, 62}};
    constexpr int kMelody[kBars][4] = {{72, 76, 79, 76}, {76, 72, 69, 72}, {77, 76, 74, 72},
                                       {74, 71, 67, 0},  {72, 76, 79, 84}, {81, 79, 76, 72},
                                       {74, 77, 81, 77}, {79, 74, 71, 0}};
    constexpr int kArpeggio[8] = {0, 1, 2, 3, 2, 1, 2, 1};
    // In seconds: at 120 beats a minute a beat is 0.5, a bar 2 and the whole clip 16. The tempo
    // must be above zero.
    const double beat = 60.0 / tempo, bar = 4 * beat;
    Clip c = Clip::silence(kBars * bar);
    for (int b = 0; b < kBars; ++b) {
        const double t0 = b * bar;
        for (const int note : kChords[b]) {
            add_tone(c, t0, bar + 0.6, midi(note), 0.09, 0.6, 0.35, true);
        }
        add_tone(c, t0, 1.2, midi(kChords[b][0] - 24), 0.35, 2.5, 0.01, true);
        add_tone(c, t0 + 2 * beat, 1.2, midi(kChords[b][0] - 12), 0.22, 3, 0.01, true);
        for (int k = 0; k < 8; ++k) {
            const int step = kArpeggio[k];
            // Step 3 is the chord's first note an octave up: 60, 64, 67 plays as 60, 64, 67, 72,
            // 67, 64, 67, 64, then all raised by 12.
            const int note = step == 3 ? kChords[b][0] + 12 : kChords[b][step];
            add_tone(c, t0 + k * beat / 2, 0.6, midi(note + 12), 0.08, 6, 0.004, true);
        }
        for (int k = 0; k < 4; ++k) {
            // A 0 in the melody is a rest.
            if (kMelody[b][k] != 0) {
                add_tone(c, t0 + k * beat, 0.9, midi(kMelody[b][k]), 0.2, 4, 0.01, true);
            }
        }
    }
    // Waves on the shore: soft noise swelling once every two bars.
    Random random(53);
    double low = 0;
    for (size_t i = 0; i < c.samples.size(); ++i) {
        const double t = i / kRate;
        low += (random.range(-1, 1) - low) * 0.02;
        // The swell is zero at the start and after eight bars, so the noise needs no folding to
        // loop.
        c.samples[i] += static_cast<float>(0.5 * low * std::pow(std::sin(kPi * t / (2 * bar)), 2));
    }
    c.normalize(0.7);
    c.fade_edges(25);
    return c;
}

}  // namespace art
