#include <gtest/gtest.h>

#include "engine/text/StringTable.h"
#include "engine/text/Strings.h"

using engine::StringTable;

TEST(StringTableTest, PatternsFillArgumentsAndPickPluralForms) {
    using Rule = StringTable::PluralRule;
    struct Case {
        const char* pattern;
        engine::TextArgs args;
        Rule rule;
        const char* text;
    };
    const Case cases[] = {
        {"Run away from {n} {n|rocket|rockets}", {{"n", 5}}, Rule::OneOther, "Run away from 5 rockets"},
        {"Run away from {n} {n|rocket|rockets}", {{"n", 1}}, Rule::OneOther, "Run away from 1 rocket"},
        {"{n} {n|rocket|rockets} left", {{"n", 0}}, Rule::OneOther, "0 rockets left"},
        {"{n} {n|rocket|rockets} left", {{"n", 11}}, Rule::OneOther, "11 rockets left"},
        {"{n|一|多}", {{"n", 1}}, Rule::None, "多"},
        {"关卡 {level}/{target}", {{"level", 3}, {"target", 10}}, Rule::None, "关卡 3/10"},
        {"#{rank} {rank}", {{"rank", 2}}, Rule::None, "#2 2"},
        {"{missing} stays", {{"n", 1}}, Rule::OneOther, "{missing} stays"},
        {"{{n}} is literal, {n} is not", {{"n", 4}}, Rule::None, "{n} is literal, 4 is not"},
        {"open {n", {{"n", 1}}, Rule::None, "open {n"},
    };
    for (const Case& c : cases) EXPECT_EQ(StringTable::fill(c.pattern, c.args, c.rule), c.text) << c.pattern;
    EXPECT_EQ(StringTable::argumentNames("{level} {n|a|b} {n} {{x}}"),
              (std::vector<std::string>{"level", "n"}));
}

TEST(StringTableTest, ABadTableIsRefusedWithItsPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {{"[1]", "not a JSON object"},
                          {"{\"a.b\": 3}", "key 'a.b'"},
                          {"{\"@plural\": \"dual\"}", "key '@plural'"},
                          {"{\"a.b\": ", "not a JSON object"}};
    for (const Case& c : cases) {
        StringTable t;
        std::string error;
        EXPECT_FALSE(t.parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    StringTable t;
    std::string error;
    ASSERT_TRUE(t.parse(R"({"@plural": "one-other", "x.y": "{n|a|b}"})", error)) << error;
    EXPECT_EQ(t.pluralRule(), StringTable::PluralRule::OneOther);
    EXPECT_EQ(t.keys(), std::vector<std::string>{"x.y"}) << "settings are not keys";
}

TEST(StringTableTest, TheChosenTableFallsBackToTheDefaultThenToTheKey) {
    const std::string before = engine::Strings::language();
    StringTable fallback, chosen;
    fallback.set("a.one", "默认 {n}");
    fallback.set("a.two", "only default");
    chosen.set("a.one", "chosen {n}");
    const uint64_t revision = engine::Strings::revision();
    engine::Strings::set("en", fallback, chosen);
    EXPECT_GT(engine::Strings::revision(), revision);
    EXPECT_EQ(engine::Strings::text("a.one", {{"n", 2}}), "chosen 2");
    EXPECT_EQ(engine::Strings::text("a.two"), "only default");
    EXPECT_EQ(engine::Strings::text("a.none"), "a.none");
    std::string error;
    EXPECT_FALSE(engine::Strings::load("/nonexistent", "en", error));
    EXPECT_NE(error.find("/nonexistent/default.json"), std::string::npos) << error;
    EXPECT_EQ(engine::Strings::language(), "en") << "a failed load changes nothing";
    EXPECT_FALSE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", "fr", error));
    ASSERT_TRUE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", before, error)) << error;
}

TEST(StringTableTest, TheSystemLocalePicksATableByItsLanguage) {
    struct Case {
        std::vector<std::string> locales;
        const char* code;
    };
    const Case cases[] = {{{"zh_CN"}, "zh"}, {{"zh-Hant-TW"}, "zh"},     {{"en_US"}, "en"},
                          {{"EN"}, "en"},    {{"fr_FR", "en_GB"}, "en"}, {{"fr_FR", "de"}, "default"},
                          {{}, "default"},   {{"default"}, "default"}};
    for (const Case& c : cases) EXPECT_EQ(engine::Strings::pickForLocales(c.locales), c.code);
}
