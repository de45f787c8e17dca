/*
 * Loads templates from a temporary content folder and checks what the loader sets on the new
 * object: its name from the path, its active flag, parent, scale and position. The caller's
 * arguments win over what the template says, and the name is already in place when the creation
 * hooks run. A missing template gives null in each form of the call. A small marker component
 * records what a hook sees at creation.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "core/MonoBase.h"
#include "core/PrefapUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"

using Tavrik::PrefapUtils;

namespace {

// Stores the object's name as it was during onCreate. Checking the name after loading could not
// show whether it was set before or after the hook.
class Marker : public Tavrik::MonoBase {
public:
    std::string NameAtCreation;
    void onCreate() override {
        MonoBase::onCreate();
        NameAtCreation = gameObject().name();
    }
};
CHOMP_COMPONENT(Marker, "Test.PrefapMarker") {}

class PrefapUtilsTest : public ::testing::Test {
protected:
    static std::string writeContent(const testing_support::TempDir& dir) {
        std::filesystem::create_directories(dir.path() / "UI");
        // The name inside the template differs from the file name on purpose, so a test can tell
        // which of the two the object received.
        std::ofstream(dir.path() / "UI" / "PanelMeat.json")
            << R"({"name": "SomethingElse", "position": [1, 0, 0], "components": [{"type": "Test.PrefapMarker"}]})";
        std::ofstream(dir.path() / "Sleeping.json") << R"({"name": "Sleeping", "active": false})";
        return dir.str();
    }
    // Declared before the engine, whose initializer fills this folder.
    testing_support::TempDir content;
    testing_support::TestEngine t{writeContent(content)};
};

TEST_F(PrefapUtilsTest, NamesTheObjectAfterTheLastPartOfThePath) {
    engine::GameObject* panel = PrefapUtils::LoadTemplate("UI/PanelMeat", true, nullptr);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->name(), "PanelMeat");
    EXPECT_EQ(panel->getComponent<Marker>()->NameAtCreation, "PanelMeat") << "named before its hooks ran";
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(panel->transform().parent(), nullptr);

    EXPECT_EQ(PrefapUtils::LastPathPart("UI/PanelMeat"), "PanelMeat");
    // Doubled and trailing slashes are skipped, so the last part that is not empty counts. A path
    // of slashes alone has none and gives an empty string.
    EXPECT_EQ(PrefapUtils::LastPathPart("Levels//Level_3/"), "Level_3");
    EXPECT_EQ(PrefapUtils::LastPathPart("Level_3"), "Level_3");
    EXPECT_EQ(PrefapUtils::LastPathPart("/"), "");
}

TEST_F(PrefapUtilsTest, SetsActiveParentScaleAndPositionAsAsked) {
    auto& holder = t.scene().createObject("Holder");
    // Away from the origin, so local and world positions differ. The object placed at (5, 6, 7)
    // below must read that in world space, although it is at x = -95 relative to this parent.
    holder.transform().setPosition({100, 0, 0});
    engine::GameObject* hidden = PrefapUtils::LoadTemplate("UI/PanelMeat", false, &holder.transform());
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->activeSelf());
    EXPECT_EQ(hidden->transform().parent(), &holder.transform());

    engine::GameObject* woken = PrefapUtils::LoadTemplate("Sleeping", true, nullptr);
    ASSERT_NE(woken, nullptr);
    EXPECT_TRUE(woken->activeSelf()) << "the caller's wish beats the template's own flag";

    engine::GameObject* placed =
        PrefapUtils::LoadTemplate("UI/PanelMeat", true, &holder.transform(), 3.0f, {5, 6, 7});
    ASSERT_NE(placed, nullptr);
    EXPECT_EQ(placed->transform().localScale(), glm::vec3(3.0f));
    glm::vec3 p = placed->transform().position();
    EXPECT_NEAR(p.x, 5, 1e-4f);
    EXPECT_NEAR(p.y, 6, 1e-4f);
    EXPECT_NEAR(p.z, 7, 1e-4f);
}

TEST_F(PrefapUtilsTest, MissingTemplateGivesNone) {
    EXPECT_EQ(PrefapUtils::LoadTemplate("UI/Nothing", true, nullptr), nullptr);
    EXPECT_EQ(PrefapUtils::LoadTemplate("UI/Nothing", true, nullptr, 2.0f, {}), nullptr);
    // Capturing starts only here, so the error found below comes from the typed load and not from
    // the two calls above.
    engine::LogCapture log;
    EXPECT_EQ(PrefapUtils::LoadTemplate<Marker>("Level_99", true, nullptr), nullptr);
    EXPECT_TRUE(log.hasError("Level_99"));
    Marker* m = PrefapUtils::LoadTemplate<Marker>("UI/PanelMeat", true, nullptr);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->gameObject().name(), "PanelMeat");
}

}  // namespace
