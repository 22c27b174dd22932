#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "stage/base/color.h"
#include "stage/base/geometry.h"

namespace stage {

class Texture;

/// Where live particles are kept as the emitter moves.
enum class ParticlePositionType {
    free,      ///< in the world: particles stay where they were emitted
    relative,  ///< relative to the emitter's parent
    grouped,   ///< relative to the emitter: particles move with it
};

enum class EmitterMode { gravity, radius };

/// The most particles one emitter keeps alive; a description that asks for more gets this many.
constexpr int kMaxParticles = 10000;

/// The contents of a `.plist` particle description (the common key format).
struct ParticleDescription {
    EmitterMode mode = EmitterMode::gravity;
    int max_particles = 0;
    float duration = -1;      ///< seconds; -1 emits for ever
    float emission_rate = 0;  ///< particles per second (max_particles / life when not given)
    float life = 0, life_var = 0;
    float angle = 0, angle_var = 0;  ///< degrees, counter-clockwise from +x
    Vec2 source_position_var;
    float start_size = 0, start_size_var = 0;
    float end_size = -1, end_size_var = 0;  ///< -1 keeps the start size
    Color4F start_color, end_color;
    Color4F start_color_var{0, 0, 0, 0}, end_color_var{0, 0, 0, 0};
    float start_spin = 0, start_spin_var = 0, end_spin = 0, end_spin_var = 0;
    // Gravity mode.
    Vec2 gravity;
    float speed = 0, speed_var = 0;
    float radial_accel = 0, radial_accel_var = 0;
    float tangential_accel = 0, tangential_accel_var = 0;
    bool rotation_is_dir = false;
    // Radius mode.
    float start_radius = 0, start_radius_var = 0, end_radius = 0, end_radius_var = 0;
    float rotate_per_second = 0, rotate_per_second_var = 0;

    ParticlePositionType position_type = ParticlePositionType::free;
    BlendMode blend = BlendMode::normal;
    /// The particle picture; null when neither a file nor embedded data gave one.
    std::shared_ptr<Texture> texture;
};

/// Parses a description from the text of a `.plist` file. An embedded `textureImageData`
/// (base64 of a gzip- or zlib-compressed image) wins over `textureFileName`, which is looked
/// up in the asset folders. Returns nothing when the text is not a particle description.
std::optional<ParticleDescription> parse_particle_description(const std::string& plist_text,
                                                              const std::string& name);

/// Loads a description from an asset file; nothing (logged once) when missing or broken.
std::optional<ParticleDescription> load_particle_description(const std::string& file);

/// Descriptions by file name: each file is read and parsed once, with its pictures, and shared
/// by every emitter that plays it.
class ParticleCache {
  public:
    /// The description of an asset file; nothing when missing or broken (logged once).
    std::optional<ParticleDescription> get(const std::string& file);

  private:
    std::map<std::string, std::optional<ParticleDescription>> descriptions_;
};

}  // namespace stage
