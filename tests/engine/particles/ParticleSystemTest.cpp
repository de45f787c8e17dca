// Particle effects as the game uses them: bursts and rates, lifetimes, gravity, looping, play and
// stop with children, pooled replays, the cone's direction, and what reaches the renderer.
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleWorld.h"

using namespace engine;

namespace {

// Each test gets a new fixture, and so its own engine and scene: particles of one test cannot show
// up in another.
struct Particles : ::testing::Test {
    testing_support::TestEngine t;
    // The component is added to an active object with its default settings. Tests change the
    // fields afterwards and mostly call restart(), so that the effect begins from its first moment
    // with the new values.
    ParticleSystem& effect(const char* name = "Effect") {
        auto& o = t.scene().createObject(name);
        auto& p = o.addComponent<ParticleSystem>();
        return p;
    }
    // Gathers what the whole scene would draw, not one effect, so tests that look at single
    // particles create just one system.
    std::vector<Billboard> billboards() {
        std::vector<Billboard> out;
        ParticleWorld::of(t.scene()).collectBillboards(out);
        return out;
    }
};

}  // namespace

TEST_F(Particles, BurstSpawnsItsCountAndParticlesDieAfterTheirLifetime) {
    ParticleSystem& p = effect();
    // The values are the time, the count, the number of cycles and the interval between them: here
    // 25 particles at once, a single time.
    p.bursts = {{0.0f, 25, 1, 0.1f}};
    p.lifetime = {0.5f, 0.5f};
    p.duration = 0.2f;
    p.restart();
    t.frames(1);
    EXPECT_EQ(p.particleCount(), 25u);
    EXPECT_TRUE(p.isPlaying());
    // Past the duration of 0.2 s but within the lifetime of 0.5 s, so emission has ended while the
    // particles are still alive.
    t.seconds(0.25f);
    EXPECT_FALSE(p.isEmitting()) << "past its duration";
    EXPECT_TRUE(p.isPlaying()) << "particles still out";
    // About 0.65 s in total, beyond the lifetime of particles born at the start.
    t.seconds(0.4f);
    EXPECT_EQ(p.particleCount(), 0u);
    EXPECT_FALSE(p.isPlaying());
}

TEST_F(Particles, RateOverTimeAndRepeatedBurstCycles) {
    ParticleSystem& p = effect();
    p.rateOverTime = 30.0f;
    p.bursts = {{0.5f, 4, 3, 0.1f}};  // 4 at 0.5 s, 0.6 s and 0.7 s
    p.duration = 1.0f;
    // Nothing dies during the test, so the number alive equals the number spawned.
    p.lifetime = {10, 10};
    p.maxParticles = 1000;
    p.restart();
    t.seconds(1.2f);
    // The rate adds 30 in the one second of the duration and nothing in the extra 0.2 s; the
    // bursts add 3 times 4. One particle of slack allows for rounding over the frames.
    EXPECT_NEAR(static_cast<int>(p.particleCount()), 30 + 12, 1);
}

TEST_F(Particles, LoopingFiresItsBurstsEveryCycle) {
    ParticleSystem& p = effect();
    p.looping = true;
    p.duration = 0.5f;
    p.bursts = {{0.0f, 5, 1, 0.1f}};
    p.lifetime = {10, 10};
    p.restart();
    // Stops 0.1 s after the third cycle begins, so a small drift in frame times cannot change the
    // count: 3 cycles of 5 make 15.
    t.seconds(1.1f);  // cycles at 0, 0.5 and 1.0 s
    EXPECT_EQ(p.particleCount(), 15u);
    EXPECT_TRUE(p.isEmitting());
}

TEST_F(Particles, GravityAndStartSpeed) {
    ParticleSystem& p = effect();
    p.bursts = {{0.0f, 1, 1, 0.1f}};
    // With no start speed and no radius, the particle begins exactly at the object and gravity
    // alone moves it.
    p.speed = {0, 0};
    p.radius = 0.0f;
    p.gravity = 1.0f;
    p.lifetime = {5, 5};
    p.transform().setPosition({0, 10, 0});
    p.restart();
    t.seconds(1.0f);
    auto b = billboards();
    ASSERT_EQ(b.size(), 1u);
    // The exact fall is 4.905, ending near 5.1. Stepping at 60 frames per second falls about 0.08
    // further, which the tolerance covers.
    EXPECT_NEAR(b[0].position.y, 10.0f - 0.5f * 9.81f, 0.2f);  // semi-implicit Euler, 60 steps
    EXPECT_NEAR(b[0].position.x, 0.0f, 1e-4f);
}

TEST_F(Particles, ConeOpensAlongTheObjectsForward) {
    ParticleSystem& p = effect();
    p.shape = EmitterShape::Cone;
    p.coneAngle = 20.0f;
    p.bursts = {{0.0f, 50, 1, 0.1f}};
    p.speed = {10, 10};
    p.lifetime = {5, 5};
    p.transform().setEulerAngles({-90, 0, 0});  // forward turned to point up
    p.restart();
    t.frames(1);
    t.seconds(0.5f);
    // At speed 10, half a second covers 5 units. A particle 20 degrees off the axis is then about
    // 4.7 up and 1.7 to the side, so both bounds leave room for where it started.
    for (const Billboard& b : billboards()) {
        EXPECT_GT(b.position.y, 4.0f) << "every particle rises";
        EXPECT_LT(glm::length(glm::vec2(b.position.x, b.position.z)), 2.5f) << "within the cone";
    }
}

TEST_F(Particles, ColourAndSizeOverLife) {
    ParticleSystem& p = effect();
    p.bursts = {{0.0f, 1, 1, 0.1f}};
    p.lifetime = {1, 1};
    p.size = {2, 2};
    p.colors = {{1, 0.5f, 0, 1}};
    p.colorOverLife = {{0.0f, {1, 1, 1, 1}}, {1.0f, {1, 1, 1, 0}}};
    p.sizeOverLife = Curve::linear(1.0f, 0.0f);
    p.restart();
    // Half of the one-second life: alpha has faded from 1 to about 0.5 and the size is 2 times
    // 0.5. Green stays at its start value of 0.5, because the curve changes only alpha.
    t.seconds(0.5f);
    auto b = billboards();
    ASSERT_EQ(b.size(), 1u);
    EXPECT_NEAR(b[0].color.a, 0.5f, 0.03f);
    EXPECT_NEAR(b[0].color.g, 0.5f, 1e-4f);
    EXPECT_NEAR(b[0].size, 1.0f, 0.05f);
}

TEST_F(Particles, PlayAndStopReachChildren) {
    // Built inactive, as a template would be, so the settings are in before the first enable.
    GameObject& root = t.scene().createObject("Explosion");
    root.setActive(false);
    auto& parent = root.addComponent<ParticleSystem>();
    auto& child = t.scene().createObject("Smoke", &root.transform()).addComponent<ParticleSystem>();
    for (ParticleSystem* p : {&parent, &child}) {
        p->playOnEnable = false;
        p->bursts = {{0.0f, 3, 1, 0.1f}};
        p->lifetime = {10, 10};
        // Keeps both emitting until they are stopped, so the checks after stop() cannot pass just
        // because the duration ran out.
        p->looping = true;
    }
    root.setActive(true);
    t.frames(1);
    EXPECT_EQ(parent.particleCount() + child.particleCount(), 0u) << "PlayOnEnable off";
    parent.play(/*withChildren*/ true);
    t.frames(1);
    EXPECT_EQ(child.particleCount(), 3u);
    parent.play();  // already playing: no restart
    t.frames(1);
    EXPECT_EQ(parent.particleCount(), 3u);
    // Without arguments it reaches the child as well, but only ends emission; clearing is a
    // separate choice.
    parent.stop();
    EXPECT_FALSE(child.isEmitting());
    EXPECT_TRUE(child.isPlaying()) << "what is out lives on";
    parent.stop(true, /*clear*/ true);
    EXPECT_FALSE(child.isPlaying());
    parent.play(false);
    t.frames(1);
    EXPECT_EQ(parent.particleCount(), 3u);
    EXPECT_EQ(child.particleCount(), 0u) << "without children";
}

// Deactivating must clear the particles and reactivating must play from the start, since a pool
// reuses the same object.
TEST_F(Particles, APooledEffectReplaysCleanlyWhenRespawned) {
    ParticleSystem& p = effect();
    p.bursts = {{0.0f, 10, 1, 0.1f}};
    p.lifetime = {3, 3};
    p.duration = 0.1f;
    // No restart() here: the settings are in before the first frame, and the effect starts by
    // itself.
    t.frames(1);
    ASSERT_EQ(p.particleCount(), 10u) << "PlayOnEnable plays on the first frame";
    t.seconds(0.5f);
    p.gameObject().setActive(false);  // back to the pool, mid-effect
    // Particles live 3 s and only about half a second has passed, so they were removed by the
    // deactivation and not by age.
    EXPECT_EQ(p.particleCount(), 0u);
    t.frames(2);
    p.gameObject().setActive(true);  // spawned again
    t.frames(1);
    // Twenty would mean that the old particles came back, and zero that the burst was not armed
    // again.
    EXPECT_EQ(p.particleCount(), 10u) << "one fresh burst, nothing left over";
    EXPECT_TRUE(p.isEmitting() || p.isPlaying());
}

TEST_F(Particles, GameTimeFreezesThemUnlessUnscaled) {
    ParticleSystem& game = effect("Game");
    ParticleSystem& menu = effect("Menu");
    menu.unscaledTime = true;
    for (ParticleSystem* p : {&game, &menu}) {
        p->rateOverTime = 60.0f;
        p->lifetime = {10, 10};
        p->maxParticles = 1000;
    }
    // Game time stands still from here on. The unscaled effect still sees half a second pass, and
    // 60 per second gives 30 particles.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(0.5f);
    EXPECT_EQ(game.particleCount(), 0u);
    EXPECT_NEAR(static_cast<int>(menu.particleCount()), 30, 1);
}

TEST_F(Particles, SettingsReadFromContent) {
    auto tmpl = Template::parse("Effects/Dust", R"({"name": "Dust", "components": [{"type": "ParticleSystem",
        "Duration": 0.4, "Looping": false, "Bursts": [{"Time": 0, "Count": 12}], "Lifetime": [0.5, 1],
        "Speed": [1, 3], "Size": [0.5, 1.5], "Colors": ["#c8b48c", "#a08c6e"], "Gravity": -0.2, "Drag": 1.5,
        "Shape": "Hemisphere", "Radius": 1.2, "Billboard": "SoftDisc", "Blend": "Alpha", "MaxParticles": 40,
        "SizeOverLife": [[0, 0.5], [1, 1.5]], "ColorOverLife": [{"Time": 0, "Color": "#ffffffff"}, {"Time": 1, "Color": "#ffffff00"}]}]})");
    GameObject& o = tmpl->instantiate(t.scene());
    auto* p = o.getComponent<ParticleSystem>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->shape, EmitterShape::Hemisphere);
    ASSERT_EQ(p->bursts.size(), 1u);
    EXPECT_EQ(p->bursts[0].count, 12);
    EXPECT_EQ(p->colors.size(), 2u);
    EXPECT_EQ(p->colorOverLife.size(), 2u);
    t.frames(1);
    // Equal to the burst's count, which is below the limit of 40 particles.
    EXPECT_EQ(p->particleCount(), 12u);
    // The negative gravity lifts particles, so it cannot pull one below its start either.
    for (const Billboard& b : billboards()) EXPECT_GE(b.position.y, -1e-4f) << "a hemisphere emits upwards";
}
