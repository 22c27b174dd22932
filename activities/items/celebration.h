#pragma once

#include "stage/base/geometry.h"

class DesignLayer;
namespace stage {
class ParticleEmitter;
}

/// Plays one of the three celebrations after an applied item, picked by the random source:
/// its log line, its sound and its particle effect, added to the layer at the point (in the
/// layer's space), scaled by the design factors, at the z-order. Returns the effect, or null
/// when its file could not be loaded.
stage::ParticleEmitter* celebrate(DesignLayer& layer, stage::Vec2 at, int z);
