/*
 * Lays out text as lines, placed glyphs and caret positions in the caller's units, working from
 * font metrics alone. Glyphs are measured first, then the lines are broken using those advances,
 * and then each line is placed; the order matters because the vertical offset needs the line count
 * and placing a line looks at where the next one starts. Measurements come in pixels at the font's
 * render size, and one factor k converts them to layout units. All indices count code points, not
 * bytes.
 */
#include "engine/text/TextLayout.h"

#include <algorithm>

#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isCjk(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF) ||
           (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line.
bool noBreakBefore(char32_t c) {
    // Consulted only for breaks beside a CJK character. A break after a space, or one forced
    // inside a word, can still put these first on a line.
    static constexpr std::u32string_view kClosing = U"，。！？、；：）》」』】〉…,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

// The ideographic space 0x3000 is also inside isCjk's first range, which is why the break test
// checks for spaces separately. A no-break space is not listed and so offers no break.
bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
}

// Each code point's glyph (none for a newline) and its advance, including kerning with the glyph
// before it; counts the glyphs the fonts lack.
struct Measured {
    // Borrowed from the font library and passed on to the placed glyphs, so a layout must not be
    // used after the fonts drop their glyphs.
    std::vector<const Glyph*> glyphs;
    std::vector<float> advance;
};

Measured measureGlyphs(std::u32string_view text, FontStyle font, int rs, float k, FontLibrary& fonts,
                       TextLayout& out) {
    const size_t n = text.size();
    Measured m{std::vector<const Glyph*>(n, nullptr), std::vector<float>(n, 0.0f)};
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == U'\n') continue;
        const Glyph& g = fonts.glyph(text[i], font, rs);
        m.glyphs[i] = &g;
        if (g.placeholder) ++out.missingGlyphs;
        // A newline leaves a null entry, so no kerning is applied across it. Kerning is added to
        // the right-hand glyph's advance: 20 pixels with a kern of -2 and k = 0.5 gives 9 units.
        float kern = (i > 0 && m.glyphs[i - 1]) ? fonts.kerning(*m.glyphs[i - 1], g, rs) : 0.0f;
        m.advance[i] = (g.advance + kern) * k;
    }
    return m;
}

// Greedy line breaking: fills out.lines (first, end, width) and out.brokeWord.
void breakLines(std::u32string_view text, const std::vector<float>& advance, bool wrap, float width,
                TextLayout& out) {
    const size_t n = text.size();
    size_t start = 0;
    while (true) {
        TextLine line;
        line.first = start;
        float x = 0.0f;
        size_t i = start;
        size_t lastBreak = std::u32string_view::npos;  // a line may end right before this index
        bool hard = false, soft = false;
        for (; i < n; ++i) {
            char32_t c = text[i];
            if (c == U'\n') {
                hard = true;
                break;
            }
            if (i > start) {
                char32_t p = text[i - 1];
                // A line may break after a run of spaces, or on either side of a CJK character
                // unless closing punctuation would then start the next line.
                if ((isSpace(p) && !isSpace(c)) ||
                    ((isCjk(c) || isCjk(p)) && !isSpace(c) && !noBreakBefore(c)))
                    lastBreak = i;
            }
            // Spaces may hang past the edge without forcing a break. The small tolerance absorbs
            // rounding when the box is exactly as wide as the text, and i > start puts at least
            // one character on each line, so the loop advances even in a very narrow box.
            if (wrap && i > start && !isSpace(c) && x + advance[i] > width + 1e-3f) {
                const bool atBreak = lastBreak != std::u32string_view::npos && lastBreak > start;
                if (!atBreak) out.brokeWord = true;
                // Goes back to the last allowed break. With advances of 10 and a width of 55, "ab
                // cd ef" overflows at 'e' and ends its first line at index 6.
                i = atBreak ? lastBreak : i;
                soft = true;
                break;
            }
            x += advance[i];
        }
        line.end = i;
        size_t next = i;
        if (hard) next = i + 1;
        // Spaces at a soft break belong to neither line.
        if (soft)
            while (next < n && isSpace(text[next])) ++next;
        // Summed again because x may include characters the break has just given back. Trailing
        // spaces are taken off, so the line "ab cd " with advances of 10 has width 50, not 60, and
        // centers by what is visible.
        float w = 0.0f, trailing = 0.0f;
        for (size_t j = line.first; j < line.end; ++j) {
            w += advance[j];
            trailing = isSpace(text[j]) ? trailing + advance[j] : 0.0f;
        }
        line.width = w - trailing;
        out.lines.push_back(line);
        // Reached when the text runs out. Empty text also comes through here after pushing one
        // empty line, so there is always at least one line to place.
        if (!hard && (!soft || next >= n)) break;
        start = next;
        if (hard && start >= n) {
            // A closing newline opens an empty last line.
            TextLine empty;
            empty.first = empty.end = n;
            out.lines.push_back(empty);
            break;
        }
    }
}

// Places line li: its top, baseline and left, its carets and its glyphs.
void placeLine(size_t li, float top, const TextStyle& style, glm::vec2 box, const Measured& m, float k,
               TextLayout& out) {
    const size_t n = m.glyphs.size();
    TextLine& line = out.lines[li];
    line.top = top + out.lineHeight * li;
    line.baseline = line.top + out.ascent;
    // Without a box width the line is its own room, so centered and right-aligned lines both start
    // at 0. In a box of 100, a line of 60 starts at 20 when centered and at 40 when right-aligned.
    const float room = box.x > 0.0f ? box.x : line.width;
    if (style.align == TextAlign::Center)
        line.left = (room - line.width) * 0.5f;
    else if (style.align == TextAlign::Right)
        line.left = room - line.width;
    out.extent.x = std::max(out.extent.x, line.width);
    float x = line.left;
    // Runs to the start of the next line, not to this line's end, so that a newline between them
    // gets a caret too.
    size_t lineEnd = li + 1 < out.lines.size() ? out.lines[li + 1].first : n;
    for (size_t j = line.first; j < lineEnd && j <= n; ++j) {
        if (j < n && j >= line.end) {
            // Skipped spaces and the newline: the caret stays at the line's end.
            out.carets[j] = {x, static_cast<int>(li)};
            continue;
        }
        out.carets[j] = {x, static_cast<int>(li)};
        if (j == n) break;
        const Glyph* g = m.glyphs[j];
        if (g && g->page) {
            PlacedGlyph pg;
            pg.glyph = g;
            // The advance minus the glyph's own scaled advance is the kerning, which has to move
            // this glyph and not just the next one: 9 - 10 draws it 1 unit to the left. y grows
            // downward, so the upward bearing is subtracted.
            pg.min = {x + (m.advance[j] - g->advance * k) + g->bearing.x * k,
                      line.baseline - g->bearing.y * k};
            pg.max = pg.min + glm::vec2(g->size) * k;
            pg.line = static_cast<int>(li);
            out.glyphs.push_back(pg);
        }
        x += m.advance[j];
    }
    // The stop after the last code point has no glyph of its own, so the last line sets it.
    if (li + 1 == out.lines.size()) out.carets[n] = {x, static_cast<int>(li)};
}

}  // namespace

TextLayout layoutText(std::string_view utf8, const TextStyle& style, glm::vec2 box, float pixelsPerUnit,
                      FontLibrary& fonts) {
    std::u32string text = utf8::decode(utf8);
    return layoutText(std::u32string_view(text), style, box, pixelsPerUnit, fonts);
}

TextLayout layoutText(std::u32string_view text, const TextStyle& style, glm::vec2 box, float pixelsPerUnit,
                      FontLibrary& fonts) {
    TextLayout out;
    // A zero, negative or NaN scale becomes 1, and the size is kept above zero, so the render size
    // is asked for with a positive value.
    const float ppu = pixelsPerUnit > 1e-6f ? pixelsPerUnit : 1.0f;
    const float size = std::max(style.size, 0.01f);
    const int rs = FontLibrary::renderSize(size * ppu);
    // Layout units per rendered pixel: a size of 16 drawn from glyphs rendered at 32 gives 0.5.
    const float k = size / static_cast<float>(rs);
    out.renderSize = rs;
    out.unitsPerPixel = k;
    const FontMetrics m = fonts.metrics(style.font, rs);
    const float natural = m.lineHeight * k;
    out.lineHeight = natural * style.lineSpacing;
    out.ascent = m.ascender * k;

    const Measured measured = measureGlyphs(text, style.font, rs, k, fonts, out);
    breakLines(text, measured.advance, style.wrap && box.x > 0.0f, box.x, out);

    // Line spacing applies between lines but not below the last: three lines of natural height 20
    // at spacing 1.5 take 2 * 30 + 20 = 80. Text taller than the box gets a negative top when it
    // is aligned to the middle or bottom.
    const float total = out.lineHeight * (out.lines.size() - 1) + natural;
    float top = 0.0f;
    if (style.valign == TextVAlign::Middle)
        top = (box.y - total) * 0.5f;
    else if (style.valign == TextVAlign::Bottom)
        top = box.y - total;
    // Has to be set before the lines are placed, as placeLine widens extent.x to the longest line.
    out.extent = {0.0f, total};

    // One stop before each code point and one after the last, so empty text still has a caret.
    out.carets.assign(text.size() + 1, CaretStop{});
    for (size_t li = 0; li < out.lines.size(); ++li) placeLine(li, top, style, box, measured, k, out);
    return out;
}

}  // namespace engine
