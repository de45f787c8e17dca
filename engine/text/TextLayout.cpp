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
    static constexpr std::u32string_view kClosing = U"，。！？、；：）》」』】〉…,.!?;:)]}%";
    return kClosing.find(c) != std::u32string_view::npos;
}

bool isSpace(char32_t c) {
    return c == U' ' || c == U'\t' || c == 0x3000;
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
    const float ppu = pixelsPerUnit > 1e-6f ? pixelsPerUnit : 1.0f;
    const float size = std::max(style.size, 0.01f);
    const int rs = FontLibrary::renderSize(size * ppu);
    const float k = size / static_cast<float>(rs);
    out.renderSize = rs;
    out.unitsPerPixel = k;
    const FontMetrics m = fonts.metrics(style.font, rs);
    const float natural = m.lineHeight * k;
    out.lineHeight = natural * style.lineSpacing;
    out.ascent = m.ascender * k;

    const size_t n = text.size();
    std::vector<const Glyph*> glyphs(n, nullptr);
    std::vector<float> advance(n, 0.0f);  // including kerning with the previous glyph
    for (size_t i = 0; i < n; ++i) {
        if (text[i] == U'\n') continue;
        const Glyph& g = fonts.glyph(text[i], style.font, rs);
        glyphs[i] = &g;
        if (g.placeholder) ++out.missingGlyphs;
        float kern = (i > 0 && glyphs[i - 1]) ? fonts.kerning(*glyphs[i - 1], g, rs) : 0.0f;
        advance[i] = (g.advance + kern) * k;
    }

    // Greedy line breaking.
    const bool wrap = style.wrap && box.x > 0.0f;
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
                if ((isSpace(p) && !isSpace(c)) ||
                    ((isCjk(c) || isCjk(p)) && !isSpace(c) && !noBreakBefore(c)))
                    lastBreak = i;
            }
            if (wrap && i > start && !isSpace(c) && x + advance[i] > box.x + 1e-3f) {
                const bool atBreak = lastBreak != std::u32string_view::npos && lastBreak > start;
                if (!atBreak) out.brokeWord = true;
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
        float w = 0.0f, trailing = 0.0f;
        for (size_t j = line.first; j < line.end; ++j) {
            w += advance[j];
            trailing = isSpace(text[j]) ? trailing + advance[j] : 0.0f;
        }
        line.width = w - trailing;
        out.lines.push_back(line);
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

    const float total = out.lineHeight * (out.lines.size() - 1) + natural;
    float top = 0.0f;
    if (style.valign == TextVAlign::Middle)
        top = (box.y - total) * 0.5f;
    else if (style.valign == TextVAlign::Bottom)
        top = box.y - total;
    out.extent = {0.0f, total};

    out.carets.assign(n + 1, CaretStop{});
    for (size_t li = 0; li < out.lines.size(); ++li) {
        TextLine& line = out.lines[li];
        line.top = top + out.lineHeight * li;
        line.baseline = line.top + out.ascent;
        const float room = box.x > 0.0f ? box.x : line.width;
        if (style.align == TextAlign::Center)
            line.left = (room - line.width) * 0.5f;
        else if (style.align == TextAlign::Right)
            line.left = room - line.width;
        out.extent.x = std::max(out.extent.x, line.width);
        float x = line.left;
        size_t lineEnd = li + 1 < out.lines.size() ? out.lines[li + 1].first : n;
        for (size_t j = line.first; j < lineEnd && j <= n; ++j) {
            if (j < n && j >= line.end) {
                // Skipped spaces and the newline: the caret stays at the line's end.
                out.carets[j] = {x, static_cast<int>(li)};
                continue;
            }
            out.carets[j] = {x, static_cast<int>(li)};
            if (j == n) break;
            const Glyph* g = glyphs[j];
            if (g && g->page) {
                PlacedGlyph pg;
                pg.glyph = g;
                pg.min = {x + (advance[j] - g->advance * k) + g->bearing.x * k,
                          line.baseline - g->bearing.y * k};
                pg.max = pg.min + glm::vec2(g->size) * k;
                pg.line = static_cast<int>(li);
                out.glyphs.push_back(pg);
            }
            x += advance[j];
        }
        if (li + 1 == out.lines.size()) out.carets[n] = {x, static_cast<int>(li)};
    }
    return out;
}

}  // namespace engine
