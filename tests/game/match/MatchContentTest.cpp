// The match suites' content folder writes only into its own copy: under a linked folder of the real
// content (one or two levels down) and over a linked file alike, the real content is never touched,
// and what the link showed stays visible in the copy.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "MatchTestContent.h"

namespace {

namespace fs = std::filesystem;

std::string readText(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(MatchContentTest, WritesLandInTheCopyAndNeverInTheRealContent) {
    const fs::path real = CHOMP_CONTENT_DIR;
    struct Case {
        const char* path;       // as MatchContent::write takes it
        const char* stillSeen;  // a real entry beside it that the copy must still show
    };
    const Case cases[] = {
        {"City/ZZ_WriteProbe", "City/Ground_Plaza.json"},
        {"Sprites/UI/zz_write_probe", "Sprites/UI/panel.png"},
        {"Layers", nullptr},  // a linked file: replaced in the copy, not written through
    };
    const std::string layers = readText(real / "Layers.json");
    {
        match_test::MatchContent content;
        for (const Case& c : cases) {
            SCOPED_TRACE(c.path);
            content.write(c.path, R"({"probe": true})");
            const fs::path copy = fs::path(content.root()) / (std::string(c.path) + ".json");
            EXPECT_EQ(readText(copy), R"({"probe": true})");
            if (c.stillSeen) {
                EXPECT_TRUE(fs::exists(fs::path(content.root()) / c.stillSeen));
                EXPECT_FALSE(fs::exists(real / (std::string(c.path) + ".json")))
                    << "written into the real content";
            }
        }
        EXPECT_THROW(content.write("../outside", "{}"), std::invalid_argument);
    }
    EXPECT_EQ(readText(real / "Layers.json"), layers) << "written through the link";
    // Undo what a broken copy did to the source tree.
    for (const Case& c : cases)
        if (c.stillSeen) fs::remove(real / (std::string(c.path) + ".json"));
    if (readText(real / "Layers.json") != layers) std::ofstream(real / "Layers.json") << layers;
}

}  // namespace
