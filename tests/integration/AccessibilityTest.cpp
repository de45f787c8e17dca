// The accessibility page of the settings: each row is applied the moment it is touched and kept in
// the store; looking away from the window pauses a match (the pause popup stays open on return)
// and silences the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "MatchFixture.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/AccessSave.h"
#include "data/GameSave.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/fx/ReducedFlashes.h"
#include "engine/input/Input.h"
#include "engine/platform/AppFocus.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TargetIndicatorLayer.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "frontend/PopupSettings.h"
#include "frontend/SettingChoiceSlot.h"
#include "match/GameManager.h"
#include "match/hud/FocusPause.h"
#include "match/hud/PopupPause.h"

namespace {

class AccessibilityTest : public MatchFixture {
protected:
    // These settings are static and outlive the test's engine, so a test that left them changed
    // would alter the next one. Focus is given back before the listener is removed, so an
    // installed listener still hears the return.
    void TearDown() override {
        engine::AppFocus::set(true);
        engine::AppFocus::listen({});
        engine::ui::Text::setGlobalScale(1.0f);
        engine::fx::ReducedFlashes::set(false);
        engine::ui::TargetIndicatorLayer::setColourSafe(false);
        // The game mode is static too and is put back for tests that start a campaign level.
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        MatchFixture::TearDown();
    }
    void openMenuSettings() {
        engine::Prefs::setInt("hand_tutorial_play", 1);
        t.engine.loadScene("MenuScene");
        t.seconds(1.2f);
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonSetting"));
        t.frames(2);
    }
    // Reads the text a row shows now. If the page, the row or its label is not there it returns
    // "(none)", so a test fails with a readable difference and not on a null pointer.
    std::string label(const char* row) {
        const engine::GameObject* page = PopupSettings::Instance().AccessPage.get();
        const engine::Transform* text = page ? page->transform().find(std::string(row) + "/Label") : nullptr;
        return text ? text->gameObject().getComponent<engine::ui::Text>()->text() : "(none)";
    }
    // Level 1 three seconds into play (the runner keeps the match until it goes).
    std::unique_ptr<MatchRunner> playLevelOne() {
        MatchOptions options;
        options.Level = 1;
        options.QuitAtEnd = false;
        auto runner = std::make_unique<MatchRunner>(t.engine, options);
        t.seconds(3.0f);
        return runner;
    }
    // Given the content directory because the tests load the game's own menu scene and levels.
    testing_support::TestEngine t{CHOMP_CONTENT_DIR, 8};
};

// Takes each row through one press and compares label, live effect and stored value, then wipes
// the live effects and restores them from the store as a new start would.
TEST_F(AccessibilityTest, EachRowIsAppliedAtOnceAndKeptInTheStore) {
    openMenuSettings();
    const engine::GameObject* page = PopupSettings::Instance().AccessPage.get();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->activeSelf()) << "the popup opens on its first page";
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonAccess"));
    t.frames(1);
    EXPECT_TRUE(page->activeSelf());
    // A reference to the engine's own joystick, so later calls see each new placement.
    const engine::VirtualJoystick& stick = engine::Input::of(t.engine).joystick();

    // applied() tells whether the setting has left its default, so it is false before the press
    // and true after it. FocusPause is on by default, which is why its stored value is 0 and its
    // check is negated.
    struct Row {
        const char* name;
        const char* before;
        const char* after;
        const char* key;
        int stored;
        std::function<bool()> applied;
    } rows[] = {
        {"Flashes", "FLASH & SHAKE : FULL", "FLASH & SHAKE : LOW", "setting_reduce_flashes", 1,
         [] { return engine::fx::ReducedFlashes::on(); }},
        {"TextSize", "TEXT SIZE : NORMAL", "TEXT SIZE : LARGE", "setting_text_size", 1,
         [] { return engine::ui::Text::globalScale() == AccessSave::LargeTextScale; }},
        {"Joystick", "JOYSTICK : FLOATING", "JOYSTICK : LEFT", "setting_joystick", 1,
         [&] { return stick.placement() == engine::JoystickPlacement::FixedLeft; }},
        {"Markers", "COLOUR-SAFE : OFF", "COLOUR-SAFE : ON", "setting_colour_safe", 1,
         [] { return engine::ui::TargetIndicatorLayer::colourSafe(); }},
        {"FocusPause", "PAUSE WHEN AWAY : ON", "PAUSE WHEN AWAY : OFF", "setting_focus_pause", 0,
         [] { return !AccessSave::IsFocusPause(); }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(label(row.name), row.before);
        EXPECT_FALSE(row.applied());
        ASSERT_TRUE(engine::ui::pressButton(t.scene(), row.name));
        t.frames(1);
        EXPECT_EQ(label(row.name), row.after);
        EXPECT_TRUE(row.applied()) << "at once";
        EXPECT_EQ(engine::Prefs::getInt(row.key), row.stored);
    }
    // The joystick steps on to the right corner and back to floating.
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "Joystick"));
    // No frame passes between the press and these checks, so label and placement must follow the
    // press itself.
    EXPECT_EQ(label("Joystick"), "JOYSTICK : RIGHT");
    EXPECT_EQ(stick.placement(), engine::JoystickPlacement::FixedRight);
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "Joystick"));
    EXPECT_EQ(label("Joystick"), "JOYSTICK : FLOATING");
    // The fourth press in all: left, right, floating, left. It leaves the joystick on the left,
    // which is what its row expects again after the restart below.
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "Joystick"));

    // A new start reads them back from the store.
    engine::ui::Text::setGlobalScale(1.0f);
    // Resets the live effects without going through AccessSave, so the stored values stay and
    // ApplyAll() has to bring them back. FocusPause needs no reset because its check asks
    // AccessSave directly.
    engine::fx::ReducedFlashes::set(false);
    engine::ui::TargetIndicatorLayer::setColourSafe(false);
    engine::Input::of(t.engine).joystick().setPlacement(engine::JoystickPlacement::Floating);
    AccessSave::ApplyAll();
    for (const Row& row : rows) EXPECT_TRUE(row.applied()) << row.name << " after a restart";
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ButtonAccessBack"));
    t.frames(1);
    EXPECT_FALSE(page->activeSelf());
}

// A fixed joystick is on screen only where the player steers: not on the menu or its settings, in
// play yes, not under the pause popup.
TEST_F(AccessibilityTest, AFixedJoystickShowsOnlyWhileThePlayerSteers) {
    const engine::VirtualJoystick& stick = engine::Input::of(t.engine).joystick();
    // Chosen before the menu opens, so the joystick is already a fixed one when the first check
    // expects it not to steer.
    AccessSave::SetJoystick(engine::JoystickPlacement::FixedLeft);
    openMenuSettings();
    t.frames(3);
    EXPECT_FALSE(stick.isSteering()) << "on the menu's settings";
    // Has to be held in a variable: the match lasts as long as its runner, and a discarded result
    // would end it at once.
    const auto runner = playLevelOne();
    ASSERT_EQ(GameManager::Find()->State(), MatchState::Playing);
    EXPECT_TRUE(stick.isSteering()) << "in play";
    PopupPause::Instance().Show();
    t.frames(3);
    EXPECT_FALSE(stick.isSteering()) << "under the pause popup";
    PopupPause::Instance().OnClickResume();
    // Put back here because TearDown() does not reset the joystick.
    AccessSave::SetJoystick(engine::JoystickPlacement::Floating);
}

// Goes through the whole course: focus lost, focus back, resume pressed, and then the same loss
// with the setting switched off.
TEST_F(AccessibilityTest, LookingAwayPausesACampaignMatchWhichWaitsForResume) {
    // Installs the reaction to the focus changes that AppFocus::set() plays below; TearDown()
    // clears the listener again.
    FocusPause::Install();
    const auto runner = playLevelOne();
    ASSERT_EQ(GameManager::Find()->State(), MatchState::Playing);
    PopupPause& pause = PopupPause::Instance();
    // Makes sure the popup is closed beforehand, so that finding it open later is the work of the
    // lost focus.
    ASSERT_FALSE(pause.PopupBase->IsShow);

    engine::AppFocus::set(false);
    t.frames(2);
    EXPECT_TRUE(pause.PopupBase->IsShow);
    // The match stands still through the time scale, while frames go on and the popup can still be
    // used.
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    engine::Audio& audio = engine::Audio::of(t.engine);
    EXPECT_TRUE(audio.musicMuted() && audio.effectsMuted()) << "silent while away";
    engine::AppFocus::set(true);
    t.frames(2);
    // Sound and time part ways here: the sound returns with the focus, but the time scale stays 0
    // until the player presses resume.
    EXPECT_FALSE(audio.musicMuted() || audio.effectsMuted()) << "the sound is back";
    EXPECT_TRUE(pause.PopupBase->IsShow) << "the player resumes when ready";
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    pause.OnClickResume();
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);

    // Switched off in the settings, looking away changes nothing.
    AccessSave::SetFocusPause(false);
    engine::AppFocus::set(false);
    t.frames(2);
    // The match was running at 1 again after the resume, so an unchanged 1 shows that the lost
    // focus was ignored.
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
    engine::AppFocus::set(true);
}

// Unlike the campaign match above, this one goes on by itself: the time scale returns to 1 with
// the focus, without a press on resume.
TEST_F(AccessibilityTest, LookingAwayHoldsAMultiplayerMatchUntilThePlayerIsBack) {
    FocusPause::Install();
    MatchOptions options;
    options.MultiPlayerMap = 1;
    options.QuitAtEnd = false;
    // A local of the test, so the match is gone before TearDown() resets the shared settings.
    MatchRunner runner(t.engine, options);
    t.seconds(3.0f);
    ASSERT_EQ(GameManager::Find()->State(), MatchState::Playing);
    engine::AppFocus::set(false);
    t.frames(2);
    EXPECT_EQ(t.engine.time().timeScale(), 0.0f);
    engine::AppFocus::set(true);
    t.frames(2);
    EXPECT_EQ(t.engine.time().timeScale(), 1.0f);
}

}  // namespace
