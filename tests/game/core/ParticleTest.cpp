/*
 * Checks that Play on a Particle activates its own object and starts the effect together with the
 * system nested below it, and that it still activates the object when no effect is set.
 */
#include <gtest/gtest.h>

#include "TestEngine.h"
#include "core/Particle.h"

namespace {

TEST(ParticleTest, PlayShowsTheObjectAndPlaysTheEffectWithTheOnesUnderIt) {
    testing_support::TestEngine t;
    auto& root = t.scene().createObject("LevelUpFx");
    auto& spark = t.scene().createObject("Sparks", &root.transform());
    auto& inner = t.scene().createObject("Glow", &spark.transform());
    auto& main = spark.addComponent<engine::ParticleSystem>();
    auto& child = inner.addComponent<engine::ParticleSystem>();
    // With playOnEnable off, activating the root cannot start either system by itself, so emission
    // seen below must come from Play.
    main.playOnEnable = child.playOnEnable = false;
    main.looping = child.looping = true;
    auto& fx = root.addComponent<Tavrik::Particle>();
    fx.Effect = &main;
    root.setActive(false);

    fx.Play();
    EXPECT_TRUE(root.activeSelf());
    EXPECT_TRUE(main.isEmitting());
    EXPECT_TRUE(child.isEmitting());

    auto& plain = t.scene().createObject("Plain").addComponent<Tavrik::Particle>();
    plain.gameObject().setActive(false);
    plain.Play();
    EXPECT_TRUE(plain.gameObject().activeSelf());
}

}  // namespace
