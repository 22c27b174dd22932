/*
 * Simulates and draws a particle effect from a description. While the emitter is in the running
 * tree, a timer calls update each frame, which first emits what is due, then ages and moves every
 * particle and drops the dead. Emission works out rates of change per second at birth, so a frame
 * only adds rate times dt. Each particle keeps its emission place apart from its own offset, and
 * drawing combines the two according to the position type.
 */
#include "stage/scene/particle_emitter.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "stage/assets/texture.h"
#include "stage/render/draw_list.h"
#include "stage/run/stage.h"

namespace stage {
namespace {

constexpr const char* update_key = "particles";
// However fast a description emits, a frame adds at most this many particles.
constexpr int max_spawns_per_frame = 1000;
constexpr float degrees_to_radians = static_cast<float>(M_PI / 180.0);

std::uint64_t next_seed() {
    static std::atomic<std::uint64_t> counter{0};
    // splitmix64 spreads consecutive counters over the whole state space.
    std::uint64_t z = (++counter) * 0x9E3779B97F4A7C15ull;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    // The lowest bit is forced on because the xorshift generator would stay at zero for ever if
    // its state were zero.
    return (z ^ (z >> 31)) | 1;
}

float clamp01(float v) {
    return std::min(1.0f, std::max(0.0f, v));
}

// Gives the change per second that reaches the end colour after the whole life: from 1 to 0 over 2
// seconds is -0.5. A life of zero gives no change rather than a division by zero.
Color4F color_step(const Color4F& from, const Color4F& to, float life) {
    if (life <= 0)
        return {0, 0, 0, 0};
    return {(to.r - from.r) / life, (to.g - from.g) / life, (to.b - from.b) / life,
            (to.a - from.a) / life};
}

float step(float from, float to, float life) {
    return life > 0 ? (to - from) / life : 0;
}

// Clamps first, since added steps can overshoot the range and the cast would wrap. 0.5 becomes
// 128.
std::uint8_t to_byte(float v) {
    return static_cast<std::uint8_t>(std::lround(clamp01(v) * 255));
}

// A zero vector stays zero, so a particle exactly on its origin gets no radial or tangential push.
Vec2 normalized(Vec2 v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? Vec2{v.x / length, v.y / length} : Vec2{};
}

}  // namespace

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(const std::string& file) {
    std::optional<ParticleDescription> description = Stage::instance().particles().get(file);
    if (!description)
        return nullptr;
    return create(std::move(*description), file);
}

std::unique_ptr<ParticleEmitter> ParticleEmitter::create(ParticleDescription description,
                                                         std::string file) {
    return std::unique_ptr<ParticleEmitter>(
        new ParticleEmitter(std::move(description), std::move(file)));
}

ParticleEmitter::ParticleEmitter(ParticleDescription description, std::string file)
    : desc_(std::move(description)), file_(std::move(file)), rng_state_(next_seed()) {
    // Clamped before the cast, because a negative count would turn into a huge size.
    particles_.reserve(static_cast<size_t>(std::clamp(desc_.max_particles, 0, kMaxParticles)));
}

ParticleEmitter::~ParticleEmitter() = default;

void ParticleEmitter::on_enter() {
    schedule(update_key, [this](float dt) { update(dt); });
}

void ParticleEmitter::on_exit() {
    unschedule(update_key);
}

// Ends emission only; living particles play out, and update() finishes the effect once the last is
// gone.
void ParticleEmitter::stop_system() {
    active_ = false;
    emit_counter_ = 0;
}

void ParticleEmitter::update(float dt) {
    if (active_) {
        // A rate of zero or less emits nothing and avoids the division, but the duration still
        // runs.
        if (desc_.emission_rate > 0) {
            const float interval = 1 / desc_.emission_rate;
            // Time is not saved up while the effect is full, so places that come free do not cause
            // a burst.
            if (particle_count() < desc_.max_particles)
                emit_counter_ += dt;
            int spawned = 0;
            // At 100 particles a second, a frame of 0.025 seconds emits two and leaves 0.005 for
            // the next frame.
            while (particle_count() < desc_.max_particles && emit_counter_ > interval &&
                   spawned < max_spawns_per_frame) {
                emit_one();
                emit_counter_ -= interval;
                ++spawned;
            }
            // What the bound held back is dropped, not owed to the next frames.
            if (spawned == max_spawns_per_frame)
                emit_counter_ = 0;
        }
        elapsed_ += dt;
        // A negative duration never ends by itself; it runs until stop_system() is called.
        if (desc_.duration >= 0 && elapsed_ > desc_.duration)
            stop_system();
    }
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.time_left -= dt;
        if (p.time_left > 0) {
            advance(p, dt);
            ++i;
        } else {
            // The last particle fills the gap, and i stays put so that it gets its own step. This
            // avoids shifting the rest, at the price of changing the drawing order.
            p = particles_.back();
            particles_.pop_back();
        }
    }
    // A finished effect costs nothing per frame and keeps no room for particles; it leaves
    // the tree, where it would still take a place in every walk.
    if (!active_ && particles_.empty()) {
        unschedule(update_key);
        // The swap gives the memory back; clear() would keep the capacity.
        std::vector<Particle>().swap(particles_);
        if (leaves_when_finished_)
            remove_from_parent();
    }
}

void ParticleEmitter::advance(Particle& p, float dt) const {
    if (desc_.mode == EmitterMode::gravity) {
        const Vec2 radial = normalized(p.pos);
        // The outward direction turned a quarter counter-clockwise: (1, 0) gives (0, 1).
        const Vec2 tangential{-radial.y, radial.x};
        const Vec2 accel =
            radial * p.radial_accel + tangential * p.tangential_accel + desc_.gravity;
        // Velocity changes before position, so the new speed already counts in this frame.
        p.dir = p.dir + accel * dt;
        p.pos = p.pos + p.dir * dt;
    } else {
        // Both values are in radians whatever the name says, because init_radius_mode converts
        // them and cos and sin expect it.
        p.angle += p.degrees_per_second * dt;
        p.radius += p.radius_delta * dt;
        p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
    }
    p.color = {p.color.r + p.color_delta.r * dt, p.color.g + p.color_delta.g * dt,
               p.color.b + p.color_delta.b * dt, p.color.a + p.color_delta.a * dt};
    p.size = std::max(0.0f, p.size + p.size_delta * dt);
    p.rotation += p.rotation_delta * dt;
}

void ParticleEmitter::emit_one() {
    Particle p;
    // The life is drawn first because the deltas below divide by it. A particle with no life gets
    // zero deltas and is dropped in the same update.
    p.time_left = std::max(0.0f, vary(desc_.life, desc_.life_var));
    p.pos = {desc_.source_position_var.x * random_minus1_1(),
             desc_.source_position_var.y * random_minus1_1()};
    p.color = vary(desc_.start_color, desc_.start_color_var);
    p.color_delta = color_step(p.color, vary(desc_.end_color, desc_.end_color_var), p.time_left);
    p.size = std::max(0.0f, vary(desc_.start_size, desc_.start_size_var));
    // Exactly -1 means no end size, so the particle keeps the size it started with.
    if (desc_.end_size != -1) {
        const float end = std::max(0.0f, vary(desc_.end_size, desc_.end_size_var));
        p.size_delta = step(p.size, end, p.time_left);
    }
    p.rotation = vary(desc_.start_spin, desc_.start_spin_var);
    p.rotation_delta = step(p.rotation, vary(desc_.end_spin, desc_.end_spin_var), p.time_left);
    p.start_pos = emission_origin();
    if (desc_.mode == EmitterMode::gravity) {
        init_gravity_mode(p);
    } else {
        init_radius_mode(p);
    }
    particles_.push_back(p);
}

void ParticleEmitter::init_gravity_mode(Particle& p) {
    const float angle = vary(desc_.angle, desc_.angle_var) * degrees_to_radians;
    const float speed = vary(desc_.speed, desc_.speed_var);
    p.dir = Vec2{std::cos(angle), std::sin(angle)} * speed;
    p.radial_accel = vary(desc_.radial_accel, desc_.radial_accel_var);
    p.tangential_accel = vary(desc_.tangential_accel, desc_.tangential_accel_var);
    // Replaces the spin chosen earlier. The sign flips because atan2 counts counter-clockwise and
    // rotation is clockwise: a particle heading straight up gets -90.
    if (desc_.rotation_is_dir)
        p.rotation = -std::atan2(p.dir.y, p.dir.x) / degrees_to_radians;
}

void ParticleEmitter::init_radius_mode(Particle& p) {
    p.radius = vary(desc_.start_radius, desc_.start_radius_var);
    // As with size, -1 means that the radius does not change.
    if (desc_.end_radius != -1) {
        p.radius_delta = step(p.radius, vary(desc_.end_radius, desc_.end_radius_var), p.time_left);
    }
    p.angle = vary(desc_.angle, desc_.angle_var) * degrees_to_radians;
    p.degrees_per_second =
        vary(desc_.rotate_per_second, desc_.rotate_per_second_var) * degrees_to_radians;
    // Overwrites the random offset from emit_one, so the source variance has no effect in this
    // mode. A radius of 10 at angle 0 gives (-10, 0).
    p.pos = {-std::cos(p.angle) * p.radius, -std::sin(p.angle) * p.radius};
}

// Where a new particle starts, in the space its position type keeps it in.
Vec2 ParticleEmitter::emission_origin() const {
    switch (desc_.position_type) {
        case ParticlePositionType::free:
            return node_to_world().apply(Vec2{});
        case ParticlePositionType::relative:
            return node_to_parent().apply(Vec2{});
        case ParticlePositionType::grouped:
            break;
    }
    return {};
}

void ParticleEmitter::draw(DrawList& out, const Affine& world) const {
    // A finished effect that stays draws nothing and works out nothing.
    if (particles_.empty())
        return;
    // Free and relative particles stay where they were emitted: bring that place back into
    // the emitter's current space.
    Affine back = Affine::identity();
    // If a free particle was emitted with the emitter at (100, 0) and the emitter is now at (130,
    // 0), unscaled and unrotated, its start maps to (-30, 0) and it stays put on screen.
    if (desc_.position_type == ParticlePositionType::free)
        back = world.inverse();
    if (desc_.position_type == ParticlePositionType::relative)
        back = node_to_parent().inverse();
    const bool grouped = desc_.position_type == ParticlePositionType::grouped;
    for (const Particle& p : particles_) {
        if (p.size <= 0)
            continue;
        // The offset is added after the mapping, so it follows the emitter's current rotation and
        // scale even for free particles.
        const Vec2 centre = grouped ? p.pos : back.apply(p.start_pos) + p.pos;
        Affine local = Affine::translation(centre);
        if (p.rotation != 0)
            local = local * Affine::rotation(p.rotation);
        // Shifts by half the size so that the square turns about its centre: size 10 at (50, 50)
        // has its corner at (45, 45).
        local = local * Affine::translation({-p.size / 2, -p.size / 2});
        // Opacity scales the alpha alone: an alpha of 0.5 under opacity 128 gives 64.
        const Color4B tint{to_byte(p.color.r), to_byte(p.color.g), to_byte(p.color.b),
                           to_byte(p.color.a * opacity() / 255.0f)};
        const Size size{p.size, p.size};
        if (desc_.texture) {
            out.add_picture(*desc_.texture, world * local, size, tint, desc_.blend);
        } else {
            out.add_fill(world * local, size, tint);
        }
    }
}

float ParticleEmitter::random_minus1_1() {
    // xorshift64*: fast, and the same sequence for the same seed.
    rng_state_ ^= rng_state_ >> 12;
    rng_state_ ^= rng_state_ << 25;
    rng_state_ ^= rng_state_ >> 27;
    // Keeps the top 24 bits, which a float holds exactly. Dividing by 2 to the 23rd gives 0 to
    // just under 2, so the result runs from -1 up to, but not including, 1.
    const std::uint64_t bits = (rng_state_ * 0x2545F4914F6CDD1Dull) >> 40;
    return static_cast<float>(bits) / static_cast<float>(1 << 23) - 1.0f;
}

Color4F ParticleEmitter::vary(const Color4F& base, const Color4F& variance) {
    // Each channel draws its own random number, so the hue can shift as well as the brightness.
    return {clamp01(vary(base.r, variance.r)), clamp01(vary(base.g, variance.g)),
            clamp01(vary(base.b, variance.b)), clamp01(vary(base.a, variance.a))};
}

}  // namespace stage
