/*
 * Simulates one emitter's particles on the CPU and turns them into billboards for drawing.
 * Enabling registers the component with the scene's particle world, and simulate then moves and
 * retires the living particles before it emits new ones from bursts and the steady rate.
 * Everything that emits goes through spawn, which enforces the particle cap. Particles are kept in
 * world or local coordinates according to space, and collectBillboards converts local ones at the
 * end, so both must agree on that setting. The emission clock, cycle number, rate remainder and
 * burst counters belong together and are reset together.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <numbers>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/particles/ParticleWorld.h"

namespace engine {

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<std::pair<const char*, int>>& EnumNames<EmitterShape>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"Sphere", 0}, {"Hemisphere", 1}, {"Cone", 2}};
    return e;
}

const std::vector<std::pair<const char*, int>>& EnumNames<SimulationSpace>::entries() {
    static const std::vector<std::pair<const char*, int>> e = {{"World", 0}, {"Local", 1}};
    return e;
}

CHOMP_COMPONENT(ParticleSystem, "ParticleSystem") {
    // Each string is the name a field is registered under, separate from the member's name, so
    // renaming a member need not touch it.
    type.field("Duration", &ParticleSystem::duration)
        .field("Looping", &ParticleSystem::looping)
        .field("PlayOnEnable", &ParticleSystem::playOnEnable)
        .field("StartDelay", &ParticleSystem::startDelay)
        .field("MaxParticles", &ParticleSystem::maxParticles)
        .field("RateOverTime", &ParticleSystem::rateOverTime)
        .field("Bursts", &ParticleSystem::bursts)
        .field("Lifetime", &ParticleSystem::lifetime)
        .field("Speed", &ParticleSystem::speed)
        .field("Size", &ParticleSystem::size)
        .field("Rotation", &ParticleSystem::rotation)
        .field("AngularVelocity", &ParticleSystem::angularVelocity)
        .field("Colors", &ParticleSystem::colors)
        .field("ColorOverLife", &ParticleSystem::colorOverLife)
        .field("SizeOverLife", &ParticleSystem::sizeOverLife)
        .field("Gravity", &ParticleSystem::gravity)
        .field("Drag", &ParticleSystem::drag)
        .field("Shape", &ParticleSystem::shape)
        .field("Radius", &ParticleSystem::radius)
        .field("ConeAngle", &ParticleSystem::coneAngle)
        .field("Space", &ParticleSystem::space)
        .field("Billboard", &ParticleSystem::billboard)
        .field("Blend", &ParticleSystem::blend)
        .field("UnscaledTime", &ParticleSystem::unscaledTime);
    type.method("Play", &ParticleSystem::playWithChildren)
        .method("Stop", &ParticleSystem::stopWithChildren)
        .method("Restart", &ParticleSystem::restart);
}

namespace {

constexpr float kGravity = 9.81f;

glm::vec3 randomUnit(Random& r) {
    // Uniform on the sphere: z uniform in -1..1, angle uniform.
    float z = r.range(-1.0f, 1.0f);
    float a = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
    // Completes the unit length: z = 0.6 gives s = 0.8. The max keeps rounding from sending a
    // negative number to the root.
    float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {s * std::cos(a), s * std::sin(a), z};
}

}  // namespace

void ParticleSystem::onEnable() {
    ParticleWorld& world = ParticleWorld::of(scene());
    world.add(*this);
    // Seeded once only, so an effect that is enabled again carries on its random sequence instead
    // of replaying the same one.
    if (!seeded_) {
        random_.reseed(world.nextSeed());
        seeded_ = true;
    }
    particles_.clear();
    emitting_ = false;
    if (playOnEnable) restart();
}

void ParticleSystem::onDisable() {
    // Looks the world up without requiring it, since there may be none left to be removed from.
    if (ParticleWorld* w = scene().findSystem<ParticleWorld>()) w->remove(*this);
    // A pooled effect comes back empty.
    particles_.clear();
    emitting_ = false;
}

template <class F>
void ParticleSystem::forSelfAndChildren(bool withChildren, F&& f) {
    if (!withChildren) {
        f(*this);
        return;
    }
    for (ParticleSystem* p : gameObject().getComponentsInChildren<ParticleSystem>()) f(*p);
}

// Keeps burstsFired_ parallel to bursts, one counter for each. Living particles are not touched,
// which is why play can resume over the remains of an earlier run.
void ParticleSystem::resetEmission() {
    time_ = 0.0f;
    cycle_ = 0;
    rateCarry_ = 0.0f;
    burstsFired_.assign(bursts.size(), 0);
}

// Unlike play, this also works on a system that is already emitting, throws away its living
// particles, and leaves children alone.
void ParticleSystem::restart() {
    particles_.clear();
    resetEmission();
    emitting_ = true;
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) {
        // A system already emitting keeps its clock; resetting it would fire its bursts again.
        if (p.emitting_) return;
        p.resetEmission();
        p.emitting_ = true;
    });
}

// Without clearParticles the living ones fade out on their own, since simulate goes on ageing them
// after emission has ended.
void ParticleSystem::stop(bool withChildren, bool clearParticles) {
    forSelfAndChildren(withChildren, [clearParticles](ParticleSystem& p) {
        p.emitting_ = false;
        if (clearParticles) p.particles_.clear();
    });
}

void ParticleSystem::clear(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) { p.particles_.clear(); });
}

// Works whether or not the system is emitting and leaves its clock alone. A count of zero or less
// spawns nothing.
void ParticleSystem::emit(int count) {
    const glm::mat4& world = transform().localToWorld();
    glm::quat rot = transform().rotation();
    for (int i = 0; i < count; ++i) spawn(world, rot);
}

void ParticleSystem::spawn(const glm::mat4& world, const glm::quat& rot) {
    // At the cap the particle is dropped, not postponed: a burst still counts as fired and the
    // rate does not catch up later. A negative maxParticles acts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    Random& r = random_;
    glm::vec3 localPos(0.0f), localDir(0.0f, 1.0f, 0.0f);
    switch (shape) {
        case EmitterShape::Sphere:
        case EmitterShape::Hemisphere: {
            localDir = randomUnit(r);
            // Folds the lower half up, so the hemisphere opens towards local +y, while the cone
            // below opens towards +z.
            if (shape == EmitterShape::Hemisphere) localDir.y = std::abs(localDir.y);
            // The cube root spreads points evenly through the volume: a draw of 0.125 gives half
            // the radius, and the ball inside half the radius holds an eighth of the volume.
            // Without it they would crowd the centre.
            localPos = localDir * (radius * std::cbrt(r.value()));
            break;
        }
        case EmitterShape::Cone: {
            // Around +z, within the half angle; from a disc of the given radius.
            float a = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
            // The square root does the same for a disc: a draw of 0.25 gives half the radius,
            // which encloses a quarter of the area.
            float d = radius * std::sqrt(r.value());
            localPos = glm::vec3(d * std::cos(a), d * std::sin(a), 0.0f);
            float cosMax = std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f)));
            // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap. A
            // ConeAngle of 0 gives z = 1, straight ahead; 90 gives a half sphere and 180 a whole
            // one.
            float z = r.range(cosMax, 1.0f);
            float b = r.range(0.0f, 2.0f * std::numbers::pi_v<float>);
            float s = std::sqrt(std::max(0.0f, 1.0f - z * z));
            localDir = glm::vec3(s * std::cos(b), s * std::sin(b), z);
            break;
        }
    }
    Particle p{};
    float v = r.range(speed.x, speed.y);
    if (space == SimulationSpace::World) {
        p.position = glm::vec3(world * glm::vec4(localPos, 1.0f));
        // Only the rotation applies, so the emitter's scale moves the starting point but does not
        // change the speed.
        p.velocity = rot * localDir * v;
    } else {
        p.position = localPos;
        p.velocity = localDir * v;
    }
    // Kept above zero because collectBillboards divides by it.
    p.life = std::max(0.01f, r.range(lifetime.x, lifetime.y));
    p.age = 0.0f;
    p.size = r.range(size.x, size.y);
    p.rotation = glm::radians(r.range(rotation.x, rotation.y));
    p.spin = glm::radians(r.range(angularVelocity.x, angularVelocity.y));
    p.color = colors.empty() ? glm::vec4(1.0f)
                             : colors[static_cast<size_t>(r.range(0, static_cast<int>(colors.size())))];
    particles_.push_back(p);
}

void ParticleSystem::simulate(float dt) {
    if (dt < 0.0f) dt = 0.0f;
    // Age and move what is out first, so new particles start at their emitter this frame.
    glm::vec3 g(0.0f, -kGravity * gravity, 0.0f);
    // Local particles move in the emitter's frame, so world down is turned into that frame;
    // otherwise gravity would tilt with the emitter.
    if (space == SimulationSpace::Local) g = glm::inverse(transform().rotation()) * g;
    // The share of velocity kept this step: drag 2 with dt 0.25 keeps 0.5. Drag 5 would give
    // -0.25, and the clamp stops the particle instead of reversing it.
    float keep = std::max(0.0f, 1.0f - drag * dt);
    for (size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) {
            // Filled from the end, so removal is cheap but order is not kept. The index stays put
            // because the particle moved in has not been aged yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity = (p.velocity + g * dt) * keep;
        p.position += p.velocity * dt;
        p.rotation += p.spin * dt;
        ++i;
    }
    if (!emitting_) return;

    float before = time_;
    time_ += dt;
    float t0 = before - startDelay, t1 = time_ - startDelay;
    if (t1 < 0.0f) return;
    // Only time after the delay emits. With a delay of 1 and a step from 0.75 to 1.25, t0 is
    // raised from -0.25 to 0 and t1 is 0.25.
    t0 = std::max(t0, 0.0f);
    // A floor on the cycle length, so a duration of zero cannot keep the loop below from
    // advancing.
    const float cycle = std::max(duration, 1e-3f);
    if (!looping) t1 = std::min(t1, cycle);

    // Bursts may have been edited since play (set from code right after adding the component).
    if (burstsFired_.size() != bursts.size()) burstsFired_.resize(bursts.size(), 0);
    const glm::mat4& world = transform().localToWorld();
    glm::quat rot = transform().rotation();
    // Bursts, cycle by cycle (a looping effect fires them again each cycle).
    for (;;) {
        float cycleStart = static_cast<float>(cycle_) * cycle;
        // With cycle 2 and t1 at 4.5, the passes see 2, 2 and 0.5, so a long step still finishes
        // each cycle's bursts before the next begins. A burst timed beyond the cycle does not
        // fire.
        float local1 = std::min(t1 - cycleStart, cycle);
        for (size_t b = 0; b < bursts.size(); ++b) {
            const ParticleBurst& burst = bursts[b];
            // Time 0.5, interval 0.25 and 3 cycles fire at 0.5, 0.75 and 1.0; by 0.8 two have
            // gone. The counter bounds the loop even when the interval is zero, and cycles below 1
            // count as one.
            while (burstsFired_[b] < std::max(1, burst.cycles) &&
                   burst.time + static_cast<float>(burstsFired_[b]) * burst.interval <= local1) {
                for (int k = 0; k < burst.count; ++k) spawn(world, rot);
                ++burstsFired_[b];
            }
        }
        if (!looping || t1 < cycleStart + cycle) break;
        ++cycle_;
        std::fill(burstsFired_.begin(), burstsFired_.end(), 0);
    }
    if (rateOverTime > 0.0f) {
        // Carries the fraction between frames: rate 6 at dt 0.25 adds 1.5, so one particle spawns
        // and 0.5 stays; the next step reaches 2.0 and spawns two. Low rates would otherwise round
        // down to nothing.
        rateCarry_ += rateOverTime * std::max(0.0f, t1 - t0);
        int n = static_cast<int>(rateCarry_);
        rateCarry_ -= static_cast<float>(n);
        for (int k = 0; k < n; ++k) spawn(world, rot);
    }
    // Tested after emitting, so the last step still gets its share. Only emission ends here;
    // living particles run out their lives.
    if (!looping && time_ - startDelay >= cycle) emitting_ = false;
}

// Expects keys in rising time order. Before the first key and after the last the end colours hold;
// with keys at 0 and 0.5, t = 0.25 is an even mix.
glm::vec4 ParticleSystem::colorAt(float t) const {
    if (colorOverLife.empty()) return glm::vec4(1.0f);
    if (t <= colorOverLife.front().time) return colorOverLife.front().color;
    for (size_t i = 1; i < colorOverLife.size(); ++i) {
        const ColorKey& a = colorOverLife[i - 1];
        const ColorKey& b = colorOverLife[i];
        if (t <= b.time) {
            float span = b.time - a.time;
            // Keys at practically the same time make a hard step, which also avoids dividing by
            // zero.
            return span <= 1e-6f ? b.color : glm::mix(a.color, b.color, (t - a.time) / span);
        }
    }
    return colorOverLife.back().color;
}

void ParticleSystem::collectBillboards(std::vector<Billboard>& out) const {
    if (particles_.empty()) return;
    const bool local = space == SimulationSpace::Local;
    const glm::mat4& world = transform().localToWorld();
    for (const Particle& p : particles_) {
        // Runs from 0 up to just below 1, since simulate removes a particle once its age reaches
        // its life.
        float t = p.age / p.life;
        Billboard b;
        // Local particles follow the emitter's present transform, so moving it carries them along;
        // world ones stay where they are.
        b.position = local ? glm::vec3(world * glm::vec4(p.position, 1.0f)) : p.position;
        b.size = p.size * (sizeOverLife.empty() ? 1.0f : sizeOverLife.evaluate(t));
        b.color = p.color * colorAt(t);
        b.rotation = p.rotation;
        b.shape = billboard;
        b.blend = blend;
        // Billboards with no size or no opacity would show nothing, so they are not passed on,
        // though their particles still live and count towards the cap.
        if (b.size > 0.0f && b.color.a > 0.0f) out.push_back(b);
    }
}

}  // namespace engine
