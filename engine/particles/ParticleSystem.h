#pragma once
// A particle effect on an object: bursts and a rate over time, lifetime, start speed, size and
// colour, gravity and drag, colour and size over life, emitted from a sphere, hemisphere or cone
// (the cone opens along the object's forward, +z). Simulated on game time after all movement and
// drawn as instanced camera-facing billboards.
//
// Pooled effects replay cleanly: disabling clears the particles, and enabling restarts the effect
// when PlayOnEnable is set (the default).
//
//   {"type": "ParticleSystem", "Duration": 0.5, "Bursts": [{"Time": 0, "Count": 30}], "Lifetime": [0.6, 1.2],
//    "Speed": [4, 9], "Size": [0.6, 1.4], "Colors": ["#ffd34d", "#ff8a3d"], "Gravity": 0.5,
//    "ColorOverLife": [{"Time": 0, "Color": "#ffffffff"}, {"Time": 1, "Color": "#ffffff00"}]}
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Random.h"
#include "engine/render/Billboard.h"

namespace engine {

enum class EmitterShape { Sphere, Hemisphere, Cone };
enum class SimulationSpace { World, Local };

template <>
struct EnumNames<EmitterShape> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};
template <>
struct EnumNames<SimulationSpace> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries();
};

struct ParticleBurst {
    float time = 0.0f;  // seconds into the effect
    int count = 10;
    int cycles = 1;         // how many times it fires
    float interval = 0.1f;  // between cycles
    static void describe(RecordBuilder<ParticleBurst>& b) {
        b.field("Time", &ParticleBurst::time)
            .field("Count", &ParticleBurst::count)
            .field("Cycles", &ParticleBurst::cycles)
            .field("Interval", &ParticleBurst::interval);
    }
};

struct ColorKey {
    float time = 0.0f;  // 0..1 of the particle's life
    glm::vec4 color{1.0f};
    static void describe(RecordBuilder<ColorKey>& b) {
        b.field("Time", &ColorKey::time).field("Color", &ColorKey::color);
    }
};

class ParticleSystem : public Component {
public:
    // ---- settings (content) ----
    float duration = 1.0f;  // one cycle of emission
    bool looping = false;
    bool playOnEnable = true;
    float startDelay = 0.0f;
    int maxParticles = 200;
    float rateOverTime = 0.0f;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;
    glm::vec2 lifetime{1.0f, 1.0f};  // random between x and y, seconds
    glm::vec2 speed{5.0f, 5.0f};
    glm::vec2 size{1.0f, 1.0f};
    glm::vec2 rotation{0.0f, 0.0f};         // start, degrees
    glm::vec2 angularVelocity{0.0f, 0.0f};  // degrees per second
    std::vector<glm::vec4> colors;          // start colour: one of these at random (none: white)
    std::vector<ColorKey> colorOverLife;    // multiplies the start colour (none: unchanged)
    Curve sizeOverLife;                     // multiplies the start size over 0..1 of life (empty: 1)
    float gravity = 0.0f;                   // times 9.81 m/s^2 downwards
    float drag = 0.0f;                      // fraction of speed lost per second
    EmitterShape shape = EmitterShape::Sphere;
    float radius = 0.5f;      // of the emitting sphere or the cone's base
    float coneAngle = 25.0f;  // half angle, degrees
    SimulationSpace space = SimulationSpace::World;
    BillboardShape billboard = BillboardShape::SoftDisc;
    BillboardBlend blend = BillboardBlend::Alpha;
    bool unscaledTime = false;  // keeps playing while the game is paused (menus)

    // ---- control ----
    // Starts the effect from its beginning unless it is already emitting.
    void play(bool withChildren = true);
    // Stops emitting; particles already out live on unless clear.
    void stop(bool withChildren = true, bool clear = false);
    void clear(bool withChildren = true);
    // From the beginning, whatever its state.
    void restart();
    void emit(int count);
    // For content actions (buttons, events): no arguments.
    void playWithChildren() { play(true); }
    void stopWithChildren() { stop(true); }
    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool isPlaying() const { return emitting_ || !particles_.empty(); }
    size_t particleCount() const { return particles_.size(); }

    // Called by the ParticleWorld.
    void simulate(float dt);
    void collectBillboards(std::vector<Billboard>& out) const;

    void onEnable() override;
    void onDisable() override;

private:
    struct Particle {
        glm::vec3 position;
        glm::vec3 velocity;
        glm::vec4 color;
        float age;
        float life;
        float size;
        float rotation;
        float spin;
    };
    template <class F>
    void forSelfAndChildren(bool withChildren, F&& f);
    void spawn(const glm::mat4& world, const glm::quat& rot);
    glm::vec4 colorAt(float t) const;
    void resetEmission();

    std::vector<Particle> particles_;
    std::vector<int> burstsFired_;
    Random random_;
    bool emitting_ = false;
    bool seeded_ = false;
    float time_ = 0.0f;  // since play
    int cycle_ = 0;
    float rateCarry_ = 0.0f;
};

}  // namespace engine
