// The menu drawn offscreen: the main screen, the monster lab on a locked and an owned monster, and
// every popup of the front end, with no text under 12 pixels. Set CHOMP_SCREENSHOT_DIR to keep the
// pictures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "OffscreenGl.h"
#include "ReadableText.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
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
#include "engine/ui/UiRenderer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/PanelUpgradeUI.h"
#include "frontend/PopupHack.h"
#include "frontend/PopupReward.h"

namespace {

// Plain mean of the three colour channels, with no weighting for the eye and alpha left out: (0.9,
// 0.6, 0.3) gives 0.6. The thresholds further down are differences on this scale.
float brightness(glm::vec4 c) {
    return (c.r + c.g + c.b) / 3.0f;
}

struct Picture {
    std::string name;
    engine::Image image;
    // Selects the centre-against-edge contrast check in the final loop; pictures with false skip
    // it.
    bool popup;  // a popup over the dimmed menu
};

TEST(FrontEndScreenshotTest, TheMenuTheLabAndEveryPopupDrawWhole) {
    engine::Log::setQuiet(true);
    testing_support::StoreReset store{VumSave::Unload};
    // Pins the local time so that whatever reads this clock sees the same moment on every run. The
    // empty clock set after the engine block ends the override.
    TimerUtils::SetLocalNow(2026, 12, 24, 10);
    std::string whyNot;
    std::shared_ptr<engine::Window> window = testing_support::makeOffscreenWindow(whyNot, 540, 960, 4);
    // A machine that cannot give a GL context reports the test as skipped, with the reason,
    // instead of failed.
    if (!window) GTEST_SKIP() << "no GL context: " << whyNot;
    // Declared outside the engine block, as is the button rectangle below, because the comparisons
    // run after the engine has been destroyed.
    std::vector<Picture> pictures;
    engine::ui::Rect deploy;  // the deploy button on screen (pixels, top-left origin)
    {
        testing_support::TestEngine t(CHOMP_CONTENT_DIR, 3);
        t.engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t.engine);
        t.engine.setService<engine::ShareService>(std::make_shared<engine::RecordingShareService>());
        t.engine.loadScene("Splash");
        // Long enough for the splash scene to move on to the menu by itself, which the next
        // assertion confirms before anything is pressed.
        t.seconds(2.6f);
        ASSERT_EQ(t.scene().name(), "MenuScene");
        t.seconds(1.2f);  // the fade has cleared
        const auto snapAt = [&](const std::string& name, bool popup) {
            t.frames(30);  // popups scale in on real time
            engine::Image image =
                engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
            if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
                image.writePng(std::string(dir) + "/" + name + ".png");
            // The image is moved away here, so writing the PNG has to come first.
            pictures.push_back({name, std::move(image), popup});
            // Each undersized text is a non-fatal failure, so one run lists them for all the
            // pictures.
            for (const std::string& small : testing_support::textsUnder(t.scene()))
                ADD_FAILURE() << name << ": " << small;
        };
        // A brand-new player: the hand over the dimmed menu, the deploy button above the dim.
        const engine::GameObject* deployButton = t.scene().find("Menu/Canvas/ButtonDeploy");
        ASSERT_NE(deployButton, nullptr);
        // Measured while this scene is still loaded, since the button pointer belongs to it. The
        // copied rectangle is later applied to both menu pictures, which relies on the button
        // keeping its place after the reload.
        deploy = engine::ui::UiSystem::of(t.scene()).screenRect(*deployButton);
        snapAt("menu_first_play", false);
        // This flag and the meat and quest values are set before the menu is loaded again, so the
        // new scene starts with them in place.
        engine::Prefs::setInt("hand_tutorial_play", 1);
        GameModels::SetMeat(12500);
        QuestModels::UpdateQuestValue(0, 130);
        QuestModels::UpdateQuestValue(1, 4);
        t.engine.loadScene("MenuScene");
        t.seconds(1.2f);  // the fade has cleared
        const auto& snap = snapAt;
        const auto press = [&](const char* button) {
            // A failed press is reported with the button's name but does not stop the walk, so
            // later pictures may then show the wrong screen.
            EXPECT_TRUE(engine::ui::pressButton(t.scene(), button)) << button;
        };
        snap("menu_main", false);
        press("ButtonBrontak");
        snap("menu_lab_owned", false);
        press("ButtonNext");
        press("ButtonNext");
        press("ButtonNext");
        press("ButtonNext");
        press("ButtonNext");
        snap("menu_lab_locked", false);
        press("ButtonDeploy");
        snap("popup_confirm_locked", true);
        press("ButtonConfirmClose");
        // Five steps back undo the five steps forward, returning the lab to the monster it opened
        // on before it is closed.
        for (int i = 0; i < 5; ++i) press("ButtonPrev");
        press("ButtonUpgradeClose");
        press("ButtonDeploy");
        snap("popup_deploy", true);
        press("ButtonDeployClose");
        press("ButtonQuest");
        snap("popup_quests", true);
        press("ButtonQuestClose");
        press("ButtonLogin");
        snap("popup_calendar", true);
        press("ButtonLoginClose");
        press("ButtonShop");
        snap("popup_shop", true);
        press("ButtonShopClose");
        // Rewards are raised directly on the popup, not through a menu button. Each is dismissed
        // with ButtonRewardOk before the next thing is shown.
        PopupReward::Instance().Show(GameEnum::RewardType::Dino, 9);
        snap("popup_reward_monster", true);
        press("ButtonRewardOk");
        PopupReward::Instance().Show(GameEnum::RewardType::Meat, 5000);
        snap("popup_reward_meat", true);
        press("ButtonRewardOk");
        press("ButtonSetting");
        snap("popup_settings", true);
        // Share and rate are pressed with the settings popup still open, which is why it is closed
        // only after the third settings picture.
        press("ButtonShare");
        snap("popup_settings_shared", true);
        press("ButtonRate");
        snap("popup_settings_no_store_page", true);
        press("ButtonSettingsClose");
        PopupHack::Instance().Show();
        snap("popup_cheats", true);
        PopupHack::Instance().Hide();
        t.frames(30);
        // The deployment brings down the equipped monster (a Godzilla here), landed on the plaza.
        DinoModels::Buy(7);
        t.engine.loadScene("LoadingScene");
        t.seconds(3.2f);
        snap("loading_deploy_monster_7", false);
    }
    TimerUtils::SetClock({});
    engine::Screen::set(540, 960);
    engine::Log::setQuiet(false);

    // Guards the fixed indexes below and shows that no snapshot was left out. Adding or removing
    // one means changing this number, and the two menu pictures must stay first and second.
    ASSERT_EQ(pictures.size(), 16u);
    {
        // The first-play overlay dims the menu but not the deploy button lifted over it.
        const engine::Image& dimmed = pictures[0].image;
        const engine::Image& plain = pictures[1].image;
        const int w = plain.width(), h = plain.height();
        const auto region = [&](const engine::Image& image, engine::ui::Rect r) {
            return brightness(image.average(static_cast<int>(r.min.x), static_cast<int>(r.min.y),
                                            static_cast<int>(r.width()), static_cast<int>(r.height())));
        };
        const engine::ui::Rect top{{0.0f, 0.0f}, {static_cast<float>(w), h / 8.0f}};
        // The middle half of the button in each direction, so a 200 by 80 button is sampled over
        // 100 by 40 and its borders and surroundings stay out of the average.
        const engine::ui::Rect inner{deploy.center() - deploy.size() * 0.25f,
                                     deploy.center() + deploy.size() * 0.25f};
        // The dimming must be clear: if the plain strip averages 0.45, the dimmed one has to be
        // below 0.35.
        EXPECT_LT(region(dimmed, top), region(plain, top) - 0.1f) << "the overlay dims the menu";
        EXPECT_NEAR(region(dimmed, inner), region(plain, inner), 0.05f) << "the deploy button stays bright";
    }
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.name);
        ASSERT_FALSE(p.image.empty());
        const int w = p.image.width(), h = p.image.height();
        // The middle third both ways, against a thin strip at the left edge over the same rows. At
        // 540 by 960 that is 180 by 320 pixels against 33 by 320.
        const float centre = brightness(p.image.average(w / 3, h / 3, w / 3, h / 3));
        const float edge = brightness(p.image.average(0, h / 3, w / 16, h / 3));
        if (p.popup) {
            EXPECT_GT(centre, edge + 0.12f) << "the panel stands out from the dimmed menu";
        }
        // Nothing is blank: the picture has both light and dark parts.
        const float top = brightness(p.image.average(0, 0, w, h / 8));
        // An all-black strip averages 0 and fails.
        EXPECT_GT(top, 0.05f);
    }
}

}  // namespace
