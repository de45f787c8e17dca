// Boot and scene flow on the shipped scenes: splash -> menu -> loading -> game. The content folder is
// the real one, except that "GameScene" is a small stand-in, so a test can watch the loading scene
// hand over without building a match.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "StoreReset.h"
#include "TestEngine.h"
#include "audio/SoundManager.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "data/VumSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "frontend/BrontakUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PanelUpgradeUI.h"
#include "frontend/PopupDeployMode.h"
#include "scenes/FadeOutScene.h"
#include "scenes/LoadingScene.h"
#include "scenes/SplashScene.h"

namespace {

namespace fs = std::filesystem;
using engine::Prefs;

// The real content with the boot scenes linked in and a one-object "GameScene".
class BootContent {
public:
    // Builds a throwaway content folder out of links to the real one, so the shipped files are
    // used without being copied. "Scenes" is skipped in the loop because linking it whole would
    // send the GameScene.json written below into the real content folder.
    BootContent() {
        const fs::path real = CHOMP_CONTENT_DIR;
        for (const auto& entry : fs::directory_iterator(real))
            if (entry.path().filename() != "Scenes")
                fs::create_symlink(entry.path(), dir.path() / entry.path().filename());
        // A real directory of its own, in which the three boot scenes are linked one by one and
        // GameScene.json can be created beside them.
        fs::create_directories(dir.path() / "Scenes");
        for (const char* scene : {"Splash.json", "MenuScene.json", "LoadingScene.json"})
            fs::create_symlink(real / "Scenes" / scene, dir.path() / "Scenes" / scene);
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before an engine can open it.
        std::ofstream(dir.path() / "Scenes" / "GameScene.json")
            << R"({"name": "GameScene", "children": [{"name": "Match"}]})";
    }
    std::string root() const { return dir.str(); }

private:
    // Holds the files that root() points to, so this object has to outlive the engine that reads
    // them.
    testing_support::TempDir dir;
};

// Presses a button during a frame, as a player's tap does (a scene load then waits for the frame's end).
class PressDuringFrame : public engine::Component {
public:
    // Name of the button to press in the next update; while it is empty, updates do nothing.
    std::string button;
    void onUpdate() override {
        if (button.empty()) return;
        EXPECT_TRUE(engine::ui::pressButton(scene(), button)) << button;
        // Clearing the name makes this a single press. The component stays in its scene, so
        // otherwise it would press again on the following frame, and a second "Finger" could not
        // be added without the first one repeating its tap.
        button.clear();
    }
};

// Fixture that starts the program as often as a test wants on one store. Tests leave state in the
// store or in the GameSave statics, call boot() or load a scene, then advance frames or seconds
// and look at the scene that is current.
class SceneFlowTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Mode and back request are statics that outlive a test, so they are set here and again in
        // TearDown. A test that leaves MultiPlayer or Upgrade behind would otherwise steer the
        // next one.
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        GameSave::BackType = GameEnum::BackMenuType::None;
    }
    void TearDown() override {
        GameSave::GameMode = GameEnum::GameMode::Campaign;
        GameSave::BackType = GameEnum::BackMenuType::None;
    }

    // One start of the program: the save document is read again from the store by the splash.
    void boot() {
        // Drops the document held in memory. Without this a second boot() would go on with the
        // cached object and prove nothing about what was stored.
        VumSave::Unload();
        t.engine.loadScene("Splash");
        t.frames(1);
    }
    // An installed game: the first start has run.
    void installed() { boot(); }
    const std::string& sceneName() { return t.scene().name(); }
    // Call this only while LoadingScene is the current scene. ASSERT macros need a function
    // returning void, so a missing driver is recorded with EXPECT and the reference is still
    // formed from the pointer.
    LoadingScene& loading() {
        auto* driver = t.scene().findObjectOfType<LoadingScene>();
        EXPECT_NE(driver, nullptr);
        return *driver;
    }
    // The placeholder keeps a missing text apart from an empty one, since the long sequence is
    // expected to have the title "".
    std::string title() { return loading().TxtTitle ? loading().TxtTitle->text() : "(no title)"; }
    // An unset reference counts as not shown, so it cannot crash a check.
    bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeSelf(); }

    // The order of these three members matters: the engine is built last, from the folder that
    // content has prepared, and is destroyed first, while the folder and the store helper still
    // exist.
    testing_support::StoreReset store{VumSave::Unload};
    BootContent content;
    testing_support::TestEngine t{content.root()};
};

TEST_F(SceneFlowTest, FreshInstallationLeavesTheSplashWithTheFirstRunDefaults) {
    // Starts from 30 so that the 60 expected further down has to come from the splash and not from
    // a rate the engine already had.
    t.engine.time().setTargetFrameRate(30);
    boot();
    const VumConfig& doc = VumSave::Config();
    EXPECT_TRUE(doc.IsFirst);
    EXPECT_TRUE(doc.IsSecond);
    EXPECT_EQ(doc.GameData->MaxLevel, 1);
    // The name is optional: the first run must set it to an empty string, which is different from
    // leaving it unset.
    ASSERT_TRUE(doc.GameData->UserName.has_value());
    EXPECT_EQ(*doc.GameData->UserName, "");
    ASSERT_TRUE(doc.DinoData->Owners.has_value());
    ASSERT_EQ(doc.DinoData->Owners->size(), 1u);
    EXPECT_EQ(doc.DinoData->Owners->front().Id, 0);
    EXPECT_EQ(doc.DinoData->DinoEquipId, 0);
    EXPECT_TRUE(Prefs::hasKey("setting_blood")) << "blood is switched off, not merely never set";
    EXPECT_TRUE(SettingSave::IsBloodOff());
    for (const char* key : {"sound", "music", "vibration"}) EXPECT_EQ(Prefs::getInt(key), 1) << key;
    EXPECT_EQ(GameSave::GetFps(), 60);
    EXPECT_EQ(t.engine.time().targetFrameRate(), 60);
    // -1 matches no monster, so the first loading scene takes its monster for a new one and plays
    // the long sequence.
    EXPECT_EQ(GameSave::GetCurrentBrontak(), -1);

    // Every change reached the store, not just the document in memory.
    VumSave::Unload();
    VumSave::LoadVumConfig();
    EXPECT_TRUE(VumSave::Config().IsFirst);
    EXPECT_TRUE(VumSave::Config().IsSecond);
    EXPECT_TRUE(DinoModels::IsBuy(0));
}

TEST_F(SceneFlowTest, SecondStartChangesNothing) {
    boot();
    // The player has changed settings since the first run.
    GameSave::SaveFps(30);
    SettingSave::BloodOn();
    Prefs::setInt("sound", 0);
    GameSave::SetCurrentBrontakId(4);
    GameModels::SetMeat(250);
    // The whole stored text is compared after the restart, so a change to any member of the
    // document is noticed, not only to those checked by name.
    const std::string before = Prefs::getString(VumSave::Key);

    boot();
    EXPECT_EQ(Prefs::getString(VumSave::Key), before);
    EXPECT_EQ(GameSave::GetFps(), 30);
    EXPECT_EQ(t.engine.time().targetFrameRate(), 30) << "the stored rate, not the default";
    EXPECT_TRUE(SettingSave::IsBloodOn());
    EXPECT_EQ(Prefs::getInt("sound"), 0);
    EXPECT_EQ(GameSave::GetCurrentBrontak(), 4);
}

TEST_F(SceneFlowTest, DocumentFromBeforeTheFrameRateSettingGetsItAtItsNextStart) {
    // IsFirst is present and IsSecond is missing, so the two steps of the defaults are told apart:
    // the frame rate must be filled in while level 12, the name and both owned monsters stay.
    Prefs::setString(VumSave::Key,
                     R"({"GameData":{"UserName":"Rex","Meat":900,"MaxLevel":12},"DinoData":{"DinoEquipId":2,)"
                     R"("Owners":[{"Id":0},{"Id":2}]},"IsFirst":true})");
    GameSave::SetCurrentBrontakId(2);
    boot();
    const VumConfig& doc = VumSave::Config();
    EXPECT_TRUE(doc.IsSecond);
    EXPECT_EQ(GameSave::GetFps(), 60);
    EXPECT_EQ(doc.GameData->MaxLevel, 12) << "the first-run defaults do not run again";
    EXPECT_EQ(*doc.GameData->UserName, "Rex");
    EXPECT_EQ(doc.DinoData->DinoEquipId, 2);
    EXPECT_EQ(doc.DinoData->Owners->size(), 2u);
    EXPECT_EQ(GameSave::GetCurrentBrontak(), 2);
    // The first-run defaults are what create this key, so its absence shows that they were not
    // run.
    EXPECT_FALSE(Prefs::hasKey("setting_blood"));
}

TEST_F(SceneFlowTest, SplashMovesOnToTheMenuAfterTwoAndAHalfSecondsOfGameTime) {
    boot();
    // Five seconds of frames at time scale 0 are twice the wait, yet must count for nothing. After
    // that 2.4 s still falls short of 2.5 s, and 0.2 s more makes 2.6 s and passes it.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(5.0f);
    EXPECT_EQ(sceneName(), "Splash") << "the wait stops while the game is paused";
    t.engine.time().setTimeScale(1.0f);
    t.seconds(2.4f);
    EXPECT_EQ(sceneName(), "Splash");
    t.seconds(0.2f);
    EXPECT_EQ(sceneName(), "MenuScene");
}

TEST_F(SceneFlowTest, SameMonsterTwicePlaysTheLongSequenceThenTheShortOne) {
    installed();
    t.engine.loadScene("LoadingScene");
    t.frames(1);
    // The stored monster is still -1 while monster 0 is equipped, so they differ and the long
    // sequence plays. The loading scene then stores 0, which is why the second visit below finds
    // them equal and plays the short one.
    EXPECT_TRUE(shown(loading().NewDeploy));
    EXPECT_FALSE(shown(loading().OldDeploy));
    EXPECT_EQ(title(), "");
    EXPECT_EQ(GameSave::GetCurrentBrontak(), 0);
    // The two waits bracket the handover: still loading after 4.1 s, in the game by 4.3 s. The
    // short sequence is bracketed the same way between 1.9 s and 2.1 s.
    t.seconds(4.1f);
    EXPECT_EQ(sceneName(), "LoadingScene");
    t.seconds(0.2f);
    EXPECT_EQ(sceneName(), "GameScene");

    t.engine.loadScene("LoadingScene");
    t.frames(1);
    EXPECT_TRUE(shown(loading().OldDeploy));
    EXPECT_FALSE(shown(loading().NewDeploy));
    EXPECT_EQ(title(), "加载中...");
    t.seconds(1.9f);
    EXPECT_EQ(sceneName(), "LoadingScene");
    t.seconds(0.2f);
    EXPECT_EQ(sceneName(), "GameScene");
}

TEST_F(SceneFlowTest, AnotherMonsterBringsBackTheLongSequence) {
    installed();
    // Without this the stored monster would be -1, and the long sequence would play because there
    // was no last match, not because the monster changed.
    GameSave::SetCurrentBrontakId(0);  // monster 0 went into the last match
    DinoModels::Buy(3);                // bought and equipped in the lab since
    t.engine.loadScene("LoadingScene");
    t.frames(1);
    EXPECT_TRUE(shown(loading().NewDeploy));
    EXPECT_EQ(title(), "");
    EXPECT_EQ(GameSave::GetCurrentBrontak(), 3);
    t.seconds(4.3f);
    EXPECT_EQ(sceneName(), "GameScene");
}

// Whichever monster is equipped is the one both deployment sequences bring down.
TEST_F(SceneFlowTest, TheDeploymentBringsTheEquippedMonster) {
    installed();
    for (int id : {0, 7, 12}) {
        DinoModels::Buy(id);
        t.engine.loadScene("LoadingScene");
        t.frames(1);
        // One holder for each of the two sequences; both are filled whichever sequence is going to
        // play.
        ASSERT_EQ(loading().DinoHolders.size(), 2u);
        for (const auto& holder : loading().DinoHolders) {
            ASSERT_TRUE(holder);
            // Exactly one child, so a monster left in the holder beside the equipped one would
            // fail the test too.
            ASSERT_EQ(holder->children().size(), 1u) << id;
            EXPECT_EQ(holder->children()[0]->gameObject().name(), "Dino_" + std::to_string(id));
        }
    }
}

TEST_F(SceneFlowTest, MenuConsumesTheBackRequestOpeningTheLabOnTheEquippedMonsterAndStartsItsMusic) {
    installed();
    DinoModels::Buy(5);
    // Going to 0 and back to 5 makes the final choice come from Equip and not from the purchase,
    // which equips as well.
    DinoModels::Equip(0);
    DinoModels::Equip(5);
    GameSave::BackType = GameEnum::BackMenuType::Upgrade;
    t.engine.loadScene("MenuScene");
    t.frames(1);
    // The request must be used up by the load that acts on it. The second load below sets no new
    // request, so a value left here would open the lab again.
    EXPECT_EQ(GameSave::BackType, GameEnum::BackMenuType::None);
    Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance();
    ASSERT_NE(sound, nullptr) << "the menu carries a sound manager";
    EXPECT_TRUE(sound->IsMusicPlay("mfx_menu"));
    ASSERT_NE(PanelUpgradeUI::Find(), nullptr);
    EXPECT_TRUE(PanelUpgradeUI::Find()->IsPopupShow()) << "the lab opens";
    EXPECT_EQ(BrontakUI::Instance().IndexId(), 5) << "on the equipped monster";

    t.engine.loadScene("MenuScene");
    t.frames(1);
    EXPECT_EQ(GameSave::BackType, GameEnum::BackMenuType::None);
    EXPECT_FALSE(PanelUpgradeUI::Instance().IsPopupShow()) << "the next return opens the main screen";
}

TEST_F(SceneFlowTest, DeployStartsTheCampaignAtTheHighestLevelReached) {
    struct Case {
        int maxLevel;
        int level;
    };
    // 70 is the highest level a document may hold, so the last case shows that deploying there
    // starts 70 itself and does not go past it.
    for (Case c : {Case{2, 2}, Case{7, 7}, Case{70, 70}}) {
        SCOPED_TRACE(c.maxLevel);
        installed();
        // The store is shared by the three cases, so each one sets its own level over what the
        // case before has left.
        VumSave::Config().GameData->MaxLevel = c.maxLevel;
        // SetMeat adds to the balance, so the difference is passed: from 0 it adds 1234, and with
        // 1234 already there it adds 0. Either way the panel has to show 1234.
        GameModels::SetMeat(1234 - VumSave::Config().GameData->Meat);
        // Starts in the other mode, so the Campaign expected at the end can only come from the
        // button.
        GameSave::GameMode = GameEnum::GameMode::MultiPlayer;
        t.engine.loadScene("MenuScene");
        t.frames(1);
        auto* meat = t.scene().findObjectOfType<PanelMeatUI>();
        ASSERT_TRUE(meat && meat->TxtMeat);
        EXPECT_EQ(meat->TxtMeat->text(), "1234");

        t.scene().createObject("Finger").addComponent<PressDuringFrame>().button = "ButtonDeploy";
        t.frames(1);
        ASSERT_TRUE(PopupDeployMode::Instance().PopupBase->IsShow);
        EXPECT_EQ(PopupDeployMode::Instance().TxtCampaignLevel->text(),
                  "当前关卡: " + std::to_string(c.maxLevel));
        t.scene().createObject("Finger").addComponent<PressDuringFrame>().button = "ButtonCampaign";
        t.frames(1);
        EXPECT_EQ(sceneName(), "MenuScene") << "the deploy circle plays first";
        // Long enough for the circle to end, but short enough to stop inside LoadingScene, whose
        // shorter sequence alone takes about two seconds before it moves on to GameScene.
        t.seconds(2.55f);
        EXPECT_EQ(sceneName(), "LoadingScene");
        EXPECT_EQ(GameSave::GameMode, GameEnum::GameMode::Campaign);
        EXPECT_EQ(GameSave::GetCurrentLevel(), c.level);
    }
}

TEST_F(SceneFlowTest, FadeClearsInOneSecondOfGameTimeThenHides) {
    t.engine.loadScene("GameScene");
    auto tmpl = t.engine.resources().loadTemplate("UI/FadeOut");
    ASSERT_TRUE(tmpl);
    engine::GameObject& root = tmpl->instantiate(t.scene());
    auto* fade = root.getComponentInChildren<FadeOutScene>();
    ASSERT_NE(fade, nullptr);
    ASSERT_TRUE(fade->Fade);
    // The reference stays usable after the fade because the cover is deactivated, not destroyed;
    // the last checks read it when it is already hidden.
    engine::ui::Image& cover = *fade->Fade;
    EXPECT_FLOAT_EQ(cover.alpha(), 1.0f);
    EXPECT_TRUE(cover.raycastTarget) << "the cover holds off presses while it is up";

    // Lets the fade begin before the pause. That frame may already have taken a little off the
    // alpha, hence the limit of 0.95 below instead of exactly 1.
    t.frames(1);
    t.engine.time().setTimeScale(0.0f);
    t.seconds(3.0f);
    EXPECT_TRUE(cover.gameObject().activeSelf()) << "paused: neither faded nor hidden";
    EXPECT_GT(cover.alpha(), 0.95f);
    t.engine.time().setTimeScale(1.0f);
    t.seconds(0.5f);
    // The band is wide on purpose: it proves that the cover is partly clear at about half time
    // without fixing the exact frame or curve.
    EXPECT_GT(cover.alpha(), 0.1f);
    EXPECT_LT(cover.alpha(), 0.9f);
    EXPECT_TRUE(cover.gameObject().activeSelf());
    // Brings the unpaused time to 1.05 s, just over the one second the fade lasts.
    t.seconds(0.55f);
    EXPECT_FALSE(cover.gameObject().activeSelf());
    EXPECT_NEAR(cover.alpha(), 0.0f, 1e-4f);
}

}  // namespace

namespace {

// A stored document as the game writes it, and the settings its player chose.
const std::string kStoredDocument =
    R"({"GameData":{"UserName":"Rex","Meat":900,"MaxLevel":12,"CountryCode":"vn","IoTotalPlay":3,)"
    R"("IoTotalWin":1,"IoTotalKill":40},"DinoData":{"DinoEquipId":2,"Owners":[{"Id":0,"UpgradePowerIndex":0,)"
    R"("UpgradeSpeedIndex":0},{"Id":2,"UpgradePowerIndex":3,"UpgradeSpeedIndex":1}]},"LoginRewardData":)"
    R"({"Day":2,"DayOwners":[0,1]},"QuestData":{"Owners":[{"Id":1,"Amount":5,"Index":0}]},"IsFirst":true,)"
    R"("IsSecond":true})";

// Swaps the first occurrence of `from`. A text that does not occur is a failure, because otherwise
// a mistyped case would store the undamaged document and test nothing.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// One damaged member: the start repairs that member only, keeps the rest, keeps the text as it was
// and never runs the first-run defaults over the player's settings.
TEST_F(SceneFlowTest, AWrongOrOutOfRangeMemberIsRepairedAndTheRestOfTheDocumentKept) {
    // `member` must occur in kStoredDocument. `damaged` takes its place in the text put in the
    // store, `repaired` in the text expected there after the start, and `logged` is a part of the
    // error that names the spot.
    struct Case {
        std::string member, damaged, repaired, logged;
    };
    // A wrong type falls back to a default, while a number out of range goes to the nearest limit:
    // level 0 becomes 1 and level 71 becomes 70. 4294967297 is 2^32 + 1, which cut to 32 bits
    // would pass as 1, so the expected 0 shows that it is refused. Monster 5 exists but is not
    // owned, so it cannot stay equipped. In lists only the bad entries go. A damaged IsFirst
    // becomes true, since false would bring the first-run defaults back.
    const Case cases[] = {
        {R"("Meat":900)", R"("Meat":"900")", R"("Meat":0)", "/GameData/Meat"},
        {R"("Meat":900)", R"("Meat":12.0)", R"("Meat":0)", "/GameData/Meat"},
        {R"("Meat":900)", R"("Meat":4294967297)", R"("Meat":0)", "/GameData/Meat"},
        {R"("Meat":900)", R"("Meat":-50)", R"("Meat":0)", "/GameData/Meat was -50"},
        {R"("MaxLevel":12)", R"("MaxLevel":0)", R"("MaxLevel":1)", "/GameData/MaxLevel was 0"},
        {R"("MaxLevel":12)", R"("MaxLevel":71)", R"("MaxLevel":70)", "/GameData/MaxLevel was 71"},
        {R"("MaxLevel":12)", R"("MaxLevel":100000)", R"("MaxLevel":70)", "/GameData/MaxLevel was 100000"},
        {R"("UserName":"Rex")", R"("UserName":5)", R"("UserName":null)", "/GameData/UserName"},
        {R"("DinoEquipId":2)", R"("DinoEquipId":99)", R"("DinoEquipId":0)", "/DinoData/DinoEquipId was 99"},
        {R"("DinoEquipId":2)", R"("DinoEquipId":5)", R"("DinoEquipId":0)", "/DinoData/DinoEquipId was 5"},
        {R"("UpgradeSpeedIndex":1}])", R"("UpgradeSpeedIndex":1},{"Id":2}])", R"("UpgradeSpeedIndex":1}])",
         "and 1 repeating an owned monster"},
        {R"("UpgradeSpeedIndex":1}])", R"("UpgradeSpeedIndex":1},{"Id":-3},{"Id":19}])",
         R"("UpgradeSpeedIndex":1}])", "removed 2 not in the roster"},
        {R"("DayOwners":[0,1])", R"("DayOwners":[0,"1"])", R"("DayOwners":[0])",
         "/LoginRewardData/DayOwners/1"},
        {R"("IsFirst":true)", R"("IsFirst":1)", R"("IsFirst":true)", "/IsFirst"},
        {R"("IsSecond":true})", R"("IsSecond":"yes"})", R"("IsSecond":true})", "/IsSecond"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damaged);
        // Each case gets a store file of its own, so a text kept aside by an earlier case cannot
        // satisfy this one. The file name is the index in the array (0.db for the first), which
        // works because `c` is a reference into `cases`.
        Prefs::install(std::make_shared<engine::KeyValueStore>(store.dir().str() + "/" +
                                                               std::to_string(&c - cases) + ".db"));
        const std::string damaged = replaced(kStoredDocument, c.member, c.damaged);
        Prefs::setString(VumSave::Key, damaged);
        // These settings are the opposite of the first-run defaults, so the checks after the start
        // would catch the defaults being applied again.
        for (const char* key : {"sound", "music", "vibration"}) Prefs::setInt(key, 0);
        SettingSave::BloodOn();
        GameSave::SaveFps(30);
        GameSave::SetCurrentBrontakId(2);
        // Has to exist before boot(), as the repair is logged while the splash loads the document.
        engine::LogCapture log;
        boot();
        // A comparison of the whole text: it holds only while kStoredDocument has the member order
        // and spacing in which the game writes, so a new saved member has to be added there as
        // well.
        EXPECT_EQ(Prefs::getString(VumSave::Key), replaced(kStoredDocument, c.member, c.repaired))
            << "the repaired document is what is played and saved";
        EXPECT_TRUE(log.hasError(c.logged)) << log.errors();
        EXPECT_EQ(Prefs::getString(VumSave::UnreadableKey), damaged) << "the text as it was is kept";
        for (const char* key : {"sound", "music", "vibration"}) EXPECT_EQ(Prefs::getInt(key), 0) << key;
        EXPECT_TRUE(SettingSave::IsBloodOn());
        EXPECT_EQ(GameSave::GetFps(), 30);
        EXPECT_EQ(GameSave::GetCurrentBrontak(), 2);
    }
}

// Deep nesting would exhaust the stack of the reader: it is refused, kept aside, and the game starts.
TEST_F(SceneFlowTest, ADeeplyNestedDocumentIsKeptAsideAndTheGameStarts) {
    // The brackets are balanced, so the text is well-formed JSON and its depth of 100000 is the
    // only reason to refuse it.
    const std::string nested = R"({"GameData":)" + std::string(100000, '[') + std::string(100000, ']') + "}";
    Prefs::setString(VumSave::Key, nested);
    Prefs::setInt("sound", 0);
    engine::LogCapture log;
    boot();
    EXPECT_TRUE(log.hasError("nested deeper")) << log.errors();
    EXPECT_EQ(Prefs::getString(VumSave::UnreadableKey), nested);
    const VumConfig& doc = VumSave::Config();
    // The document used instead must be playable without the first-run defaults, which do not run
    // here: level 1 is reached and monster 0 is owned.
    EXPECT_EQ(doc.GameData->MaxLevel, 1);
    EXPECT_TRUE(DinoModels::IsBuy(0));
    EXPECT_EQ(Prefs::getInt("sound"), 0) << "a document existed: no first-run defaults over its settings";
}

// One logical change of the save is one commit: a kill can land before or after it, never inside.
TEST_F(SceneFlowTest, TheFirstRunDefaultsAreOneCommit) {
    // The splash also starts the platform services, which keep their own keys: the defaults are
    // measured alone, on a document that has not had them yet, with the splash's sound manager.
    boot();
    // With both flags cleared ApplyDefaults has both of its steps to do, as on a new installation.
    VumSave::Config().IsFirst = false;
    VumSave::Config().IsSecond = false;
    // Read right before the call, so the commits made by boot() are not counted. The defaults
    // touch several settings and the document, and still only one commit may be added.
    const int64_t before = Prefs::store()->commits();
    SplashScene::ApplyDefaults();
    EXPECT_EQ(Prefs::store()->commits(), before + 1);
    EXPECT_TRUE(VumSave::Config().IsFirst);
    EXPECT_EQ(Prefs::getInt("sound"), 1);
}

// A store whose writes all fail still plays what it reports.
TEST_F(SceneFlowTest, AReadOnlyStorePlaysAndReportsTheSameLevel) {
    boot();
    // Takes the writable store out of use before the same file is opened again for reading only.
    // The boot() above has already put a complete document in it.
    Prefs::install(nullptr);
    Prefs::install(
        std::make_shared<engine::KeyValueStore>(store.path(), engine::KeyValueStore::Mode::QueryOnly));
    engine::LogCapture log;
    boot();
    // These writes fail, and the getters below must still return the new values, so that what the
    // player sees agrees with what is being played.
    GameSave::SetCurrentLevel(2);
    GameModels::SetMeat(100);
    EXPECT_TRUE(log.hasError("failed"));
    EXPECT_EQ(GameSave::GetCurrentLevel(), 2);
    EXPECT_EQ(GameModels::GetGameData().Meat, 100);
}

}  // namespace
