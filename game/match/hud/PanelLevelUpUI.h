#pragma once
// The eaten count of the player's monster, which is also the meat the match pays, with a bar of its
// progress toward the next growth level. The match driver calls Init when the match starts; from
// then on both follow the player's meals.
//
// Content: {"type": "PanelLevelUpUI", "Bar": "@Track/Fill", "TxtMeat": "@Count"}
#include "core/DinoCallback.h"
#include "core/SingletonGame.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class DinoProfile;

class PanelLevelUpUI : public Tavrik::SingletonGame<PanelLevelUpUI> {
public:
    // Its local x scale is the fill, 0 to 1.
    engine::Ref<engine::Transform> Bar;
    engine::Ref<engine::ui::Text> TxtMeat;

    // Empties the bar, shows "0" and follows the player's profile (once, however often it is called).
    void Init();
    // The bar at toNext meals of a growth step of `step`.
    void ShowProgress(int toNext, int step);

private:
    engine::Ref<DinoProfile> _profile;
    DinoCallback<>::Token _subscription = 0;
};
