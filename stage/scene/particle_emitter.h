#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "stage/assets/particle_description.h"
#include "stage/scene/node.h"

namespace stage {

/// A node that emits and draws particles as its description prescribes. It simulates
/// while it is running, once a frame.
class ParticleEmitter : public Node {
  public:
    /// Makes an emitter from a `.plist` file; null when the file is missing or broken
    /// (logged once).
    static std::unique_ptr<ParticleEmitter> create(const std::string& file);
    /// Makes an emitter from a description already parsed.
    static std::unique_ptr<ParticleEmitter> create(ParticleDescription description,
                                                   std::string file = "");
    NodeKind kind() const override { return NodeKind::particles; }

    const std::string& file() const { return file_; }
    const ParticleDescription& description() const { return desc_; }
    /// True while the emitter still emits (false once its duration has run out).
    bool active() const { return active_; }
    /// Number of live particles.
    int particle_count() const { return static_cast<int>(particles_.size()); }
    /// Stops emitting; live particles play out.
    void stop_system();
    /// Advances the simulation by dt seconds (the stage calls it once a frame).
    void update(float dt);
    /// An effect that has stopped emitting and whose last particle has gone leaves its parent
    /// (it is destroyed as remove_from_parent says), unless it was told to stay: code that
    /// keeps a pointer to an emitter of a description with a duration says so.
    void stay_when_finished() { leaves_when_finished_ = false; }

    ~ParticleEmitter() override;

  protected:
    ParticleEmitter(ParticleDescription description, std::string file);
    void on_enter() override;
    void on_exit() override;
    void draw(DrawList& out, const Affine& world) const override;
    /// A finished effect told to stay draws nothing.
    bool draws_nothing() const override { return particles_.empty(); }

  private:
    struct Particle {
        Vec2 pos, start_pos, dir;
        Color4F color, color_delta;
        float size = 0, size_delta = 0;
        float rotation = 0, rotation_delta = 0;
        float time_left = 0;
        float radial_accel = 0, tangential_accel = 0;
        float angle = 0, degrees_per_second = 0, radius = 0, radius_delta = 0;
    };
    void emit_one();
    void init_gravity_mode(Particle& p);
    void init_radius_mode(Particle& p);
    void advance(Particle& p, float dt) const;
    Vec2 emission_origin() const;
    float random_minus1_1();
    /// The base value moved by up to the variance either way.
    float vary(float base, float variance) { return base + variance * random_minus1_1(); }
    Color4F vary(const Color4F& base, const Color4F& variance);

    ParticleDescription desc_;
    std::string file_;
    std::vector<Particle> particles_;
    float emit_counter_ = 0;
    float elapsed_ = 0;
    bool active_ = true;
    bool leaves_when_finished_ = true;
    std::uint64_t rng_state_;
};

}  // namespace stage
