/*
 * Runs the revive offer as a countdown with two outcomes. Show opens the popup, hides the HUD,
 * pauses the spawners and starts the named CountDown routine. A matching reward in OnReward stops
 * the count and undoes those steps before play goes on, while Hide, reached by the decline button
 * or by the count, closes the popup and reports the loss. Close is the shared ending that decides
 * nothing about the match.
 */
#include "match/results/PopupRevive.h"

#include <string>

#include "city/hazards/LevelSpawnAtomBomb.h"
#include "city/hazards/LevelSpawnDrill.h"
#include "engine/core/ComponentRegistry.h"
#include "match/hud/UiManager.h"
#include "monsters/DinoController.h"
#include "play/MatchHub.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(PopupRevive, "PopupRevive") {
    type.field("PopupBase", &PopupRevive::PopupBase)
        .field("TxtTime", &PopupRevive::TxtTime)
        .field("NoThanks", &PopupRevive::NoThanks);
    type.method("Show", &PopupRevive::Show)
        .method("OnClickRevive", &PopupRevive::OnClickRevive)
        .method("Hide", &PopupRevive::Hide);
}

namespace {
constexpr const char* kCountDown = "CountDown";
}

void PopupRevive::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    _time = StartTime;
    showTime();
    // Hidden again at each opening, since an earlier offer in the same match may have left the
    // button visible.
    if (engine::GameObject* decline = NoThanks.get()) decline->setActive(false);
    // Two routines counting on the same _time would make the offer run out twice as fast.
    stopRoutine(kCountDown);
    startRoutine(kCountDown, CountDown());
    UiManager::Instance().Visible(false);
    pauseHazards(true);
}

void PopupRevive::pauseHazards(bool status) {
    // Only a level that has the spawners pauses them; asking for one would make it.
    if (LevelSpawnAtomBomb* bombs = LevelSpawnAtomBomb::Find()) bombs->Pause(status);
    const MatchHub* match = MatchHub::Find();
    // An empty mission, from a missing hub or a hub without one, simply leaves the drills alone.
    const auto mission = match ? match->CurrentMission() : std::nullopt;
    if (mission && mission->type == GameEnum::GameType::HumanRevenge)
        if (LevelSpawnDrill* drills = LevelSpawnDrill::Find()) drills->Pause(status);
}

engine::Routine PopupRevive::CountDown() {
    while (true) {
        // The wait comes before the subtraction, so the starting 10 stays up for a full second.
        // The decline button appears at 8, after two waits, and the tenth wait brings 0 and the
        // loss.
        co_await engine::WaitSeconds{1.0f};
        _time -= 1;
        showTime();
        if (_time <= NoThanksTime)
            if (engine::GameObject* decline = NoThanks.get()) decline->setActive(true);
        if (_time <= 0) {
            Hide();
            co_return;
        }
    }
}

void PopupRevive::OnClickRevive() {
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::Revive,
                                           [self = engine::Ref<PopupRevive>(this)](int id) {
                                               if (self) self->OnReward(id);
                                           });
}

void PopupRevive::OnReward(int id) {
    if (id != AdsRewardID::Revive) return;
    // A reward that arrives after the offer ran out must not raise a monster of a lost match.
    ::PopupBase* base = PopupBase.get();
    if (base && !base->IsShow) return;
    // The count has to stop before play resumes; left running, it would reach 0 and call Hide,
    // losing the match that was just continued.
    stopRoutine(kCountDown);
    if (base) base->Exit();
    MatchHub& match = MatchHub::Instance();
    if (DinoController* dino = match.Player()) dino->Revive();
    match.ResumeAfterRevive();
    UiManager::Instance().Visible(true);
    pauseHazards(false);
    GameAnalytic::Reward(GameAnalytic::Revive);
}

void PopupRevive::Hide() {
    Close();
    MatchHub::Instance().Lose();
}

void PopupRevive::Close() {
    stopRoutine(kCountDown);
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}

void PopupRevive::showTime() {
    if (engine::ui::Text* label = TxtTime.get()) label->setText(std::to_string(_time));
}
