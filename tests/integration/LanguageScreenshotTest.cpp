// The menu, the quests, a locked monster in the lab, the deploy popup, the settings, a match's
// mission popup and HUD and the win popup, drawn at 540x960 in English and in 中文: every label up
// on screen reads in that one language. The pictures are kept as <language>_<screen>.png in
// CHOMP_SCREENSHOT_DIR when it is set.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "TestEngine.h"
#include "autoplay/MatchRunner.h"
#include "data/QuestModels.h"
#include "data/TimerUtils.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/services/RecordingShareService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"
#include "engine/text/Utf8.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiTesting.h"
#include "match/GameManager.h"

namespace {

bool isHan(char32_t c) {
    return (c >= 0x3000 && c <= 0x303f) || (c >= 0x4e00 && c <= 0x9fff) || c >= 0xff00;
}
bool isLatin(char32_t c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The labels up on screen that mix in the other language's script. Names (the player's, the
// rivals') are the player's own and the language names of the settings row read in their own
// script, so those are left out.
std::vector<std::string> mixed(engine::Scene& scene, const std::string& language) {
    std::vector<std::string> out;
    for (engine::ui::Text* label : scene.findObjectsOfType<engine::ui::Text>()) {
        if (!label->gameObject().activeInHierarchy() || label->drawColor().a <= 0.0f) continue;
        const std::string& text = label->text();
        if (text == "Player" || text.find("ENGLISH") != std::string::npos) continue;
        for (char32_t c : engine::utf8::decode(text)) {
            if (language == "en" ? isHan(c) : isLatin(c)) {
                out.push_back(label->gameObject().name() + ": " + text);
                break;
            }
        }
    }
    return out;
}

class LanguageScreenshotTest : public testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        engine::Log::setQuiet(true);
        engine::Prefs::install(std::make_shared<engine::KeyValueStore>(store.str() + "/prefs.db"));
        VumSave::Unload();
        TimerUtils::SetLocalNow(2026, 12, 24, 10);
        std::string error;
        ASSERT_TRUE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", GetParam(), error)) << error;
        window = testing_support::makeOffscreenWindow(whyNot, 540, 960, 4);
    }
    void TearDown() override {
        std::string error;
        engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", "default", error);
        TimerUtils::SetClock({});
        VumSave::Unload();
        engine::Prefs::install(nullptr);
        engine::Screen::set(540, 960);
        engine::Log::setQuiet(false);
    }
    void snap(testing_support::TestEngine& t, const std::string& screen) {
        t.frames(30);  // popups scale in on real time
        engine::Image image =
            engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            image.writePng(std::string(dir) + "/" + GetParam() + "_" + screen + ".png");
        EXPECT_EQ(mixed(t.scene(), GetParam()), std::vector<std::string>{}) << screen;
    }
    void press(testing_support::TestEngine& t, const char* button) {
        EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
    }
    testing_support::TempDir store;
    std::string whyNot;
    std::shared_ptr<engine::Window> window;
};

TEST_P(LanguageScreenshotTest, TheMenuQuestsAndSettingsReadInOneLanguage) {
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
    t.engine.addModule(std::make_unique<engine::Renderer>(window));
    engine::ui::UiRenderer::install(t.engine);
    t.engine.setService<engine::ShareService>(std::make_shared<engine::RecordingShareService>());
    t.engine.loadScene("Splash");
    t.seconds(2.6f);
    engine::Prefs::setInt("hand_tutorial_play", 1);
    QuestModels::UpdateQuestValue(0, 130);
    t.engine.loadScene("MenuScene");
    t.seconds(1.2f);
    snap(t, "menu");
    press(t, "ButtonQuest");
    snap(t, "quests");
    press(t, "ButtonQuestClose");
    press(t, "ButtonBrontak");
    for (int i = 0; i < 5; ++i) press(t, "ButtonNext");
    snap(t, "lab_locked");
    for (int i = 0; i < 5; ++i) press(t, "ButtonPrev");
    press(t, "ButtonUpgradeClose");
    press(t, "ButtonDeploy");
    snap(t, "deploy");
    press(t, "ButtonDeployClose");
    press(t, "ButtonSetting");
    snap(t, "settings");
}

TEST_P(LanguageScreenshotTest, TheMissionTheHudAndTheWinPopupReadInOneLanguage) {
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    testing_support::TestEngine t(CHOMP_CONTENT_DIR, 5);
    t.engine.addModule(std::make_unique<engine::Renderer>(window));
    engine::ui::UiRenderer::install(t.engine);
    MatchOptions options;
    options.Level = 1;
    options.Autoplay = false;
    options.QuitAtEnd = false;
    MatchRunner runner(t.engine, options);
    t.frames(60);
    snap(t, "mission");
    press(t, "ButtonPlay");
    t.seconds(4.0f);
    snap(t, "hud");
    GameManager* game = t.scene().findObjectOfType<GameManager>();
    ASSERT_NE(game, nullptr);
    game->Win();
    t.seconds(4.0f);
    snap(t, "win");
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageScreenshotTest, testing::Values("en", "zh"));

}  // namespace
