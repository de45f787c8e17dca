/*
 * Feeds lists of layer names to Layers::parseNames, which throws ContentError with a place and a
 * reason when the JSON is bad. Only Layers::assign replaces the shared list that Layers::index
 * searches, so the test assigns a known list first and resets it at the end.
 */
#include <gtest/gtest.h>

#include "engine/core/ContentError.h"
#include "engine/core/Layers.h"

namespace {

using engine::Layers;

TEST(LayersTest, NamesFileIsCheckedBeforeAnythingChanges) {
    Layers::assign({"Default", "Ground", "Building"});
    struct Case {
        const char* json;
        const char* place;
        const char* reason;
    };
    const Case bad[] = {
        {R"({"names": []})", "/layers", "expected a list of names"},
        {R"({"layers": ["Default", 3]})", "/layers/1", "expected a layer name"},
        {R"({"layers": ["Default", ""]})", "/layers/1", "expected a layer name"},
        {R"({"layers": ["Default", "Ground", "Ground"]})", "/layers/2", "named twice"},
    };
    for (const Case& c : bad) {
        try {
            Layers::parseNames("Layers.json", nlohmann::json::parse(c.json));
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const engine::ContentError& e) {
            EXPECT_EQ(e.place(), c.place) << c.json;
            EXPECT_NE(e.reason().find(c.reason), std::string::npos) << e.what();
        }
    }
    // Names L0 to L32 are all different, so only their number, 33, can be the cause of the
    // refusal.
    nlohmann::json tooMany = {{"layers", nlohmann::json::array()}};
    for (int i = 0; i < 33; ++i) tooMany["layers"].push_back("L" + std::to_string(i));
    EXPECT_THROW(Layers::parseNames("Layers.json", tooMany), engine::ContentError);
    // Building was third in the list assigned at the top; still finding it at 2 shows no refused
    // parse replaced that list.
    EXPECT_EQ(Layers::index("Building"), 2) << "a rejected file leaves the layers alone";

    Layers::assign(
        Layers::parseNames("Layers.json", nlohmann::json::parse(R"({"layers": ["Default", "Citizen"]})")));
    EXPECT_EQ(Layers::index("Citizen"), 1);
    EXPECT_EQ(Layers::index("Building"), -1) << "names not in the new list are gone";
    Layers::reset();
}

}  // namespace
