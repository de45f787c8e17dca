// Broken content, run by the game itself: whichever way the match is reached (headless, the window
// straight into a level or a multiplayer match, the boot through the loading scene), the program
// ends with exit code 1 and one error line naming the file and the place. Each case copies the
// shipped content (links, but for the files it breaks) and runs build/app/chompcity on it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Command.h"
#include "MatchFixture.h"
#include "TestEngine.h"
#include "data/GameSave.h"
#include "engine/core/ContentError.h"
#include "engine/services/ScriptedAdService.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/UiTesting.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// The shipped content with some files replaced: every folder on the way to a replaced file is a real
// folder of links, everything else links to the shipped content.
class ContentCopy {
public:
    ContentCopy() {
        for (const auto& entry : fs::directory_iterator(real_))
            link(entry.path(), dir_.path() / entry.path().filename());
    }
    static Json shipped(const std::string& file) { return Json::parse(std::ifstream(real_ / file)); }
    void write(const std::string& file, const std::string& text) {
        fs::path at = dir_.path();
        const fs::path rel = fs::path(file).parent_path();
        for (const auto& part : rel) {
            at /= part;
            if (!fs::is_symlink(at)) continue;
            const fs::path target = fs::read_symlink(at);
            fs::remove(at);
            fs::create_directory(at);
            for (const auto& entry : fs::directory_iterator(target))
                link(entry.path(), at / entry.path().filename());
        }
        fs::remove(dir_.path() / file);
        std::ofstream(dir_.path() / file) << text;
    }
    void write(const std::string& file, const Json& json) { write(file, json.dump(1)); }
    std::string root() const { return dir_.str(); }

private:
    static void link(const fs::path& from, const fs::path& to) {
        if (fs::is_directory(from))
            fs::create_directory_symlink(from, to);
        else
            fs::create_symlink(from, to);
    }
    static inline const fs::path real_ = CHOMP_CONTENT_DIR;
    testing_support::TempDir dir_;
};

// The first component of this type in the tree, or null.
Json* componentOf(Json& node, const std::string& type) {
    if (auto it = node.find("components"); it != node.end())
        for (Json& c : *it)
            if (c.value("type", "") == type) return &c;
    if (auto it = node.find("children"); it != node.end())
        for (Json& child : *it)
            if (Json* found = componentOf(child, type)) return found;
    return nullptr;
}

struct GameRun {
    int code = -1;
    std::string out, err;
    // The lines of the error log ("error: " on stderr).
    std::vector<std::string> errorLines() const {
        std::vector<std::string> lines;
        std::istringstream in(err);
        for (std::string line; std::getline(in, line);)
            if (line.rfind("error: ", 0) == 0) lines.push_back(line);
        return lines;
    }
};

// The game on this content with a fresh data folder; a current level above 0 is stored first, as the
// deploy popup stores it.
GameRun runGame(const ContentCopy& content, const std::string& args, int currentLevel = 0) {
    testing_support::TempDir data;
    if (currentLevel > 0)
        engine::KeyValueStore(data.str() + "/chompcity.db").setInt("current_level", currentLevel);
    const std::string errFile = data.str() + "/stderr.txt";
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + std::string(CHOMP_APP) +
                            " --content-dir " + content.root() + " --data-dir " + data.str() +
                            " --seed 1 --no-ads " + args + " 2> " + errFile;
    const testing_support::CommandResult result = testing_support::runCommand(cmd);
    GameRun run{result.code, result.output, ""};
    std::ifstream in(errFile);
    run.err.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return run;
}

// Ways of breaking the content; each names the file and the place the error line must name.
struct Breakage {
    std::string what;
    std::function<void(ContentCopy&)> apply;
    std::string file, place;
};

// Level 1 asks for a crowd of a million.
Breakage hugeCrowd(const std::string& level) {
    return {"a crowd of a million in " + level,
            [level](ContentCopy& c) {
                Json json = ContentCopy::shipped("Levels/" + level + ".json");
                (*componentOf(json, "LevelSpawnEnemy"))["MaxEnemy"] = 1000000;
                c.write("Levels/" + level + ".json", json);
            },
            "Levels/" + level + ".json", "/components/LevelSpawnEnemy/MaxEnemy"};
}

// The match's effect pool makes a hundred million hud texts ahead.
Breakage hugePool() {
    return {"a pool preloading 1e8",
            [](ContentCopy& c) {
                Json scene = ContentCopy::shipped("Scenes/GameScene.json");
                (*componentOf(scene, "SpawnPool"))["Items"][0]["Preload"] = 100000000;
                c.write("Scenes/GameScene.json", scene);
            },
            "Scenes/GameScene.json", "/components/0/Items/0/Preload"};
}

// A pooled effect whose field holds a word for a number: the template reads, its instances cannot
// be made, and the pool meets it while the game scene is built.
Breakage badPooledEffect() {
    return {"a pooled effect with a word for a number",
            [](ContentCopy& c) {
                Json text = ContentCopy::shipped("Effects/HudText.json");
                (*componentOf(text, "Canvas"))["WorldUnitsPerUnit"] = "small";
                c.write("Effects/HudText.json", text);
            },
            "Effects/HudText.json", "/components/1/WorldUnitsPerUnit"};
}

// A template a level builds (or flies) with its first component broken: an unknown field, an unknown
// type, or a word for a number, which only making the object meets.
Breakage brokenTemplate(const std::string& file, const std::string& how) {
    return {file + " with " + how,
            [file, how](ContentCopy& c) {
                Json json = ContentCopy::shipped(file);
                Json& first = json["components"][0];
                if (how == "an unknown field")
                    first["NoSuchField"] = 1;
                else if (how == "an unknown type")
                    first["type"] = "NoSuchType";
                else
                    (*componentOf(json, "PlaneController"))["Count"] = "three";
                c.write(file, json);
            },
            file,
            how == "an unknown field"  ? "/components/0/NoSuchField"
            : how == "an unknown type" ? "/components/0/type"
                                       : "/Count"};
}

void expectOneErrorLine(const GameRun& run, const Breakage& b) {
    EXPECT_EQ(run.code, 1) << run.err;
    const std::vector<std::string> lines = run.errorLines();
    ASSERT_EQ(lines.size(), 1u) << run.err;
    EXPECT_NE(lines[0].find(b.file + ": "), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(b.place), std::string::npos) << lines[0];
}

TEST(BrokenContentTest, EveryWayIntoTheMatchEndsWithOneErrorLineAndExitCode1) {
    struct Case {
        Breakage broken;
        std::string args;
    };
    const Case cases[] = {
        {hugeCrowd("Level_1"), "--headless --level 1"},
        {hugePool(), "--headless --level 1"},
        {badPooledEffect(), "--headless --level 1"},
        {hugeCrowd("Level_io_1"), "--headless --multiplayer --map 1"},
        {hugeCrowd("Level_1"), "--level 1 --frames 600"},
        {badPooledEffect(), "--multiplayer --map 1 --frames 600"},
        {hugePool(), "--multiplayer --frames 600"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.broken.what + " with " + c.args);
        ContentCopy content;
        c.broken.apply(content);
        const GameRun run = runGame(content, c.args);
        if (run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.err;
        expectOneErrorLine(run, c.broken);
    }
}

// The broken template's line is the first and only one: nothing half-built from it logs faults of its
// own first, and the aircraft are made at load, not when the first one takes off mid-match.
TEST(BrokenContentTest, ABrokenTemplateOfALevelIsItsOnlyErrorLine) {
    for (const Breakage& broken : {brokenTemplate("City/House_Small_Red.json", "an unknown field"),
                                   brokenTemplate("City/Car_Red.json", "an unknown type"),
                                   brokenTemplate("Hazards/Plane_Jet.json", "an unknown field"),
                                   brokenTemplate("Hazards/Plane_Bomber.json", "a word for a number")}) {
        SCOPED_TRACE(broken.what);
        ContentCopy content;
        broken.apply(content);
        expectOneErrorLine(runGame(content, "--headless --level 23"), broken);
    }
}

// The boot, the way a player goes: the splash, then the menu scene, which here is the loading scene's
// content (a headless program cannot tap the deploy button), and its deployment into the game scene.
TEST(BrokenContentTest, TheBootThroughTheLoadingSceneEndsWithOneErrorLineAndExitCode1) {
    for (const Breakage& broken : {hugePool(), hugeCrowd("Level_1"), badPooledEffect()}) {
        SCOPED_TRACE(broken.what);
        ContentCopy content;
        broken.apply(content);
        content.write("Scenes/MenuScene.json", ContentCopy::shipped("Scenes/LoadingScene.json"));
        const GameRun run = runGame(content, "--frames 1200", 1);
        if (run.err.find("cannot open a window") != std::string::npos) GTEST_SKIP() << run.err;
        expectOneErrorLine(run, broken);
    }
}

// The menu's deploy button, the loading scene and the game scene, pressed as a player does: the
// bad content leaves the frame as a ContentError (the program reports it as above) and the broken
// match is never played.
class MenuDeployTest : public MatchFixture {
protected:
    bool press(testing_support::TestEngine& t, const std::string& button) {
        bool pressed = false;
        for (int i = 0; i < 3 && !pressed; ++i) {
            pressed = engine::ui::pressButton(t.scene(), button);
            t.frames(1);
        }
        return pressed;
    }
};

TEST_F(MenuDeployTest, BadContentMetOnTheWayFromTheMenuEndsTheProgram) {
    for (const Breakage& broken : {hugePool(), hugeCrowd("Level_1"), badPooledEffect()}) {
        SCOPED_TRACE(broken.what);
        ContentCopy content;
        broken.apply(content);
        testing_support::TestEngine t(content.root());
        engine::AdService::install(t.engine, std::make_shared<engine::ScriptedAdService>());
        engine::Prefs::setInt("hand_tutorial_play", 1);
        t.engine.loadScene("Splash");
        t.seconds(2.6f);
        ASSERT_EQ(t.scene().name(), "MenuScene");
        t.frames(2);
        ASSERT_TRUE(press(t, "ButtonDeploy"));
        ASSERT_TRUE(press(t, "ButtonCampaign"));
        std::string error;
        std::string scene;
        for (int f = 0; f < 10 * 60 && error.empty(); ++f) {
            try {
                t.frames(1);
            } catch (const engine::ContentError& e) {
                error = e.what();
                scene = t.scene().name();
            }
        }
        ASSERT_FALSE(error.empty()) << "the match was played";
        EXPECT_NE(error.find(broken.file + ": "), std::string::npos) << error;
        EXPECT_NE(error.find(broken.place), std::string::npos) << error;
        EXPECT_EQ(scene,
                  broken.file == "Scenes/GameScene.json" && broken.place.find("Preload") != std::string::npos
                      ? "LoadingScene"
                      : "GameScene")
            << "a pool too big is refused before the deployment plays";
        VumSave::Unload();
    }
}

}  // namespace
