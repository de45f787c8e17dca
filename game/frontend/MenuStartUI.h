#pragma once
// The menu's main screen: shows the meat and the highest level reached, and its play button starts
// the campaign at that level through "LoadingScene".
//
// Content: {"type": "MenuStartUI", "TxtMeat": "@Meat/Count", "TxtLevel": "@Level/Text"}; the play
// button calls MenuStartUI.OnClickPlay.
#include "core/MonoBase.h"
#include "engine/ui/Text.h"

class MenuStartUI : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::ui::Text> TxtLevel;

    void onStart() override;

    // Fills the labels from the save document.
    void Refresh();
    void OnClickPlay();

    // The level the play button starts: the highest reached, at least the first.
    static int PlayLevel();
};
