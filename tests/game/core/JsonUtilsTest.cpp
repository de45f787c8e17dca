/*
 * Checks the conversion between structs and JSON text, which is driven by the name and member
 * pairs a struct lists in JsonFields. Writing follows the order of that list, and reading looks
 * members up by exact name. Unknown names are skipped, missing or null ones leave the defaults,
 * and malformed or mistyped text throws std::runtime_error.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/JsonUtils.h"

namespace {

struct Inner {
    int32_t Id = 0;
    float Speed = 0.0f;
    // A field left out of this tuple would be neither written nor read.
    static auto JsonFields() {
        return std::make_tuple(JsonUtils::Member("Id", &Inner::Id),
                               JsonUtils::Member("Speed", &Inner::Speed));
    }
};

// Mixes the ways a value can be absent: an empty optional and a null pointer are written as null,
// an empty plain vector as [].
struct Outer {
    std::optional<std::string> Name;
    int32_t Count = 5;  // a default the text may leave alone
    bool On = false;
    std::shared_ptr<Inner> Child;
    std::optional<std::vector<Inner>> Items;
    std::vector<int32_t> Plain;
    static auto JsonFields() {
        return std::make_tuple(
            JsonUtils::Member("Name", &Outer::Name), JsonUtils::Member("Count", &Outer::Count),
            JsonUtils::Member("On", &Outer::On), JsonUtils::Member("Child", &Outer::Child),
            JsonUtils::Member("Items", &Outer::Items), JsonUtils::Member("Plain", &Outer::Plain));
    }
};

TEST(JsonUtilsTest, WritesEveryMemberInOrderCompactWithNullForAbsent) {
    Outer o;
    EXPECT_EQ(JsonUtils::ExportDataString(o),
              R"({"Name":null,"Count":5,"On":false,"Child":null,"Items":null,"Plain":[]})");
    o.Name = "Rex \"the\" \xe7\x8e\x8b";  // quotes escaped, non-ASCII kept as it is
    o.Child = std::make_shared<Inner>(Inner{3, 3.2f});
    o.Items.emplace({Inner{1, 0.5f}, Inner{2, 4.4f}});
    o.Plain = {9, -1};
    // Floats are written in the short form that reads back to the same float: 3.2, not the
    // 3.2000000476837158 that 3.2f becomes as a double.
    EXPECT_EQ(JsonUtils::ExportDataString(o),
              "{\"Name\":\"Rex \\\"the\\\" "
              "\xe7\x8e\x8b\",\"Count\":5,\"On\":false,\"Child\":{\"Id\":3,\"Speed\":3.2},"
              "\"Items\":[{\"Id\":1,\"Speed\":0.5},{\"Id\":2,\"Speed\":4.4}],\"Plain\":[9,-1]}");

    Outer back = JsonUtils::ParserDataFromJsonString<Outer>(JsonUtils::ExportDataString(o));
    EXPECT_EQ(back.Name, o.Name);
    ASSERT_TRUE(back.Child);
    EXPECT_EQ(back.Child->Id, 3);
    EXPECT_FLOAT_EQ(back.Child->Speed, 3.2f);
    ASSERT_TRUE(back.Items);
    ASSERT_EQ(back.Items->size(), 2u);
    EXPECT_EQ((*back.Items)[1].Id, 2);
    EXPECT_EQ(back.Plain, (std::vector<int32_t>{9, -1}));
}

TEST(JsonUtilsTest, ReadsByNameSkipsExtraMembersAndKeepsDefaultsForMissingOnes) {
    Outer o = JsonUtils::ParserDataFromJsonString<Outer>(
        R"({"Unknown": {"deep": [1, 2]}, "On": true, "Child": {"Id": 4, "Extra": "x"}, "count": 99})");
    EXPECT_TRUE(o.On);
    EXPECT_EQ(o.Count, 5) << "names are matched exactly: \"count\" is not \"Count\"";
    ASSERT_TRUE(o.Child);
    EXPECT_EQ(o.Child->Id, 4);
    EXPECT_FALSE(o.Name);
    EXPECT_FALSE(o.Items);

    Outer n = JsonUtils::ParserDataFromJsonString<Outer>(
        R"({"Name": null, "Child": null, "Items": null, "Count": null})");
    EXPECT_FALSE(n.Name);
    EXPECT_FALSE(n.Child);
    EXPECT_FALSE(n.Items);
    // For a plain number null counts as missing: neither an error nor a zero.
    EXPECT_EQ(n.Count, 5);
}

TEST(JsonUtilsTest, RejectsTextThatIsNotJsonOrHasTheWrongShape) {
    // Numbers are not bent to fit: 1.5 is no integer, 3000000000 exceeds the int32_t limit of
    // 2147483647, and 1 does not pass for true.
    const char* bad[] = {
        "",
        "{\"Count\": 1",
        "[1, 2]",
        R"({"Count": "five"})",
        R"({"Count": 1.5})",
        R"({"Count": 3000000000})",
        R"({"On": 1})",
        R"({"Child": [1]})",
        R"({"Items": {"Id": 1}})",
        R"({"Items": [{"Id": "x"}]})",
    };
    for (const char* text : bad)
        EXPECT_THROW(JsonUtils::ParserDataFromJsonString<Outer>(text), std::runtime_error) << text;
    try {
        JsonUtils::ParserDataFromJsonString<Outer>(R"({"Items": [{"Id": 1}, {"Id": true}]})");
        FAIL();
    } catch (const std::runtime_error& e) {
        // The message carries the path to the bad value, with list positions counted from 0, so
        // the second item is 1.
        EXPECT_NE(std::string(e.what()).find("/Items/1/Id"), std::string::npos) << e.what();
    }
}

}  // namespace
