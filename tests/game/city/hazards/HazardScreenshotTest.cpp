// The hazards drawn offscreen in their real levels: a bomb's warning and its blast (level 16), the
// drills rising, an aircraft falling and a robot (level 36). Each picture must differ from the same
// view a moment earlier, so the hazard shows; set CHOMP_SCREENSHOT_DIR to keep them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "OffscreenGl.h"
#include "StoreReset.h"
#include "TestEngine.h"
#include "autoplay/AutoPlayer.h"
#include "autoplay/MatchRunner.h"
#include "city/hazards/Item_AtomBomb_Warning.h"
#include "city/hazards/Item_Drill.h"
#include "city/hazards/LevelSpawnAtomBomb.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "city/hazards/PlaneController.h"
#include "city/hazards/RobotController.h"
#include "core/PoolUtils.h"
#include "data/VumSave.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/platform/Image.h"
#include "engine/platform/Window.h"
#include "engine/render/Renderer.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiRenderer.h"
#include "match/GameManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "play/PoolConstants.h"

namespace {

// A level played by the bot offscreen, its monster kept alive so the hazards can be staged.
class HazardScene {
public:
    explicit HazardScene(int level) {
        std::string whyNot;
        window = testing_support::makeOffscreenWindow(whyNot, 270, 480, 4);
        if (!window) {
            ADD_FAILURE() << "no GL context: " << whyNot;
            return;
        }
        t = std::make_unique<testing_support::TestEngine>(CHOMP_CONTENT_DIR, 5);
        t->engine.addModule(std::make_unique<engine::Renderer>(window));
        engine::ui::UiRenderer::install(t->engine);
        MatchOptions options;
        options.Level = level;
        options.Autoplay = true;
        options.QuitAtEnd = false;
        runner = std::make_unique<MatchRunner>(t->engine, options);
        t->frames(90);
        dino().ItemImmortal(1000.0f);
    }
    ~HazardScene() {
        runner.reset();
        t.reset();
        engine::Screen::set(540, 960);
    }
    bool ok() const { return t != nullptr; }
    DinoController& dino() { return *GameManager::Instance().Dino; }
    engine::Image snap(const std::string& name) {
        engine::Image image =
            engine::Image::readFramebuffer(engine::Screen::width(), engine::Screen::height());
        if (const char* dir = std::getenv("CHOMP_SCREENSHOT_DIR"))
            image.writePng(std::string(dir) + "/" + name + ".png");
        return image;
    }

    testing_support::StoreReset store{VumSave::Unload};
    std::shared_ptr<engine::Window> window;
    std::unique_ptr<testing_support::TestEngine> t;
    std::unique_ptr<MatchRunner> runner;
};

// Share of the pixels that changed between two pictures.
float changed(const engine::Image& a, const engine::Image& b) {
    if (a.width() != b.width() || a.height() != b.height() || a.width() == 0) return 0.0f;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (glm::length(glm::vec4(a.pixel(x, y)) - glm::vec4(b.pixel(x, y))) > 40.0f) ++n;
    return static_cast<float>(n) / static_cast<float>(a.width() * a.height());
}

TEST(HazardScreenshotTest, ABombWarningAndItsBlast) {
    HazardScene s(16);
    if (!s.ok()) return;
    LevelSpawnAtomBomb::Instance().Stop();
    s.t->frames(2);
    const engine::Image before = s.snap("hazard_before_bomb");
    const glm::vec3 at = s.dino().transform().position() + glm::vec3(3.0f, 0.1f, 4.0f);
    auto* warning = Tavrik::PoolUtils::Spawn<Item_AtomBomb_Warning>(PoolConstants::AtomBombWarning, at,
                                                                    glm::quat(1, 0, 0, 0));
    ASSERT_NE(warning, nullptr);
    warning->Show(7.0f);
    // Lit (an even number of 0.3 s blinks), the bomb high above it.
    s.t->seconds(1.35f);
    EXPECT_GT(changed(before, s.snap("hazard_bomb_warning")), 0.01f);
    s.t->seconds(1.1f);
    EXPECT_GT(changed(before, s.snap("hazard_bomb_blast")), 0.03f);
}

TEST(HazardScreenshotTest, DrillsRiseAnAircraftFallsAndARobotStands) {
    HazardScene s(36);
    if (!s.ok()) return;
    LevelSpawnDrill& drills = LevelSpawnDrill::Instance();
    drills.Stop();
    // The drills come up round the monster.
    drills.MaxSpawn = 1;
    drills.TimeSpawn = 0.1f;
    drills.StartSpawn();
    s.t->seconds(2.9f);
    s.snap("hazard_drills_rising");
    // An aircraft hit right in front of the camera.
    PlaneController* plane = s.t->scene().findObjectOfType<PlaneController>();
    ASSERT_NE(plane, nullptr);
    const glm::vec3 ahead = s.dino().transform().position() + glm::vec3(4.0f, 7.0f, 10.0f);
    plane->Fly({ahead, ahead + glm::vec3(-10.0f, 0.0f, 0.0f)});
    s.t->frames(1);
    const engine::Image flying = s.snap("hazard_plane_flying");
    plane->Death();
    s.t->seconds(0.6f);
    EXPECT_GT(changed(flying, s.snap("hazard_plane_falling")), 0.01f);
    // A robot a little ahead of the monster, facing it, once the level's tooltip has gone.
    s.t->seconds(2.0f);
    RobotController* robot = s.t->scene().findObjectOfType<RobotController>();
    ASSERT_NE(robot, nullptr);
    robot->stopAllRoutines();
    s.t->frames(1);
    const engine::Image empty = s.snap("hazard_before_robot");
    robot->transform().setPosition(s.dino().transform().position() + glm::vec3(-5.0f, 0.0f, 7.0f));
    s.t->frames(2);
    EXPECT_GT(changed(empty, s.snap("hazard_robot")), 0.01f);
}

// A grown monster standing still over a drill attack: the warning circles, grown with its body, show
// round its feet (the picture with them lit differs from the one between two blinks).
TEST(HazardScreenshotTest, AGrownMonsterSeesTheDrillWarningsRoundItsFeet) {
    HazardScene s(36);
    if (!s.ok()) return;
    s.dino().gameObject().getComponent<AutoPlayer>()->setEnabled(false);
    s.dino().DinoProfile->NextLevel(9);  // level 10, scale 2.8
    Item_Drill* drill = nullptr;
    for (int frame = 0; frame < 12 * 60 && !drill; ++frame) {
        s.t->frames(1);
        for (Item_Drill* d : s.t->scene().findObjectsOfType<Item_Drill>())
            if (d->IsWarning()) drill = d;
    }
    ASSERT_NE(drill, nullptr) << "no drill attack came";
    s.t->frames(2);
    const bool lit = drill->CircleWarning->activeSelf();
    const engine::Image first = s.snap(lit ? "hazard_drill_warning_grown" : "hazard_drill_between_blinks");
    s.t->seconds(Item_Drill::BlinkSeconds);
    const engine::Image second = s.snap(lit ? "hazard_drill_between_blinks" : "hazard_drill_warning_grown");
    EXPECT_GT(changed(first, second), 0.01f);
}

}  // namespace
