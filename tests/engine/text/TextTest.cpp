// UTF-8 handling, the glyph atlas and text layout (headless: FreeType needs no GL).
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/text/Utf8.h"

namespace {

using namespace engine;

TEST(Utf8, ValidatesAndCountsCodePoints) {
    struct Case {
        const char* text;
        bool valid;
        size_t length;
    };
    const Case cases[] = {
        {"abc", true, 3},
        {"你好, world", true, 9},
        {"\xF0\x9F\x98\x80", true, 1},   // U+1F600, four bytes
        {"\xC0\xAF", false, 2},          // overlong '/'
        {"\xE0\x80\xAF", false, 3},      // overlong, three bytes
        {"\xED\xA0\x80", false, 3},      // a UTF-16 surrogate
        {"\xF4\x90\x80\x80", false, 4},  // past U+10FFFF
        {"\xE4\xBD", false, 2},          // cut short
        {"a\x80z", false, 3},            // stray continuation byte
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::valid(c.text), c.valid) << c.text;
        EXPECT_EQ(utf8::length(c.text), c.length) << c.text;
    }
    std::string s = "a你b";
    EXPECT_EQ(utf8::offsetOf(s, 1), 1u);
    EXPECT_EQ(utf8::offsetOf(s, 2), 4u);
    EXPECT_EQ(utf8::offsetOf(s, 9), s.size());
    EXPECT_EQ(utf8::encode(utf8::decode(s)), s);
}

TEST(FontLibrary, RendersChineseAndLatinOnDemandAndCachesThem) {
    FontLibrary& fonts = FontLibrary::instance();
    ASSERT_TRUE(fonts.hasFaces());
    const int size = FontLibrary::renderSize(32.0f);
    size_t before = fonts.glyphCount();
    const Glyph& zhong = fonts.glyph(U'中', FontStyle::Regular, size);
    const Glyph& a = fonts.glyph(U'A', FontStyle::Regular, size);
    EXPECT_FALSE(zhong.placeholder);
    EXPECT_FALSE(a.placeholder);
    EXPECT_NE(zhong.face, a.face) << "Latin and Chinese come from different faces";
    ASSERT_NE(zhong.page, nullptr);
    EXPECT_GT(zhong.size.x, 20);
    // Coverage was written into the page where the glyph sits.
    int ink = 0;
    for (int y = 0; y < zhong.size.y; ++y)
        for (int x = 0; x < zhong.size.x; ++x)
            ink +=
                zhong.page->data()[(zhong.position.y + y) * zhong.page->width() + zhong.position.x + x] > 128;
    EXPECT_GT(ink, 50);
    size_t after = fonts.glyphCount();
    EXPECT_GE(after, before);
    fonts.glyph(U'中', FontStyle::Regular, size);
    EXPECT_EQ(fonts.glyphCount(), after) << "a second use renders nothing new";
    // Bold Chinese is emboldened, so it is wider than the regular one.
    EXPECT_GT(fonts.glyph(U'中', FontStyle::Bold, size).advance, zhong.advance);
}

TEST(FontLibrary, KernsPairsThatTheFaceKerns) {
    TextStyle st;
    st.size = 48;
    float av = layoutText("AV", st, {0, 0}, 1.0f).extent.x;
    float a = layoutText("A", st, {0, 0}, 1.0f).extent.x;
    float v = layoutText("V", st, {0, 0}, 1.0f).extent.x;
    EXPECT_LT(av, a + v - 1.0f);
}

TEST(FontLibrary, MissingCodePointDrawsABoxAndNamesItOnce) {
    LogCapture log;
    TextStyle st;
    auto l = layoutText("x\U0010FFFDy\U0010FFFD", st, {0, 0}, 1.0f);
    EXPECT_EQ(l.missingGlyphs, 2);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.hasError("U+10FFFD"));
    ASSERT_EQ(l.glyphs.size(), 4u) << "the boxes are drawn";
    EXPECT_TRUE(l.glyphs[1].glyph->placeholder);
}

TEST(FontLibrary, MissingFontFileIsAClearError) {
    LogCapture log;
    FontConfig c;
    c.latin = "/nonexistent/Latin.ttf";
    c.latinBold = "";
    c.cjk = "/nonexistent/cjk.ttc";
    FontLibrary fonts(c);
    EXPECT_FALSE(fonts.hasFaces());
    EXPECT_TRUE(log.hasError("/nonexistent/Latin.ttf"));
    EXPECT_TRUE(log.hasError("CHOMP_FONT_LATIN"));
    EXPECT_TRUE(fonts.glyph(U'a', FontStyle::Regular, 24).placeholder) << "text still shows, as boxes";
}

TEST(TextLayout, BreaksLinesAtSpacesAndBetweenChineseCharacters) {
    TextStyle st;
    st.size = 40;
    // Latin: whole words move to the next line.
    auto latin = layoutText("eat the whole city", st, {200, 0}, 1.0f);
    ASSERT_GE(latin.lines.size(), 2u);
    for (auto& line : latin.lines) EXPECT_LE(line.width, 200.5f);
    EXPECT_EQ(latin.lines[1].first, 8u) << "the break falls before 'whole'";
    // Chinese has no spaces: any two characters may part, but a comma never starts a line.
    auto zh = layoutText("怪物尚未解锁，金钱不足", st, {170, 0}, 1.0f);
    ASSERT_GE(zh.lines.size(), 2u);
    for (auto& line : zh.lines) {
        EXPECT_LE(line.width, 170.5f);
        EXPECT_NE(line.first, 6u) << "'，' must stay with the character before it";
    }
    // A newline always breaks; a closing one leaves an empty last line.
    auto nl = layoutText("a\nb\n", st, {0, 0}, 1.0f);
    EXPECT_EQ(nl.lines.size(), 3u);
    // Without wrapping the line runs past the box.
    st.wrap = false;
    EXPECT_EQ(layoutText("eat the whole city", st, {200, 0}, 1.0f).lines.size(), 1u);
}

TEST(TextLayout, AlignsInsideTheBoxAndPlacesCarets) {
    TextStyle st;
    st.size = 30;
    st.align = TextAlign::Center;
    st.valign = TextVAlign::Middle;
    const glm::vec2 box(400, 200);
    auto l = layoutText("关卡 12: HUMAN REVENGE", st, box, 1.0f);
    ASSERT_EQ(l.lines.size(), 1u);
    EXPECT_NEAR(l.lines[0].left * 2 + l.lines[0].width, box.x, 0.5f);
    float top = l.lines[0].top;
    EXPECT_NEAR(top * 2 + l.extent.y, box.y, 0.5f);
    // One caret stop per code point plus the end, increasing along the line.
    ASSERT_EQ(l.carets.size(), utf8::length("关卡 12: HUMAN REVENGE") + 1);
    for (size_t i = 1; i < l.carets.size(); ++i) EXPECT_GE(l.carets[i].x, l.carets[i - 1].x);
    st.align = TextAlign::Right;
    auto r = layoutText("abc", st, box, 1.0f);
    EXPECT_NEAR(r.lines[0].left + r.lines[0].width, box.x, 0.5f);
}

TEST(TextLayout, GlyphSizeFollowsTheScreenSize) {
    TextStyle st;
    st.size = 40;
    auto small = layoutText("Hi", st, {0, 0}, 0.5f);
    auto big = layoutText("Hi", st, {0, 0}, 2.0f);
    EXPECT_EQ(small.renderSize, FontLibrary::renderSize(20.0f));
    EXPECT_EQ(big.renderSize, FontLibrary::renderSize(80.0f));
    // The layout itself is in the caller's units either way.
    EXPECT_NEAR(small.extent.x, big.extent.x, 40 * 0.15f);
}

}  // namespace
