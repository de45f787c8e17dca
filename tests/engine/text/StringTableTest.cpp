/*
 * Covers string tables from a single pattern up to the tables in use: filling and parsing through
 * StringTable, then fallback, loading and the choice of language through Strings. Strings holds
 * its language and tables for the whole process, so a test that replaces them has to load the
 * earlier language again before it ends. Failed loads are tested against that same state, which
 * must come through unchanged.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestEngine.h"
#include "engine/core/ContentError.h"
#include "engine/text/StringTable.h"
#include "engine/text/Strings.h"

using engine::StringTable;

// OneOther takes the first form for 1 and the second for the other counts tried, 0 and 11
// included. None takes the last form even for 1, hence "多". An argument nobody passed stays in the
// text as written, and doubled braces come out as single ones.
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
    };
    for (const Case& c : cases) EXPECT_EQ(StringTable::fill(c.pattern, c.args, c.rule), c.text) << c.pattern;
    // A name used twice is listed once, a plural form counts as a use of its argument, and the
    // escaped {{x}} is no argument.
    EXPECT_EQ(StringTable::argumentNames("{level} {n|a|b} {n} {{x}}"),
              (std::vector<std::string>{"level", "n"}));
}

TEST(StringTableTest, ABadTableIsRefusedWithItsPlace) {
    struct Case {
        const char* json;
        const char* error;
    };
    // The two kinds of position count differently. Malformed JSON counts bytes from 1: in the ",,"
    // case the second comma is byte 13, and the cut-off text of 8 bytes fails at byte 9.
    // Placeholders count from 0 within the string's own value: in "open {n" the brace is at byte
    // 5. The path is a JSON Pointer, so the key "a/b" is shown as /a~1b.
    const Case cases[] = {{"[1]", "not a JSON object"},
                          {"{\"a.b\": 3}", "/a.b: the text is not a string"},
                          {"{\"a.b\": null}", "/a.b: the text is not a string"},
                          {"{\"@plural\": \"dual\"}", "/@plural: expected one-other or none"},
                          {"{\"a.b\": ", "byte 9: malformed JSON"},
                          {"{\"a.b\": \"x\",, }", "byte 13: malformed JSON"},
                          {"{\"a.b\": \"open {n\"}", "/a.b: the placeholder at byte 5 is never closed"},
                          {"{\"a.b\": \"{n {m}\"}", "/a.b: the placeholder at byte 0 is never closed"},
                          {"{\"a.b\": \"n} left\"}", "/a.b: a '}' at byte 1 closes no placeholder"},
                          {"{\"a/b\": \"{|x|y}\"}", "/a~1b: the placeholder at byte 0 names no argument"}};
    for (const Case& c : cases) {
        StringTable t;
        std::string error;
        EXPECT_FALSE(t.parse(c.json, error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " -> " << error;
    }
    StringTable t;
    std::string error;
    ASSERT_TRUE(t.parse(R"({"@plural": "one-other", "x.y": "{n|a|b}"})", error)) << error;
    EXPECT_EQ(t.pluralRule(), StringTable::PluralRule::OneOther);
    EXPECT_EQ(t.keys(), std::vector<std::string>{"x.y"}) << "settings are not keys";
}

TEST(StringTableTest, TheChosenTableFallsBackToTheDefaultThenToTheKey) {
    // Read before set() replaces the language, as the last line of the test needs it to restore
    // the real tables.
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
    // The default table is needed whatever language is asked for, so its absence is the error
    // reported.
    EXPECT_FALSE(engine::Strings::load("/nonexistent", "en", error));
    EXPECT_NE(error.find("/nonexistent/default.json"), std::string::npos) << error;
    EXPECT_EQ(engine::Strings::language(), "en") << "a failed load changes nothing";
    EXPECT_FALSE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", "fr", error));
    // Puts the content's own tables back for tests that run later in this process.
    ASSERT_TRUE(engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", before, error)) << error;
}

// A broken file is one line naming the file and the place, and the tables in use stay.
TEST(StringTableTest, ABrokenTableFileNamesItsFileAndPlaceAndChangesNothing) {
    struct Case {
        const char* file;
        const char* text;  // nullptr: the file is missing
        const char* error;
    };
    // Byte 31 in the second case is the closing brace after the trailing comma. Byte 6 in the
    // fifth is the brace in "LEVEL {level", counted from 0 inside the value.
    const Case cases[] = {
        {"en.json", nullptr, "/en.json: cannot be read"},
        {"en.json", R"({"win.title": "LEVEL {level}",})", "/en.json: byte 31: malformed JSON"},
        {"en.json", R"({"win.title": ["LEVEL"]})", "/en.json: /win.title: the text is not a string"},
        {"en.json", R"({"win.title": "LEVEL {lvl}"})", "/en.json: /win.title: uses {lvl}, which the default"},
        {"en.json", R"({"win.title": "LEVEL {level"})", "/en.json: /win.title: the placeholder at byte 6"},
        {"default.json", R"({"win.title": "关卡 {level} 完成"  "x"})", "/default.json: byte"},
    };
    const std::string before = engine::Strings::language();
    // The text shown before any failed load; the same call must give it again after each one.
    const std::string shown = engine::Strings::text("win.title", {{"level", 3}});
    for (const Case& c : cases) {
        testing_support::TempDir dir;
        std::ofstream(dir.path() / "default.json") << R"({"win.title": "关卡 {level} 完成"})";
        // For a default.json case this takes away the good file just written; for en.json there is
        // nothing to remove yet, which is no error.
        std::filesystem::remove(dir.path() / c.file);
        if (c.text) std::ofstream(dir.path() / c.file) << c.text;
        std::string error;
        EXPECT_FALSE(engine::Strings::load(dir.str(), "en", error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
        EXPECT_THROW(engine::Strings::loadOrThrow(dir.str(), "en"), engine::ContentError);
        EXPECT_EQ(engine::Strings::language(), before);
        EXPECT_EQ(engine::Strings::text("win.title", {{"level", 3}}), shown);
    }
}

TEST(StringTableTest, TheSystemLocalePicksATableByItsLanguage) {
    struct Case {
        std::vector<std::string> locales;
        const char* code;
    };
    // Only the language part counts, cut at '_' or '-' and in either case. Locales are tried in
    // order: fr_FR has no table, so en_GB decides. With no match, or an empty list, the default
    // table is used.
    const Case cases[] = {{{"zh_CN"}, "zh"}, {{"zh-Hant-TW"}, "zh"},     {{"en_US"}, "en"},
                          {{"EN"}, "en"},    {{"fr_FR", "en_GB"}, "en"}, {{"fr_FR", "de"}, "default"},
                          {{}, "default"},   {{"default"}, "default"}};
    for (const Case& c : cases) EXPECT_EQ(engine::Strings::pickForLocales(c.locales), c.code);
}
