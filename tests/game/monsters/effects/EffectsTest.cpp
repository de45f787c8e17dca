// The monster effects: roar intervals, footsteps and roars only while moving (the first roar
// anyway), the roar flash, the blood overlay's timing and switch, and the Godzilla beam.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "../MonsterBuilder.h"
#include "../MonsterFixture.h"
#include "audio/SoundManager.h"
#include "data/SettingSave.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/fx/ReducedFlashes.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "monsters/DinoBloodUI.h"
#include "monsters/effects/DinoFootStep.h"
#include "monsters/effects/DinoPlayerScreamEffect.h"
#include "monsters/effects/DinoRivalScreamEffect.h"
#include "monsters/effects/DinoScreamUI.h"
#include "monsters/effects/GodzillaUI.h"

namespace {

using Kind = engine::SoundCue::Kind;

// A movement that moves when told: the footstep component only asks IsMovement.
class SteeredMovement : public DinoMovement {
public:
    // Starts false, so a new walker stands still until a test sets it.
    bool moving = false;
    bool IsMovement() const override { return moving; }
};

class EffectsTest : public MonsterFixture {
protected:
    void SetUp() override {
        MonsterFixture::SetUp();
        addSoundManager();
    }
    // Counts the effect cues of this name since the engine started. The number only grows, so a
    // test that cares about one stretch of time takes a count before it and compares the
    // difference.
    int heard(const std::string& cue) { return engine::Audio::of(test.engine).count(cue, Kind::Effect); }

    // A monster object with a footstep component and a steerable movement.
    struct Walker {
        engine::GameObject* object;
        SteeredMovement* movement;
        DinoProfile* profile;
        DinoFootStep* footStep;
    };
    // Builds the walker inside a construction scope that lasts until the return, so the
    // controller's type and profile and the footstep's times are all set before the scope closes.
    // Movement starts off.
    Walker walker(GameEnum::DinoType type = GameEnum::DinoType::Normal) {
        engine::GameObject& o = scene().createObject("Walker");
        Walker w{&o, nullptr, nullptr, nullptr};
        engine::Scene::ConstructionScope making(scene());
        w.profile = &o.addComponent<DinoProfile>();
        DinoController& c = o.addComponent<DinoController>();
        c.DinoType = type;
        c.DinoProfile = w.profile;
        w.movement = &o.addComponent<SteeredMovement>();
        w.footStep = &o.addComponent<DinoFootStep>();
        w.footStep->Time = 0.4f;
        // The upper bound is exclusive: {5, 8} yields waits of 5, 6 or 7 seconds.
        w.footStep->TimeScreams = {5, 8};
        return w;
    }
    DinoScreamUI& flash() {
        engine::GameObject& hud = scene().createObject("Hud");
        hud.addComponent<engine::ui::Canvas>();
        engine::GameObject& image = scene().createObject("Scream", &hud.transform());
        // Hidden from the start, so a test that finds the image active knows that a roar or Show()
        // turned it on.
        image.setActive(false);
        DinoScreamUI& ui = hud.addComponent<DinoScreamUI>();
        ui.Scream = &image.addComponent<engine::ui::Image>();
        return ui;
    }
    DinoBloodUI& blood() {
        engine::GameObject& holder = scene().createObject("Blood");
        engine::GameObject& particles = scene().createObject("Particles", &holder.transform());
        particles.setActive(false);
        DinoBloodUI& ui = holder.addComponent<DinoBloodUI>();
        engine::ParticleSystem& p = particles.addComponent<engine::ParticleSystem>();
        p.bursts = {engine::ParticleBurst{0.0f, 10, 1, 0.1f}};
        ui.Particle = &p;
        return ui;
    }
};

// Checks the interval twice: first by drawing from NextScreamTime directly, then by timing the
// roars of a moving walker through its callback.
TEST_F(EffectsTest, RoarsComeEveryFiveSixOrSevenSecondsNeverEight) {
    engine::Random random(11);
    std::set<int> seen;
    // With three equally likely values, 400 draws leave practically no chance of missing one, and
    // the fixed seed makes the result repeatable.
    for (int i = 0; i < 400; ++i) seen.insert(DinoFootStep::NextScreamTime(random, {5, 8}));
    EXPECT_EQ(seen, (std::set<int>{5, 6, 7}));

    // And so the roars of a monster on the move.
    Walker w = walker();
    w.movement->moving = true;
    std::vector<double> at;
    w.footStep->OnScreamCallback.Add([&] { at.push_back(test.engine.time().time()); });
    // Even if every wait were the longest, 7 s, eleven roars would fit into 77 s, so asking for
    // ten leaves room for frame rounding.
    test.seconds(80.0f);
    ASSERT_GE(at.size(), 10u);
    std::set<long> gaps;
    // A roar can only fall on a frame, so a gap may be a little over its whole number of seconds;
    // rounding removes that.
    for (size_t i = 1; i < at.size(); ++i) gaps.insert(std::lround(at[i] - at[i - 1]));
    for (long g : gaps) EXPECT_TRUE(g >= 5 && g <= 7) << g;
    // The first roar plays its cue without reaching the callback added above, hence the one extra.
    EXPECT_EQ(heard("sfx_dinosaur"), static_cast<int>(at.size()) + 1) << "every roar, and the first one";
}

TEST_F(EffectsTest, AStillMonsterNeitherStepsNorRoarsButRoarsOnceAtTheStart) {
    DinoScreamUI& ui = flash();
    Walker w = walker(GameEnum::DinoType::Dog);
    int roars = 0;
    w.footStep->OnScreamCallback.Add([&] { ++roars; });
    // More than four times the longest wait, so the absence of roars cannot be a matter of not
    // having waited long enough.
    test.seconds(30.0f);
    EXPECT_EQ(heard("sfx_dog_scream"), 1) << "the first roar comes anyway";
    EXPECT_EQ(heard("sfx_footstep"), 0);
    EXPECT_EQ(roars, 0);
    EXPECT_FALSE(ui.Scream->gameObject().activeSelf());

    w.movement->moving = true;
    // 2 s at one step every 0.4 s is about five steps; asking for four allows for where in its
    // cycle the step clock stood.
    test.seconds(2.0f);
    EXPECT_GE(heard("sfx_footstep"), 4) << "a step every 0.4 s";
    // Together with the 2 s before, this makes 10 s on the move, longer than the longest wait of 7
    // s, so at least one roar must fall in it.
    test.seconds(8.0f);
    EXPECT_GE(roars, 1);
    EXPECT_EQ(heard("sfx_dog_scream"), roars + 1);

    // A dead monster is still: no more steps.
    w.profile->IsDeath = true;
    // The movement still reports moving, so only the death flag can stop the steps; otherwise the
    // next 10 s would add about 25.
    const int steps = heard("sfx_footstep");
    test.seconds(10.0f);
    EXPECT_EQ(heard("sfx_footstep"), steps);
}

TEST_F(EffectsTest, TheRoarFlashShowsOpaqueAndFadesOutInHalfASecondEvenPaused) {
    DinoScreamUI& ui = flash();
    test.frames(1);
    ui.Show();
    engine::ui::Image& image = *ui.Scream;
    EXPECT_TRUE(image.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(image.color.a, 1.0f);
    // Game time stops here while frames go on running, so a fade driven by scaled time would stay
    // at full alpha and fail the check below.
    test.engine.time().setTimeScale(0.0f);
    test.seconds(0.25f);
    EXPECT_GT(image.color.a, 0.0f) << "fading on real time while the game stands still";
    EXPECT_LT(image.color.a, 0.9f);
    // This second Show() comes 0.25 s into the first fade, which would have ended 0.25 s from now.
    // The check after 0.4 s lies past that end but before the second fade's own end at 0.5 s; the
    // one after 0.6 s lies past both.
    ui.Show();  // a roar during the fade starts it over
    test.seconds(0.4f);
    EXPECT_TRUE(image.gameObject().activeSelf()) << "the first fade's end does not hide the second";
    test.seconds(0.2f);
    EXPECT_FALSE(image.gameObject().activeSelf());
    test.engine.time().setTimeScale(1.0f);
}

TEST_F(EffectsTest, TheBloodStaysOneAndAHalfSecondsAfterTheLastDeathAndNotAtAllWhenSwitchedOff) {
    DinoBloodUI& ui = blood();
    SettingSave::BloodOn();
    TestMonster a = makeMonster(scene(), 1, glm::vec3(0.0f));
    TestMonster b = makeMonster(scene(), 2, glm::vec3(20.0f, 0.0f, 0.0f));
    test.frames(1);
    a.controller->Death();
    EXPECT_TRUE(ui.IsShowing()) << "a monster's death splashes the screen";
    test.frames(1);
    EXPECT_GT(ui.Particle->particleCount(), 0u);
    // One frame has already run since the first death, so taking it off puts the second death one
    // second after the first.
    test.seconds(1.0f - 1.0f / 60.0f);
    b.controller->Death();
    // The first death alone would have cleared the splash at 1.5 s. Still showing at 2.4 s means
    // the second death restarted the time, which then runs out at 2.5 s, before the check at 2.6
    // s.
    test.seconds(1.4f);
    EXPECT_TRUE(ui.IsShowing()) << "2.4 s after the first death, 1.4 s after the second";
    test.seconds(0.2f);
    EXPECT_FALSE(ui.IsShowing());

    // The splash has just been seen to end, so the last check depends on the switch alone; the
    // death itself must still go through.
    SettingSave::BloodOff();
    TestMonster c = makeMonster(scene(), 3, glm::vec3(-20.0f, 0.0f, 0.0f));
    test.frames(1);
    c.controller->Death();
    EXPECT_TRUE(c.profile->IsDeath);
    EXPECT_FALSE(ui.IsShowing()) << "blood is switched off";
}

// With flashes reduced the roar flash starts faint and the blood stays off the view.
TEST_F(EffectsTest, ReducedFlashesDimTheRoarFlashAndKeepTheBloodOffTheView) {
    DinoScreamUI& scream = flash();
    DinoBloodUI& splash = blood();
    SettingSave::BloodOn();
    test.frames(1);
    engine::fx::ReducedFlashes::set(true);
    scream.Show();
    splash.Show();
    // The setting is static and would carry over into later tests. No frame runs between Show()
    // and the checks, so the alpha read below is still the starting one.
    engine::fx::ReducedFlashes::set(false);
    EXPECT_FLOAT_EQ(scream.Scream->color.a, engine::fx::ReducedFlashes::FlashAlpha);
    EXPECT_FALSE(splash.IsShowing());
    splash.Show();
    EXPECT_TRUE(splash.IsShowing()) << "full effects again";
}

TEST_F(EffectsTest, ThePlayersRoarEffectShowsOnEachRoarAndTheRivalsOnItsOwnClock) {
    Walker w = walker();
    engine::GameObject& effect = scene().createObject("Roar", &w.object->transform());
    effect.setActive(false);
    DinoPlayerScreamEffect& player = w.object->addComponent<DinoPlayerScreamEffect>();
    player.Effect = &effect;
    player.TimeHideEffect = 1.0f;
    w.movement->moving = true;
    bool shown = false;
    w.footStep->OnScreamCallback.Add([&] { shown = true; });
    // The limit of 600 frames is 10 s, longer than the longest wait of 7 s, so a missing roar
    // fails the assertion instead of looping forever.
    int frames = 0;
    while (!shown && frames++ < 600) test.frames(1);
    ASSERT_TRUE(shown);
    EXPECT_TRUE(effect.activeSelf());
    // Just past the 1 s hide time, yet well short of the 5 s minimum before another roar could
    // show the effect again.
    test.seconds(1.05f);
    EXPECT_FALSE(effect.activeSelf());

    engine::GameObject& rival = scene().createObject("Rival");
    engine::GameObject& rivalEffect = scene().createObject("RivalRoar", &rival.transform());
    rivalEffect.setActive(false);
    DinoRivalScreamEffect& r = rival.addComponent<DinoRivalScreamEffect>();
    r.Effect = &rivalEffect;
    // With the exclusive upper bound only 3 can be drawn, which makes the random clock exact:
    // hidden at 2.9 s, shown at 3.1 s, hidden again at 3.6 s.
    r.TimeScreams = {3, 4};
    r.TimeHideEffect = 0.5f;
    const int before = heard("sfx_dinosaur");
    test.seconds(2.9f);
    EXPECT_FALSE(rivalEffect.activeSelf());
    test.seconds(0.2f);
    EXPECT_TRUE(rivalEffect.activeSelf()) << "every 3 s";
    test.seconds(0.5f);
    EXPECT_FALSE(rivalEffect.activeSelf());
    // The walker is still moving, but 3.6 s is shorter than its smallest gap of 5 s, so it
    // accounts for one cue at most.
    EXPECT_LE(heard("sfx_dinosaur") - before, 1) << "the rival's roar is silent (only the walker may roar)";
}

TEST_F(EffectsTest, AGodzillaFiresItsBeamAndRoarsEachTimeItIsEnabled) {
    engine::GameObject& o = scene().createObject("Godzilla");
    engine::GameObject& beam = scene().createObject("Beam", &o.transform());
    GodzillaUI* ui = nullptr;
    {
        // Laser and TimeToHide have to be set before the scope closes, as the beam is expected to
        // be on straight after it, without a frame having run.
        engine::Scene::ConstructionScope making(scene());
        ui = &o.addComponent<GodzillaUI>();
        ui->Laser = &beam;
        ui->TimeToHide = 1.5f;
    }
    EXPECT_TRUE(beam.activeSelf());
    EXPECT_EQ(heard("sfx_godzilla_scream"), 1);
    test.seconds(1.6f);
    EXPECT_FALSE(beam.activeSelf());
    o.setActive(false);
    o.setActive(true);
    EXPECT_TRUE(beam.activeSelf());
    EXPECT_EQ(heard("sfx_godzilla_scream"), 2);
    // No time has passed since the beam came back on, so it is the disabling, not the 1.5 s timer,
    // that must put it out.
    o.setActive(false);
    EXPECT_FALSE(beam.activeSelf()) << "the beam goes out with the monster";
}

// A Godzilla is hidden at its death; revived, it steps, roars, flashes and shows its roar effect
// again, and an effect that was up when it died does not stay on.
TEST_F(EffectsTest, ARevivedGodzillaKeepsItsFootstepsAndRoars) {
    DinoScreamUI& ui = flash();
    Walker w = walker(GameEnum::DinoType::Godzilla);
    engine::GameObject& effect = scene().createObject("Roar", &w.object->transform());
    effect.setActive(false);
    DinoPlayerScreamEffect& roarEffect = w.object->addComponent<DinoPlayerScreamEffect>();
    roarEffect.Effect = &effect;
    roarEffect.TimeHideEffect = 1.0f;
    DinoController& dino = *w.object->getComponent<DinoController>();
    int roars = 0;
    w.footStep->OnScreamCallback.Add([&] { ++roars; });
    w.movement->moving = true;
    while (roars == 0 && test.engine.time().time() < 10.0) test.frames(1);
    ASSERT_EQ(roars, 1);
    // The loop stops on the frame of the roar, so the effect is still within its 1 s when the
    // death comes, the case this test needs.
    ASSERT_TRUE(effect.activeSelf());

    dino.Death();
    ASSERT_FALSE(w.object->activeSelf()) << "a Godzilla is hidden at its death";
    test.seconds(3.0f);
    dino.Revive();
    ASSERT_TRUE(w.object->activeSelf());
    EXPECT_FALSE(effect.activeSelf()) << "the roar effect of the fatal moment is gone";
    // Both counts are taken after the revival, so the differences below cover only what the
    // revived monster does.
    const int steps = heard("sfx_footstep");
    const int screams = heard("sfx_godzilla_scream");
    test.seconds(16.0f);
    EXPECT_GE(heard("sfx_footstep") - steps, 30) << "a step every 0.4 s";
    // The total includes the roar before the death; two more fit into 16 s even at the longest
    // wait, 2 x 7 = 14 s.
    EXPECT_GE(roars, 3) << "a roar every 5 to 7 s";
    EXPECT_GE(heard("sfx_godzilla_scream") - screams, 2);
    bool flashed = false, shown = false;
    // 8 s is longer than the longest wait, so a roar must fall in it. Each frame is looked at
    // because the flash lasts only half a second and could slip between wider samples.
    for (int f = 0; f < 8 * 60 && !(flashed && shown); ++f) {
        test.frames(1);
        flashed = flashed || ui.Scream->gameObject().activeSelf();
        shown = shown || effect.activeSelf();
    }
    EXPECT_TRUE(flashed) << "the roar flash";
    EXPECT_TRUE(shown) << "the roar effect";
}

}  // namespace
