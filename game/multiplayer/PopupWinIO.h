#pragma once
// The results of a multiplayer match: the table of the first four (and a fifth row for the player
// or the last), the title with the player's rank (or "你输了" after a knock-out), the meat paid, the
// ads of a result; the back button leads to the menu.
//
// Content: {"type": "PopupWinIO", "PopupBase": "@", "TxtTitle": "@Panel/Title", "TxtMeat":
// "@Panel/Meat/Count",
//           "EndSlot": "@Panel/EndRow", "Slots": ["@Panel/Table/Row0", ...]}; the back button calls
//           PopupWinIO.OnClickBack.
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "multiplayer/WinIOSlot.h"
#include "ui/PopupBase.h"

class DinoProfile;

class PopupWinIO : public Tavrik::SingletonGame<PopupWinIO> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<WinIOSlot> EndSlot;
    std::vector<engine::Ref<WinIOSlot>> Slots;
    // The title bar: ColorLose after a knock-out (as the knock-out screen), else ColorEnded.
    engine::Ref<engine::ui::Image> Header;
    glm::vec4 ColorEnded{0.25f, 0.81f, 0.37f, 1.0f};
    glm::vec4 ColorLose{0.89f, 0.25f, 0.23f, 1.0f};

    void Show();
    void OnClickBack();

    // The table's order: level, then eaten count, both highest first (ties in room order); after a
    // knock-out the survivors come before the knocked-out players.
    static std::vector<DinoProfile*> FullOrder(const std::vector<DinoProfile*>& room);
    static std::vector<DinoProfile*> SurvivorsFirst(const std::vector<DinoProfile*>& room);

private:
    bool _shown = false;
    bool _left = false;
};
