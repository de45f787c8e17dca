#pragma once
// The root of a UI tree. A screen-space canvas fills the window and lays out against a reference
// resolution (1080 x 1920, phone portrait): by default it scales so that the whole reference area
// fits (Expand), so a portrait layout stays whole and centred in a landscape window. A world-space
// canvas is a small board in the scene (a name over a head, a health bar over a car), turned to
// face the camera; its size is its RectTransform's size in canvas units.
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine::ui {

enum class CanvasMode { ScreenSpace, WorldSpace };
enum class CanvasScale {
    Expand,              // the whole reference area is visible (one side grows)
    MatchWidthOrHeight,  // blend of matching the width (0) and the height (1), by matchWidthOrHeight
    ConstantPixelSize,   // one canvas unit is `pixelScale` pixels
};

class Canvas : public Component {
public:
    CanvasMode mode = CanvasMode::ScreenSpace;
    int sortOrder = 0;  // higher draws later, on top, and is hit first
    // A canvas inside another keeps its place in the parent's layout; with overrideSorting it is
    // drawn (and hit) as a layer of its own at its sortOrder, e.g. a button lifted over an overlay.
    bool overrideSorting = false;
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    CanvasScale scaleMode = CanvasScale::Expand;
    float matchWidthOrHeight = 0.5f;
    float pixelScale = 1.0f;
    float worldUnitsPerUnit = 0.01f;  // world space: world units per canvas unit
    bool faceCamera = true;

    // Pixels per canvas unit for a screen of this size.
    float scaleFactor(glm::vec2 screen) const;

    void onEnable() override;
    void onDisable() override;
};

}  // namespace engine::ui

template <>
struct engine::EnumNames<engine::ui::CanvasMode> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {{"ScreenSpace", 0}, {"WorldSpace", 1}};
        return e;
    }
};
template <>
struct engine::EnumNames<engine::ui::CanvasScale> {
    static constexpr bool defined = true;
    static const std::vector<std::pair<const char*, int>>& entries() {
        static const std::vector<std::pair<const char*, int>> e = {
            {"Expand", 0}, {"MatchWidthOrHeight", 1}, {"ConstantPixelSize", 2}};
        return e;
    }
};
