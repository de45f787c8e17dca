#pragma once
// Announces a reward the menu paid: the meat amount with the meat icon, or the monster won.
//
// Content: {"type": "PopupReward", "PopupBase": "@", "TxtValue": ..., "MeatIcon": ...,
//           "DinoList": ["@Stage/Dino_1", ...]} (entry k shows monster k + 1; monster 0 is never a reward)
// The display models stand on a turning stage out of the city camera's sight; a ModelView in the
// panel draws the one shown.
#include <vector>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupReward : public Tavrik::SingletonGame<PopupReward> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtValue;
    engine::Ref<engine::GameObject> MeatIcon;
    std::vector<engine::Ref<engine::GameObject>> DinoList;

    void Show(GameEnum::RewardType type, int value);
    void Hide();
};
