/*
 * Rewards an applied item with one randomly picked set of log line, sound and particle effect.
 */
#include "activities/items/celebration.h"

#include <cstdlib>

#include "scaffold/design_layer.h"
#include "stage/audio/audio.h"
#include "stage/base/log.h"
#include "stage/run/stage.h"
#include "stage/scene/particle_emitter.h"

namespace {

struct Celebration {
    const char* log;
    const char* sound;
    const char* effect;
};

constexpr Celebration kCelebrations[] = {
    {"case1", "pretty.mp3", "like.plist"},
    {"case2", "ohwow.mp3", "ToolCompleteParticle.plist"},
    {"case3", "Perfect.mp3", "dress.plist"},
};
constexpr int kCases = sizeof kCelebrations / sizeof kCelebrations[0];

}  // namespace

stage::ParticleEmitter* celebrate(DesignLayer& layer, stage::Vec2 at, int z) {
    // The remainder is 0, 1 or 2: a random 7 gives 7 % 3 = 1, the second row.
    const Celebration& picked = kCelebrations[std::rand() % kCases];
    stage::log("%s", picked.log);
    stage::Stage::instance().audio().play_effect(picked.sound);
    auto effect = stage::ParticleEmitter::create(picked.effect);
    // The log line and sound have already gone out by now, so a failed load costs only the
    // picture.
    if (!effect)
        return nullptr;
    effect->set_position(at);
    effect->set_scale(layer.factor_x(), layer.factor_y());
    return layer.add_child(std::move(effect), z);
}
