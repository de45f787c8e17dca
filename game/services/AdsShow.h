#pragma once
// When an interstitial is asked for around the match results (pacing): at the opening of a result
// popup (Direct), when the player leaves it (Event), or alternating between the two (Interspersed).
// The alternation is the game's, not the scene's: it carries on from match to match although every
// scene has its own AdsShow.
//
// Content: {"type": "AdsShow", "Type": "Interspersed"}
#include "core/GameEnum.h"
#include "core/SingletonGame.h"

enum class AdsShowType { Direct = 0, Event = 1, Interspersed = 2 };
CHOMP_ENUM_NAMES(AdsShowType, {"Direct", 0}, {"Event", 1}, {"Interspersed", 2})

class AdsShow : public Tavrik::SingletonGame<AdsShow> {
public:
    AdsShowType Type = AdsShowType::Direct;

    void onCreate() override;

    // A result popup opens.
    void ShowInterDirect();
    // The player leaves a result popup by one of its buttons.
    void ShowInterEvent(bool isWatchAds);
    // Right after each of the two above: Direct at the opening, Event at a button.
    void ShowInterInterspersed(AdsShowType type, bool isWatchAds);
    // A match starts.
    void ResetInterspersed();

    // Mode Interspersed: the moment that gets the next interstitial.
    AdsShowType TypeInterspersed() const;
    // Mode Interspersed: an interstitial was shown when this match's result popup opened.
    bool IsShowInterspersed() const;

private:
    struct Pacing;
    Pacing& State() const;
};
