#pragma once
// The sprites the desktop services draw their own canvases with (the house ad, the review card).
// The engine names none of them: the game's content describes them in "Services/OverlayArt.json",
// e.g. {"panel": "UI/card", "star": "UI/star"}. A sprite left empty draws the
// element as a plain rectangle of its colour.
#include <string>

namespace engine {

class Resources;

struct OverlayArt {
    std::string panel;   // a rounded card, sliced
    std::string pill;    // a rounded bar, sliced
    std::string circle;  // a disc
    std::string button;  // a raised button, sliced
    std::string star;    // a rating star
    std::string close;   // the close mark of a full-screen ad
    std::string treat;   // what flies out of the house ad monster's mouth

    static constexpr const char* kPath = "Services/OverlayArt";
    // Missing or malformed members stay empty; errors go to the error log, naming the file.
    static OverlayArt parse(const std::string& json, const std::string& file);
    // The content's description, or all empty when there is none.
    static OverlayArt load(const Resources& resources);
};

// A sprite path as the overlay widgets take it: none for an empty one.
inline const char* spriteOrNone(const std::string& path) {
    return path.empty() ? nullptr : path.c_str();
}

}  // namespace engine
