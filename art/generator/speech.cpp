/*
 * Speaks text with eSpeak NG and returns it as a clip at the clip's own sample rate. The engine
 * delivers sound in pieces to a callback, which appends them to a buffer reached through a global
 * pointer, so only one call may run at a time.
 */
#include "art/generator/speech.h"

#include <espeak-ng/speak_lib.h>

#include <cstdlib>
#include <vector>

namespace art {
namespace {

std::vector<short>* g_collected = nullptr;

int collect(short* wave, int count, espeak_EVENT*) {
    // The engine passes a null wave when it has no more sound.
    if (wave && g_collected) {
        g_collected->insert(g_collected->end(), wave, wave + count);
    }
    return 0;
}

int speech_rate() {
    // A static local starts the engine once, on first use. A failed start gives a negative rate,
    // and speak then returns an empty clip.
    static const int rate = [] {
        const int r = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, 0);
        espeak_SetSynthCallback(collect);
        return r;
    }();
    return rate;
}

}  // namespace

Clip speak(const std::string& words, int pitch, int speed) {
    const int rate = speech_rate();
    if (rate <= 0) {
        return {};
    }
    std::vector<short> wave;
    g_collected = &wave;
    espeak_SetVoiceByName("en+f3");
    espeak_SetParameter(espeakPITCH, pitch, 0);
    espeak_SetParameter(espeakRANGE, 90, 0);
    espeak_SetParameter(espeakRATE, speed, 0);
    // The voice adds a little random breath; a fixed seed keeps the output the same.
    std::srand(1);
    espeak_Synth(words.c_str(), words.size() + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
                 nullptr);
    espeak_Synchronize();
    g_collected = nullptr;
    Clip clip;
    const double step = double(rate) / Clip::kRate;
    // Resamples by linear interpolation. The condition keeps wave[i + 1] in range.
    for (double at = 0; at + 1 < wave.size(); at += step) {
        const size_t i = static_cast<size_t>(at);
        const double f = at - i;
        clip.samples.push_back(static_cast<float>((wave[i] * (1 - f) + wave[i + 1] * f) / 32768.0));
    }
    clip.normalize(0.9);
    clip.fade_edges(5);
    return clip;
}

}  // namespace art
