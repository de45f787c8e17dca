// The program's start, run as build/app/chompcity: the command line refuses what it cannot mean
// (one line, exit code 2), a second run on a data folder in use is refused, and a write-protected
// data folder with a good save still plays it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "Command.h"
#include "TestEngine.h"
#include "engine/store/DataDirLock.h"
#include "engine/store/KeyValueStore.h"

namespace {

namespace fs = std::filesystem;

// The path is pasted unquoted into shell command lines, so it must hold no spaces or characters
// the shell treats specially.
std::string app() {
    return CHOMP_APP;
}

TEST(StartUpTest, TheCommandLineRefusesWhatItCannotMean) {
    testing_support::TempDir data;
    struct Case {
        std::string args;
        std::string error;  // part of the one error line
    };
    // A shell splits these arguments, so the inner quotes of the first case keep the leading space
    // and the program receives " 5" as one value. The --help -h case pairs two spellings of one
    // option, and the error names the second as it was typed.
    const Case cases[] = {
        {"--level ' 5'", "--level needs a campaign level"},
        {"--level +3", "--level needs a campaign level"},
        {"--level 3 --level 4", "option --level is given twice"},
        {"--headless --headless", "option --headless is given twice"},
        {"--help -h", "option -h is given twice"},
        {"--remote-config http://", "--remote-config needs an http:// or https:// address with a host"},
        {"--remote-config http://:80/x", "with a host"},
        {"--content-dir /nonexistent", "--content-dir: no such folder '/nonexistent'"},
        {"--frames -1", "--frames needs a whole number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const auto run =
            testing_support::runCommand(app() + " --data-dir " + data.str() + " " + c.args + " 2>&1");
        EXPECT_EQ(run.code, 2);
        // A search that may only start at position 0 is a starts-with test.
        EXPECT_EQ(run.output.rfind("chompcity: ", 0), 0u) << run.output;
        EXPECT_NE(run.output.find(c.error), std::string::npos) << run.output;
        // A single newline means the error line is all that was printed, on stdout and stderr
        // together.
        EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
    }
}

TEST(StartUpTest, ASecondRunOnADataFolderInUseIsRefused) {
    testing_support::TempDir data;
    // The unnamed store is destroyed at the end of this statement, so it is closed before the lock
    // is taken and the program starts.
    engine::KeyValueStore(data.str() + "/chompcity.db").setInt("current_level", 4);
    {
        // The lock lives until the inner block closes, so the second run below finds the folder
        // free.
        const engine::DataDirLock first(data.str());  // as a game that runs would hold it
        ASSERT_TRUE(first.held());
        const auto run = testing_support::runCommand(app() + " --headless --level 1 --frames 5 --data-dir " +
                                                     data.str() + " 2>&1");
        EXPECT_EQ(run.code, 1);
        EXPECT_NE(run.output.find("the game is already running"), std::string::npos) << run.output;
        // The refused run asked for level 1, so a stored 4 shows that it left the save alone.
        EXPECT_EQ(engine::KeyValueStore(data.str() + "/chompcity.db").getInt("current_level"), 4);
    }
    const auto run = testing_support::runCommand(app() + " --headless --level 1 --frames 5 --data-dir " +
                                                 data.str() + " 2>&1");
    EXPECT_EQ(run.output.find("already running"), std::string::npos)
        << "the folder is free once the first run ends";
}

// Root writes anywhere: the program runs as nobody there.
TEST(StartUpTest, AWriteProtectedDataFolderPlaysTheSaveItHolds) {
    testing_support::TempDir temp;
    const fs::path data = temp.path() / "data";
    fs::create_directories(data);
    const std::string save =
        "{\"GameData\":{\"MaxLevel\":3,\"Meat\":777},\"IsFirst\":true,\"IsSecond\":true}";
    engine::KeyValueStore((data / "chompcity.db").string()).setString("vumConfig", save);
    // Others get only the search bit here: enough for the program to reach data by its full path
    // when it runs as another user.
    fs::permissions(temp.path(), fs::perms(0711));
    fs::permissions(data / "chompcity.db", fs::perms(0644));
    // Without write permission on the folder no file can be created beside the store, even by its
    // owner. This has to come after the store is written above.
    fs::permissions(data, fs::perms(0555));
    const std::string asNobody = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups " : "";
    const auto run = testing_support::runCommand(
        asNobody + app() + " --headless --autoplay --frames 600 --data-dir " + data.string() + " 2>&1");
    // Write permission comes back before the checks, so that the store can be opened again below
    // and TempDir can delete what the folder holds.
    fs::permissions(data, fs::perms::owner_all);
    EXPECT_EQ(run.code, 0) << run.output;
    EXPECT_NE(run.output.find("nothing is saved this run"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("level 3: "), std::string::npos) << "the save's highest level is played\n"
                                                               << run.output;
    // The text must match exactly: a run that rewrote the save, even with the same values in
    // another layout, would fail here.
    EXPECT_EQ(engine::KeyValueStore((data / "chompcity.db").string()).getString("vumConfig"), save);
}

}  // namespace
