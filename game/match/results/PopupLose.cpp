/*
 * Settles a lost match and then waits for the player to choose a way out. Show fixes the meat
 * amount in _totalMeat, stores it with the quest counts, and only then gives the ads their turn.
 * OnClickX3 may later pay more on the basis of that same amount. Both exits go through leave,
 * which passes on whether the tripling ad was watched before it changes the scene.
 */
#include "match/results/PopupLose.h"

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "match/hud/UiManager.h"
#include "match/results/QuestManager.h"
#include "match/results/ResultRewards.h"
#include "play/MatchHub.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(PopupLose, "PopupLose") {
    type.field("PopupBase", &PopupLose::PopupBase)
        .field("TxtMeat", &PopupLose::TxtMeat)
        .field("TxtTitle", &PopupLose::TxtTitle)
        .field("ButtonX3", &PopupLose::ButtonX3)
        .field("EffectMeat", &PopupLose::EffectMeat);
    type.method("Show", &PopupLose::Show)
        .method("OnClickX3", &PopupLose::OnClickX3)
        .method("OnClickReplay", &PopupLose::OnClickReplay)
        .method("OnClickMenu", &PopupLose::OnClickMenu);
}

void PopupLose::Show() {
    // One result per match: a second opening pays nothing.
    if (_shown) return;
    // Nor does a match already won.
    if (const MatchHub* match = MatchHub::Find(); match && match->State() == MatchState::Won) return;
    _shown = true;
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::Lose();
    // Kept in a member because OnReward needs the amount that was paid here, possibly long after
    // the opening.
    _totalMeat = ResultRewards::EatenThisMatch();
    UiUtils::SetKey(TxtTitle, "lose.title", {{"level", GameSave::GetCurrentLevel()}});
    UiUtils::SetText(TxtMeat, std::to_string(_totalMeat));
    {
        const VumSave::WriteBatch oneWrite;  // the meat and the quests' deeds of the match go together
        GameModels::SetMeat(_totalMeat);
        QuestManager::Instance().UpdateTotalQuest();
    }
    UiManager::Instance().Visible(false);
    GameAnalytic::PlayLevelLose();
    // Comes last, when the write batch has closed, so the meat and quests are already handed over
    // before an ad can interrupt.
    ResultRewards::AdsAtOpening();
}

void PopupLose::OnClickX3() {
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::LoseX3,
                                           [self = engine::Ref<PopupLose>(this)](int id) {
                                               // The answer comes back through a callback, so the
                                               // reference is tested in case the popup went away
                                               // with its scene.
                                               if (self) self->OnReward(id);
                                           });
}

void PopupLose::OnReward(int id) {
    // Another popup's reward, or a second answer for the same tripling: nothing more to pay.
    if (id != AdsRewardID::LoseX3 || _isWatchAds) return;
    // With 40 meat eaten, Show has already paid 40; this pays 80 more, for 120 in all. It must
    // therefore be given the single amount, not a tripled one.
    ResultRewards::PayTripled(_totalMeat, ButtonX3, TxtMeat, EffectMeat);
    _isWatchAds = true;
}

void PopupLose::OnClickReplay() {
    leave(Constants::LoadingScene);
}

void PopupLose::OnClickMenu() {
    leave(Constants::MenuScene);
}

void PopupLose::leave(const std::string& sceneName) {
    // A second press while the scene change is pending must not run the leaving ads or load a
    // scene again.
    if (_left) return;
    _left = true;
    ResultRewards::AdsAtLeaving(_isWatchAds);
    engine().loadScene(sceneName);
}
