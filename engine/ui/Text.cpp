/*
 * Turns a string or a language key into placed glyphs and draws them as quads. draw() asks
 * layout() for the glyphs; layout() refreshes the string through text(), then reuses its last
 * result unless the string, starting style, box or rendered size differs. On a miss it lays out at
 * the scaled font size, steps down where allowed, and at last lets cutToFit() end the text in an
 * ellipsis. The global scale is shared by the labels and counts from the next layout on.
 */
#include "engine/ui/Text.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/text/Utf8.h"

namespace engine::ui {

const std::string& Text::text() const {
    // A keyed label is looked up lazily, on the first read after the key or the language revision
    // changed; that is why text_ and keyRevision_ are mutable. A label without a key returns its
    // stored string untouched.
    if (!key_.empty() && keyRevision_ != Strings::revision()) {
        text_ = Strings::text(key_, args_);
        keyRevision_ = Strings::revision();
    }
    return text_;
}

void Text::setKey(std::string key, TextArgs args) {
    key_ = std::move(key);
    args_ = std::move(args);
    // Makes the next text() look the key up again, which holds as long as the live revision is not
    // 0.
    keyRevision_ = 0;
}

TextStyle Text::style(float size) const {
    TextStyle s;
    s.size = size;
    s.font = bold ? FontStyle::Bold : FontStyle::Regular;
    s.align = align;
    s.valign = valign;
    s.wrap = wrap;
    s.lineSpacing = lineSpacing;
    return s;
}

bool Text::overflows(const TextLayout& l, glm::vec2 box) const {
    // Half a unit of slack absorbs rounding: in a box 100 high, 100.4 still fits and 100.6 does
    // not. A split word counts as overflow even when the extents fit.
    return l.extent.y > box.y + 0.5f || l.extent.x > box.x + 0.5f || l.brokeWord;
}

// The longest start of the text that fits with "…" after it (whole code points, trailing spaces
// dropped); the ellipsis alone when nothing does.
void Text::cutToFit(const TextStyle& st, glm::vec2 box, float pixelsPerUnit) {
    const std::u32string all = utf8::decode(text_);
    auto attempt = [&](size_t n) {
        std::u32string s = all.substr(0, n);
        while (!s.empty() && (s.back() == U' ' || s.back() == U'\n')) s.pop_back();
        s += U'\u2026';
        return s;
    };
    // The search assumes that a shorter start never fits worse than a longer one. With 10 code
    // points it tries 5 first; if that fits it tries 7, otherwise 2. Empty text skips the loop and
    // yields the bare ellipsis.
    size_t lo = 0, hi = all.size();  // attempt(lo) is kept; attempt(hi) is known not to fit
    TextLayout best = layoutText(std::u32string_view(attempt(0)), st, box, pixelsPerUnit);
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        const std::u32string s = attempt(mid);
        TextLayout l = layoutText(std::u32string_view(s), st, box, pixelsPerUnit);
        if (overflows(l, box)) {
            hi = mid;
        } else {
            lo = mid;
            best = std::move(l);
        }
    }
    shown_ = utf8::encode(attempt(lo));
    layout_ = std::move(best);
}

namespace {
float gGlobalScale = 1.0f;
}

float Text::globalScale() {
    return gGlobalScale;
}

void Text::setGlobalScale(float scale) {
    // NaN fails the comparison too, so it also falls back to 1.
    gGlobalScale = scale > 0.0f ? scale : 1.0f;
}

const TextLayout& Text::layout(const Rect& rect, float pixelsPerUnit) {
    text();
    glm::vec2 box = rect.size();
    float size = fontSize * gGlobalScale;
    int rs = FontLibrary::renderSize(size * pixelsPerUnit);
    TextStyle st = style(size);
    // st keeps the size before shrinking, so a label that had to shrink still matches here on the
    // next frame and skips the whole search.
    if (rs == cachedRenderSize_ && box == cachedBox_ && st == cachedStyle_ && text_ == cachedText_)
        return layout_;
    shown_ = text_;
    layout_ = layoutText(text_, st, box, pixelsPerUnit);
    // Only a box that was given a size can be overflowed.
    const bool sized = box.x > 0.0f && box.y > 0.0f;
    // Without shrink-to-fit a scaled-up text may still step back down to its own size.
    const float floor = shrinkToFit ? std::min(minFontSize, fontSize) : fontSize;
    if ((shrinkToFit || size > fontSize) && sized) {
        // Step down until the text fits on whole words (or, unwrapped, on one line).
        while (size > floor && overflows(layout_, box)) {
            // The floor is tried exactly: 40 with a minimum of 24 goes 36, 32.4, 29.16, 26.24, 24.
            // A global scale of 1.3 without shrinkToFit goes 52, 46.8, 42.12, 40.
            size = std::max(floor, size * 0.9f);
            layout_ = layoutText(text_, style(size), box, pixelsPerUnit);
        }
    }
    if (ellipsis && sized && overflows(layout_, box)) cutToFit(style(size), box, pixelsPerUnit);
    fittedSize_ = size;
    cachedText_ = text_;
    cachedStyle_ = st;
    cachedBox_ = box;
    cachedRenderSize_ = rs;
    return layout_;
}

glm::vec2 Text::preferredSize(float width, float pixelsPerUnit) {
    text();
    TextLayout l = layoutText(text_, style(fontSize * gGlobalScale), {width, 0.0f}, pixelsPerUnit);
    return l.extent;
}

void Text::draw(DrawContext& ctx, const Rect& rect) {
    glm::vec4 c = drawColor();
    if (c.a <= 0.0f) return;
    const TextLayout& l = layout(rect, ctx.pixelsPerUnit);
    // Layout space is y down from the top-left; element space is y up.
    auto emit = [&](glm::vec2 offset, glm::vec4 rgba) {
        for (const PlacedGlyph& g : l.glyphs) {
            const Glyph& gl = *g.glyph;
            // With rect.max.y at 200, a glyph spanning 10 to 30 down from the top lands between
            // 170 and 190.
            glm::vec2 p0(rect.min.x + g.min.x + offset.x, rect.max.y - g.max.y + offset.y);
            glm::vec2 p1(rect.min.x + g.max.x + offset.x, rect.max.y - g.min.y + offset.y);
            glm::vec2 ps(gl.page->width(), gl.page->height());
            glm::vec4 uv(gl.position.x / ps.x, gl.position.y / ps.y, (gl.position.x + gl.size.x) / ps.x,
                         (gl.position.y + gl.size.y) / ps.y);
            ctx.list.quad(p0, p1, uv, rgba, Shade::Glyph, gl.page);
        }
    };
    if (outlineWidth > 0.0f && outlineColor.a > 0.0f) {
        glm::vec4 oc = outlineColor;
        oc.a *= c.a;
        const float w = outlineWidth;
        const glm::vec2 dirs[8] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                   {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};
        // The copies go into the list before the fill, so the fill covers their middle and only
        // the rim shows.
        for (auto d : dirs) emit(d * w, oc);
    }
    emit({0.0f, 0.0f}, c);
    if (caret_ >= 0 && caretVisible_ && !l.carets.empty()) {
        size_t i = std::min(static_cast<size_t>(caret_), l.carets.size() - 1);
        const CaretStop& cs = l.carets[i];
        float top = l.lines.empty() ? 0.0f : l.lines[cs.line].top;
        float x = rect.min.x + cs.x;
        // At least two pixels wide, however small the canvas is scaled.
        float w = std::max(2.0f / std::max(ctx.pixelsPerUnit, 1e-3f), fontSize * 0.07f);
        ctx.list.quad({x - w * 0.5f, rect.max.y - top - l.lineHeight}, {x + w * 0.5f, rect.max.y - top},
                      glm::vec4(0, 0, 1, 1), c, Shade::Solid, nullptr);
    }
}

CHOMP_COMPONENT(Text, "Text") {
    type.inherit<Graphic>()
        .property<std::string>(
            "Text", [](const Text& t) { return t.text(); },
            [](Text& t, const std::string& s) {
                // setText() clears the key, so it is saved first and put back. A keyed label
                // therefore stays keyed whichever of Text and Key is set first.
                std::string key = t.key();
                t.setText(s);
                if (!key.empty()) t.setKey(key);
            })
        .property<std::string>(
            // A copy keeps a filled-in text as it reads (its arguments are not properties).
            "Key", [](const Text& t) { return t.hasArguments() ? std::string() : t.key(); },
            [](Text& t, const std::string& k) {
                if (!k.empty()) t.setKey(k);
            })
        .field("FontSize", &Text::fontSize)
        .field("Bold", &Text::bold)
        .field("Align", &Text::align)
        .field("VAlign", &Text::valign)
        .field("Wrap", &Text::wrap)
        .field("LineSpacing", &Text::lineSpacing)
        .field("OutlineColor", &Text::outlineColor)
        .field("OutlineWidth", &Text::outlineWidth)
        .field("ShrinkToFit", &Text::shrinkToFit)
        .field("MinFontSize", &Text::minFontSize)
        .field("Ellipsis", &Text::ellipsis);
}

}  // namespace engine::ui
