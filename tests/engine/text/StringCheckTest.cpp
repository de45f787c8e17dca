/*
 * Builds a throwaway game folder on disk, runs engine::checkStrings over it and looks at the
 * problem lines that come back. SetUp writes a folder where tables, content and source agree; the
 * tests after the first then overwrite or add one file, so what is reported comes from that
 * change. Problems are matched by fragments of their text, so rewording the checker's messages
 * breaks these tests.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/text/StringCheck.h"

namespace fs = std::filesystem;

namespace {

// A small game: two tables, one content template and one source file naming keys.
class StringCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run side by side out of each other's folder;
        // remove_all clears leftovers of an earlier run with the same id.
        root = fs::temp_directory_path() / ("stringcheck_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "content/Strings");
        fs::create_directories(root / "content/UI");
        fs::create_directories(root / "game");
        write("content/Strings/default.json", R"({"ui.ok": "好", "win.title": "关卡 {level} 完成"})");
        write("content/Strings/en.json",
              R"({"@plural": "one-other", "ui.ok": "OK", "win.title": "LEVEL {level}"})");
        write("content/UI/Popup.json",
              R"({"children": [{"components": [{"type": "Text", "Key": "ui.ok"}]}]})");
        write("game/PopupWin.cpp", "void show() { label->setKey(\"win.title\", {{\"level\", 1}}); }\n");
    }
    void TearDown() override { fs::remove_all(root); }
    // The temporary stream closes at the end of the statement, so the text is written out before
    // check() reads it. An existing file is replaced whole, and its folder must exist already: a
    // stream creates none.
    void write(const std::string& path, const std::string& text) { std::ofstream(root / path) << text; }
    std::vector<std::string> check() {
        engine::StringCheckInput in;
        in.tablesDir = (root / "content/Strings").string();
        in.languages = {"default", "en"};
        in.contentDirs = {(root / "content").string()};
        in.sourceDirs = {(root / "game").string()};
        return engine::checkStrings(in);
    }
    // Both fragments must stand in the same problem; two problems holding one each do not count.
    static bool mentions(const std::vector<std::string>& problems, const std::string& a,
                         const std::string& b) {
        for (const std::string& p : problems)
            if (p.find(a) != std::string::npos && p.find(b) != std::string::npos) return true;
        return false;
    }
    fs::path root;
};

}  // namespace

TEST_F(StringCheckTest, MatchingTablesPass) {
    EXPECT_EQ(check(), std::vector<std::string>{});
}

TEST_F(StringCheckTest, AKeyATableLacksIsReportedForThatTable) {
    write("content/Strings/en.json", R"({"win.title": "LEVEL {level}"})");
    const auto problems = check();
    // Exactly one: the default table still has the key, so only en.json may be named.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions(problems, "en.json: key 'ui.ok' is missing", "Popup.json"));
}

TEST_F(StringCheckTest, AKeyTheCodeNamesButNoTableHasIsReported) {
    write("game/PopupLose.cpp", "void show() { text(\"lose.title\"); }\n");
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "default.json: key 'lose.title' is missing", "PopupLose.cpp"));
    EXPECT_TRUE(mentions(problems, "en.json: key 'lose.title' is missing", "PopupLose.cpp"));
}

TEST_F(StringCheckTest, AKeyNothingUsesIsReported) {
    write("content/Strings/en.json", R"({"ui.ok": "OK", "win.title": "LEVEL {level}", "ui.old": "OLD"})");
    const auto problems = check();
    // The extra key must not also be reported as missing from default.json, which would make two.
    ASSERT_EQ(problems.size(), 1u) << testing::PrintToString(problems);
    EXPECT_TRUE(mentions(problems, "en.json: key 'ui.old'", "used by nothing"));
}

TEST_F(StringCheckTest, AnArgumentTheGameDoesNotFillIsReported) {
    // PopupWin.cpp passes "level", so {lvl} has no value.
    write("content/Strings/en.json", R"({"ui.ok": "OK", "win.title": "LEVEL {lvl}"})");
    EXPECT_TRUE(mentions(check(), "en.json: /win.title: uses {lvl}", "does not fill"));
}

TEST_F(StringCheckTest, AListOfKeysInContentUsesEachOfThem) {
    write("content/UI/Lab.json",
          R"({"components": [{"type": "Lab", "NameKeys": ["monster.a", "monster.b"]}]})");
    const auto problems = check();
    EXPECT_TRUE(mentions(problems, "default.json: key 'monster.a' is missing", "Lab.json"));
    EXPECT_TRUE(mentions(problems, "en.json: key 'monster.b' is missing", "Lab.json"));
}
