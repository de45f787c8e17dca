#pragma once
// A text label: UTF-8 (Chinese and Latin mixed), size in canvas units, colour, alignment on both
// axes, wrapping inside the element's rectangle, and an optional outline. The layout is cached
// until the string, style, rectangle or on-screen size changes.
#include <string>

#include "engine/core/Fields.h"
#include "engine/text/Strings.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Text : public Graphic {
public:
    Text() { raycastTarget = false; }

    float fontSize = 40.0f;
    bool bold = false;
    TextAlign align = TextAlign::Center;
    TextVAlign valign = TextVAlign::Middle;
    bool wrap = true;
    float lineSpacing = 1.0f;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
    float outlineWidth = 0.0f;  // canvas units; 0 draws none
    // Shrinks the size (down to minFontSize) until the text fits the rectangle without splitting a
    // word. The floor is 12 pixels at the 540x960 reference window: smaller is not read.
    bool shrinkToFit = false;
    float minFontSize = 24.0f;
    // What still does not fit is cut and ends in "…" (names, counts); off, it runs over.
    bool ellipsis = false;

    // Every text's size is multiplied by this (the player's "large text": about 1.3). A text that
    // no longer fits its rectangle at the larger size steps back down, never below its own size
    // (or minFontSize when it shrinks to fit anyway), so a layout that fit before still fits.
    static float globalScale();
    static void setGlobalScale(float scale);

    // A keyed label reads its text from the current language and follows it when it changes.
    const std::string& text() const;
    void setText(std::string text) {
        text_ = std::move(text);
        key_.clear();
    }
    void setKey(std::string key, TextArgs args = {});
    const std::string& key() const { return key_; }
    bool hasArguments() const { return !args_.empty(); }
    // What the last layout shows: the text, or its cut form ending in "…".
    const std::string& shownText() const { return shown_; }
    // The size the last layout used (fontSize unless it was shrunk).
    float fittedSize() const { return fittedSize_; }

    // The layout as last drawn or measured (element space: x from the left, y down from the top).
    const TextLayout& layout(const Rect& rect, float pixelsPerUnit);
    // Size the text needs at this width (0: one line per paragraph).
    glm::vec2 preferredSize(float width = 0.0f, float pixelsPerUnit = 1.0f);

    // A caret before code point `index` (InputField sets it; -1 hides it).
    void setCaret(int index, bool visible) {
        caret_ = index;
        caretVisible_ = visible;
    }

    void draw(DrawContext& ctx, const Rect& rect) override;

private:
    TextStyle style(float size) const;
    bool overflows(const TextLayout& l, glm::vec2 box) const;
    void cutToFit(const TextStyle& st, glm::vec2 box, float pixelsPerUnit);
    mutable std::string text_;
    std::string shown_;
    float fittedSize_ = 0.0f;
    std::string key_;
    TextArgs args_;
    mutable uint64_t keyRevision_ = 0;
    TextLayout layout_;
    // What the cached layout was made from.
    std::string cachedText_;
    TextStyle cachedStyle_;
    glm::vec2 cachedBox_{-1.0f};
    int cachedRenderSize_ = -1;
    int caret_ = -1;
    bool caretVisible_ = false;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::TextAlign> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {{"Left", 0}, {"Center", 1}, {"Right", 2}};
        return e;
    }
};
template <>
struct engine::EnumNames<engine::TextVAlign> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {{"Top", 0}, {"Middle", 1}, {"Bottom", 2}};
        return e;
    }
};
