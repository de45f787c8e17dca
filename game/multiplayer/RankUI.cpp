/*
 * Runs the live ranking, the kill count and the match clock. Show binds a row to each profile and
 * subscribes to its level and death callbacks; a level change sorts the rows again and a rival's
 * death raises the count. The match ends through MatchHub's WinIO, either when the clock runs out
 * or when enough rivals have died. RoomManager's profiles must be in place before Show, which
 * otherwise returns without subscribing or starting the clock.
 */
#include "multiplayer/RankUI.h"

#include <algorithm>

#include "core/StringUtils.h"
#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/RoomManager.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(RankUI, "RankUI") {
    type.field("Panel", &RankUI::Panel)
        .field("MyRank", &RankUI::MyRank)
        .field("TxtKill", &RankUI::TxtKill)
        .field("TxtTimer", &RankUI::TxtTimer)
        .field("Slots", &RankUI::Slots)
        .field("TotalTime", &RankUI::TotalTime);
    type.method("Show", &RankUI::Show);
}

namespace {
const char* const kCountdown = "countdown";
}

void RankUI::onCreate() {
    MonoBase::onCreate();
    UiUtils::SetActive(Panel, false);
}

void RankUI::Show() {
    UiUtils::SetActive(Panel, true);
    UiUtils::SetKey(TxtKill, "rank.kills", {{"n", 0}});
    _totalKill = 0;
    _ended = false;
    _slotRoomList.clear();
    RoomManager& room = RoomManager::Instance();
    if (room.DinoProfiles.empty()) return;
    DinoProfile* mine = nullptr;
    for (size_t i = 0; i < room.DinoProfiles.size(); ++i) {
        DinoProfile* p = room.DinoProfiles[i].get();
        // Rows are matched by index, so a missing profile leaves its row unused and does not shift
        // the later ones.
        RankSlot* slot = i < Slots.size() ? Slots[i].get() : nullptr;
        if (!p) continue;
        if (!slot) {
            engine::logError("RankUI: no ranking row for player ", p->UserInfo.UserId, " (", Slots.size(),
                             " rows)");
            continue;
        }
        slot->gameObject().setActive(true);
        slot->Config(*p);
        // A provisional place in room order; the OnLevelChanged call below sets the real one.
        slot->Sort(static_cast<int>(i), p->CurrentLevel);
        _slotRoomList.emplace_back(slot);
        if (p->IsMine) mine = p;
    }
    for (auto& ref : room.DinoProfiles) {
        DinoProfile* p = ref.get();
        if (!p) continue;
        p->OnLevelCallback.Add(
            [self = engine::Ref<RankUI>(this)](int) {
                if (self) self->OnLevelChanged();
            },
            this);
        p->OnDeathCallback.Add(
            [self = engine::Ref<RankUI>(this)](bool isMine) {
                if (self) self->OnDeath(isMine);
            },
            this);
    }
    // MyRank is an extra row for the player, kept out of _slotRoomList so that it is not sorted
    // among the others.
    if (RankSlot* my = MyRank.get(); my && mine) my->Config(*mine);
    OnLevelChanged();
    RunTime();
}

void RankUI::RunTime() {
    _totalTime = TotalTime;
    UiUtils::SetText(TxtTimer, StringUtils::ConvertSecondTo_M_S(_totalTime));
    // A second Show restarts the clock instead of leaving two countdowns to take seconds from the
    // same total.
    stopRoutine(kCountdown);
    startRoutine(kCountdown, Countdown());
}

engine::Routine RankUI::Countdown() {
    while (true) {
        co_await engine::WaitSeconds{1.0f};
        _totalTime -= 1;
        UiUtils::SetText(TxtTimer, StringUtils::ConvertSecondTo_M_S(std::max(_totalTime, 0)));
        // A TotalTime of 3 ends the match after the third one-second wait, once 0 is on display.
        if (_totalTime <= 0) {
            // Set before WinIO, so that deaths from here on cannot end the match again.
            _ended = true;
            MatchHub::Instance().WinIO();
            co_return;
        }
    }
}

void RankUI::OnLevelChanged() {
    // Highest level first; equal levels in room order (the player before the rivals).
    std::vector<engine::Ref<RankSlot>> order = _slotRoomList;
    // Sorts the copy so that _slotRoomList stays in room order; sorting the list itself would let
    // ties keep their previous ranking.
    std::stable_sort(order.begin(), order.end(),
                     [](const engine::Ref<RankSlot>& a, const engine::Ref<RankSlot>& b) {
                         const DinoProfile* pa = a ? a->DinoProfile.get() : nullptr;
                         const DinoProfile* pb = b ? b->DinoProfile.get() : nullptr;
                         // A row without a profile counts as level 0 and the loop below skips it.
                         return (pa ? pa->CurrentLevel : 0) > (pb ? pb->CurrentLevel : 0);
                     });
    RankSlot* mineRow = nullptr;
    for (size_t k = 0; k < order.size(); ++k) {
        RankSlot* row = order[k].get();
        const DinoProfile* p = row ? row->DinoProfile.get() : nullptr;
        if (!p) continue;
        // Places are handed out in rising order, so moving a row to k leaves the rows already
        // placed before it where they are.
        row->Sort(static_cast<int>(k), p->CurrentLevel);
        if (p->IsMine) mineRow = row;
    }
    if (!mineRow) return;
    if (RankSlot* my = MyRank.get()) {
        const DinoProfile* p = mineRow->DinoProfile.get();
        // Sort also shows the row for a top-four place, the reverse of what is wanted here, so
        // ShowMyRank must follow. At index 2 Sort shows it and ShowMyRank hides it again; at index
        // 5 it ends up visible.
        my->Sort(mineRow->RankIndex, p ? p->CurrentLevel : 0);
    }
    ShowMyRank(mineRow->RankIndex >= VisibleRows);
}

void RankUI::OnDeath(bool isMine) {
    if (!isMine) UpdateKill();
}

void RankUI::UpdateKill() {
    _totalKill += 1;
    UiUtils::SetKey(TxtKill, "rank.kills", {{"n", _totalKill}});
    // With a MaxPlayer of 10 the ninth rival's death ends the match, unless the clock has done so
    // already.
    if (!_ended && _totalKill >= RoomManager::Instance().MaxPlayer - 1) {
        _ended = true;
        // Stops the clock, which would otherwise run on and call WinIO a second time.
        stopRoutine(kCountdown);
        MatchHub::Instance().WinIO();
    }
}

void RankUI::ShowMyRank(bool status) {
    if (RankSlot* my = MyRank.get()) my->gameObject().setActive(status);
}
