// The shipped popup templates: each on its own canvas above the heads-up display, closed at start,
// every field of its popup set, every button big enough for a thumb and bound to a real method;
// and the win cinematic that flies its ship over the monster before the win popup.
#include <gtest/gtest.h>

#include <string>

#include "ResultsStage.h"
#include "data/GameModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "match/GameManager.h"
#include "match/results/CinematicWinUI.h"

namespace {

// Loads the listed popup templates on the shared stage and checks their wiring by reflection, so a
// template and its component class that drift apart fail here rather than in a match. The
// parameter pairs a template path with a registered component name; that name leads to the
// component on the root, then to its fields as JSON. The button actions are resolved through the
// same registry. A second fixture steps the clock through the win cinematic and follows the ship
// until the win popup opens.
class PopupContentTest : public results_test::ResultsTest,
                         public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(PopupContentTest, IsClosedOnItsOwnCanvasWithEveryFieldAndButtonWired) {
    const auto [path, popupType] = GetParam();
    engine::GameObject& root = load(path);
    auto* canvas = root.getComponent<engine::ui::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_GT(canvas->sortOrder, 0) << "above the heads-up display";
    EXPECT_FALSE(shown(root, "Panel"));
    EXPECT_FALSE(shown(root, "Fade"));

    const engine::ComponentType* type = engine::ComponentRegistry::instance().find(popupType);
    ASSERT_TRUE(type);
    engine::Component* popup = nullptr;
    for (auto& c : root.components())
        if (c->typeName() == popupType) popup = c.get();
    ASSERT_TRUE(popup);
    // Writing the fields out as JSON lets one loop cover popups of different classes: a reference
    // that was not set shows up as null, and a list must have entries that are not null
    // themselves.
    const engine::Json fields = type->writeFields(*popup, engine::WriteContext{&root});
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        SCOPED_TRACE(it.key());
        EXPECT_FALSE(it.value().is_null());
        if (it.value().is_array()) {
            EXPECT_FALSE(it.value().empty());
            for (const auto& entry : it.value()) EXPECT_FALSE(entry.is_null());
        }
    }

    int buttons = 0;
    // The panel is closed at this point, so the search has to include inactive objects or it would
    // miss the buttons under it.
    for (auto* button : root.getComponentsInChildren<engine::ui::Button>(true)) {
        ++buttons;
        const std::string& name = button->gameObject().name();
        SCOPED_TRACE(name);
        auto* rect = button->gameObject().getComponent<engine::ui::RectTransform>();
        ASSERT_TRUE(rect);
        EXPECT_GE(rect->sizeDelta.x, 150.0f);
        EXPECT_GE(rect->sizeDelta.y, 150.0f);
        ASSERT_FALSE(button->onClick.empty());
        for (const engine::ActionRef& action : button->onClick) {
            ASSERT_TRUE(action.target);
            const engine::ComponentType* target =
                engine::ComponentRegistry::instance().find(action.component);
            ASSERT_TRUE(target) << action.component;
            EXPECT_TRUE(target->hasMethod(action.method)) << action.component << "." << action.method;
            // A registered type with the right method is not enough: the target object itself must
            // carry that component, or the click has nothing to call.
            bool carried = false;
            for (auto& c : action.target->components())
                carried = carried || c->typeName() == action.component;
            EXPECT_TRUE(carried) << action.target->name() << " has no " << action.component;
        }
    }
    // Without this count a template with no buttons would pass, because the loop above would check
    // nothing.
    EXPECT_GE(buttons, 1);
}

INSTANTIATE_TEST_SUITE_P(Popups, PopupContentTest,
                         ::testing::Values(std::pair{"UI/PopupMission", "PopupMission"},
                                           std::pair{"UI/PopupPause", "PopupPause"},
                                           std::pair{"UI/PopupRevive", "PopupRevive"},
                                           std::pair{"UI/PopupWin", "PopupWin"},
                                           std::pair{"UI/PopupLose", "PopupLose"}));

class CinematicWinTest : public results_test::ResultsTest {};

TEST_F(CinematicWinTest, TheShipPassesOverTheMonsterThenTheWinPopupOpens) {
    GameSave::SetCurrentLevel(2);
    GameModels::GetGameData().MaxLevel = 2;
    dino->transform().setPosition(glm::vec3(10.0f, 0.0f, 50.0f));
    GameManager::Instance().Dino = dino.get();  // no levels here: the driver only logs why it starts nothing
    engine::GameObject& cinematic = load("UI/CinematicWin");
    engine::GameObject& win = load("UI/PopupWin");
    engine::Transform& ship = find(cinematic, "SpaceShip")->transform();
    EXPECT_FALSE(ship.gameObject().activeSelf());

    CinematicWinUI::Instance().Action();
    EXPECT_TRUE(ship.gameObject().activeSelf());
    EXPECT_FLOAT_EQ(ship.position().x, 10.0f);
    EXPECT_FLOAT_EQ(ship.position().z, 30.0f) << "20 behind the monster";
    t->seconds(1.5f);
    EXPECT_GT(ship.position().z, 30.0f);
    EXPECT_LT(ship.position().z, 50.0f);
    // 3.05 s have now run. The ship covers 20 units in 3 s, so at an even pace it is near 50.33
    // here, which is why the tolerance is 0.6 and not zero.
    t->seconds(1.55f);
    EXPECT_NEAR(ship.position().z, 50.0f, 0.6f) << "over the monster after 3 s";
    EXPECT_FALSE(shown(win, "Panel"));
    t->seconds(1.5f);
    // After 4.55 s the ship has stopped 10 units past the monster, and the popup that was still
    // closed over the monster is open.
    EXPECT_FLOAT_EQ(ship.position().z, 60.0f);
    EXPECT_TRUE(shown(win, "Panel"));
    EXPECT_EQ(text(win, "Panel/Title"), "关卡 2 完成");
}

}  // namespace
