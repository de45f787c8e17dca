#pragma once
// The match's touch hint, shown when its object starts. The first steering input of any kind closes
// it: a press outside the buttons (which steers at once: the hint takes no presses), a key, a
// gamepad's button or stick. In a new player's first matches (no campaign level won yet) it then
// tells once, when the player first lets go, that the monster runs on.
//
// Content: {"type": "TouchTutorialUI", "Panel": "@Hint", "RunOnKey": "tutorial.run_on", "RunOnTime": 3.5}
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class TouchTutorialUI : public Tavrik::SingletonGame<TouchTutorialUI> {
public:
    engine::Ref<engine::GameObject> Panel;
    std::string RunOnKey = "tutorial.run_on";
    float RunOnTime = 3.5f;  // seconds the run-on note stays

    void onStart() override;
    void onUpdate() override;
    // Closes the hint (the bot's first touch calls it too).
    void OnClick();

    bool IsShown() const;
    // A new player's match: the run-on note is due once the player lets go.
    bool ExplainsRunOn() const { return _explainRunOn; }

private:
    static bool firstMatches();
    static bool anyInput();
    void watchRelease();

    bool _explainRunOn = false;
    bool _steering = false;
};
