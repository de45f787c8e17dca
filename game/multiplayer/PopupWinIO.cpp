/*
 * Builds the result table of a multiplayer match. Show collects the profiles still alive as
 * objects, orders copies of that list, and picks the table rows and the end row by whether the
 * player was knocked out. It then settles the match through IoMatchEnd, hides the match UI and
 * runs the opening ads; OnClickBack runs the leaving ads and loads the menu. _shown and _left let
 * each of the two happen once.
 */
#include "multiplayer/PopupWinIO.h"

#include <algorithm>
#include <string>

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "engine/core/ComponentRegistry.h"
#include "match/hud/UiManager.h"
#include "match/results/ResultRewards.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoMatchEnd.h"
#include "multiplayer/RoomManager.h"

CHOMP_COMPONENT(PopupWinIO, "PopupWinIO") {
    type.field("PopupBase", &PopupWinIO::PopupBase)
        .field("TxtMeat", &PopupWinIO::TxtMeat)
        .field("TxtTitle", &PopupWinIO::TxtTitle)
        .field("EndSlot", &PopupWinIO::EndSlot)
        .field("Slots", &PopupWinIO::Slots)
        .field("Header", &PopupWinIO::Header)
        .field("ColorEnded", &PopupWinIO::ColorEnded)
        .field("ColorLose", &PopupWinIO::ColorLose);
    type.method("Show", &PopupWinIO::Show).method("OnClickBack", &PopupWinIO::OnClickBack);
}

namespace {

constexpr size_t kTableRows = 4;

bool byLevelThenEaten(const DinoProfile* a, const DinoProfile* b) {
    // Level outweighs the eaten count: level 30 with 2 eaten stands above level 25 with 9.
    if (a->CurrentLevel != b->CurrentLevel) return a->CurrentLevel > b->CurrentLevel;
    return a->TotalEnemy > b->TotalEnemy;
}

std::vector<DinoProfile*> roomProfiles() {
    std::vector<DinoProfile*> out;
    // Skips references whose profile is gone, so the comparators may dereference every pointer
    // they get.
    for (auto& ref : RoomManager::Instance().DinoProfiles)
        if (DinoProfile* p = ref.get()) out.push_back(p);
    return out;
}

}  // namespace

std::vector<DinoProfile*> PopupWinIO::FullOrder(const std::vector<DinoProfile*>& room) {
    std::vector<DinoProfile*> order = room;
    std::stable_sort(order.begin(), order.end(), byLevelThenEaten);
    return order;
}

std::vector<DinoProfile*> PopupWinIO::SurvivorsFirst(const std::vector<DinoProfile*>& room) {
    std::vector<DinoProfile*> order = room;
    std::stable_sort(order.begin(), order.end(), [](const DinoProfile* a, const DinoProfile* b) {
        // Level and eaten count matter only between two players in the same state: a survivor at
        // level 20 stands above a knocked-out player at level 60.
        if (a->IsEndIo() != b->IsEndIo()) return !a->IsEndIo();
        return byLevelThenEaten(a, b);
    });
    return order;
}

void PopupWinIO::Show() {
    if (_shown) return;  // one result per match
    _shown = true;
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::Win();
    const std::vector<DinoProfile*> room = roomProfiles();
    const std::vector<DinoProfile*> full = FullOrder(room);
    // The minimum keeps the range inside a small room: three profiles give three rows, not four.
    std::vector<DinoProfile*> table(full.begin(), full.begin() + std::min(kTableRows, full.size()));
    DinoProfile* mine = DinoProfile::Mine();
    DinoProfile* last = full.empty() ? nullptr : full.back();
    DinoProfile* endRow = last;
    bool win = false;
    const bool knockedOut = mine && mine->IsEndIo();
    if (engine::ui::Image* header = Header.get()) header->color = knockedOut ? ColorLose : ColorEnded;
    if (knockedOut) {
        UiUtils::SetKey(TxtTitle, "results.lose_io");
        const std::vector<DinoProfile*> survivors = SurvivorsFirst(room);
        table.assign(survivors.begin(), survivors.begin() + std::min(kTableRows, survivors.size()));
        // A player already in the table is not repeated; the end row then keeps the last of the
        // full order, which ignores who survived.
        if (std::find(table.begin(), table.end(), mine) == table.end()) endRow = mine;
    } else if (mine) {
        UiUtils::SetKey(TxtTitle, "results.match_ended", {{"rank", mine->RankIndex + 1}});
        // RankIndex counts from 0, so 4 is the first place outside the four table rows; the title
        // shows it as 5.
        if (mine->RankIndex >= static_cast<int>(kTableRows)) endRow = mine;
        win = mine->RankIndex == 0;
    }
    if (WinIOSlot* end = EndSlot.get(); end && endRow) end->Config(*endRow);
    for (size_t k = 0; k < Slots.size(); ++k) {
        WinIOSlot* row = Slots[k].get();
        if (!row) continue;
        // Rows left over in a room smaller than the table are hidden, so they do not show template
        // content.
        if (k < table.size())
            row->Config(*table[k]);
        else
            row->gameObject().setActive(false);
    }
    UiUtils::SetText(TxtMeat, std::to_string(mine ? mine->TotalEnemy : 0));
    // The loss screen may have counted the match already; a first place still counts as a win.
    if (!IoMatchEnd::CountOnce(mine, win) && win) GameModels::SetTotalWin();
    UiManager::Instance().Visible(false);
    ResultRewards::AdsAtOpening();
}

void PopupWinIO::OnClickBack() {
    if (_left) return;
    _left = true;
    ResultRewards::AdsAtLeaving(false);
    engine().loadScene(Constants::MenuScene);
}
