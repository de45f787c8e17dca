#include "match/results/PopupWin.h"

#include <algorithm>
#include <exception>
#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/LevelUtils.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/AttributionService.h"
#include "engine/store/KeyValueStore.h"
#include "match/hud/UiManager.h"
#include "match/results/QuestManager.h"
#include "match/results/ResultRewards.h"
#include "play/MatchHub.h"
#include "services/AdsManager.h"
#include "services/AdsRewardID.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(PopupWin, "PopupWin") {
    type.field("PopupBase", &PopupWin::PopupBase)
        .field("TxtTitle", &PopupWin::TxtTitle)
        .field("TxtMeat", &PopupWin::TxtMeat)
        .field("TxtLevelReward", &PopupWin::TxtLevelReward)
        .field("BarReward", &PopupWin::BarReward)
        .field("EffectMeat", &PopupWin::EffectMeat)
        .field("ButtonX3", &PopupWin::ButtonX3)
        .field("PanelBrontakReward", &PopupWin::PanelBrontakReward)
        .field("PanelBrontakPlay", &PopupWin::PanelBrontakPlay)
        .field("ButtonClaim", &PopupWin::ButtonClaim)
        .field("Unlocked", &PopupWin::Unlocked)
        .field("PanelProgress", &PopupWin::PanelProgress)
        .field("ButtonMenu", &PopupWin::ButtonMenu)
        .field("ButtonUpgrade", &PopupWin::ButtonUpgrade)
        .field("DinoList", &PopupWin::DinoList)
        .field("DinoPlayList", &PopupWin::DinoPlayList);
    type.method("Show", &PopupWin::Show)
        .method("OnClickX3", &PopupWin::OnClickX3)
        .method("OnClickClaim", &PopupWin::OnClickClaim)
        .method("OnClickMenu", &PopupWin::OnClickMenu)
        .method("OnClickReplay", &PopupWin::OnClickReplay)
        .method("OnClickNext", &PopupWin::OnClickNext);
}

namespace {

// The first levels report their wins to attribution; the service may throw, the win goes on (the
// failure goes to the log, not the error log).
void sendWinAttribution(int level) {
    engine::AttributionService* service = engine::Engine::current().service<engine::AttributionService>();
    if (!service) return;
    try {
        service->sendEvent("af_win_level_" + std::to_string(level), "af_currency", "USD");
    } catch (const std::exception& e) {
        engine::log("Attribution Error: ", e.what());
    }
}

}  // namespace

void PopupWin::Show() {
    // One result per match: a second opening (the cinematic after the completed display) pays nothing.
    if (_shown) return;
    // Nor does a match already lost.
    if (const MatchHub* match = MatchHub::Find(); match && match->State() == MatchState::Lost) return;
    _shown = true;
    const int level = GameSave::GetCurrentLevel();
    if (::PopupBase* base = PopupBase.get()) base->Show();
    // Before the highest level is raised: the rating offer comes with the win of its level.
    UiManager::Instance().ShowRate();
    SoundUtils::Win();

    showReward(level);

    _totalMeat = ResultRewards::EatenThisMatch() + LevelUtils::GetMeatReward();
    UiUtils::SetKey(TxtTitle, "win.title", {{"level", level}});
    UiUtils::SetText(TxtMeat, std::to_string(_totalMeat));
    if (level >= 1 && level <= 3) sendWinAttribution(level);

    {
        // Pay, advance and count the quests in one commit: a kill between them must not pay twice on
        // the replay.
        const VumSave::WriteBatch oneWrite;
        GameModels::SetMeat(_totalMeat);
        // Only a win of the highest level reached opens the next; a replayed earlier level does not.
        if (level == GameModels::GetGameData().MaxLevel) GameModels::SetMaxLevel();
        QuestManager::Instance().UpdateTotalQuest();
    }
    UiManager::Instance().Visible(false);

    // The first wins lead straight on to the next level.
    const int maxLevel = GameModels::GetGameData().MaxLevel;
    if (maxLevel == 2) {
        UiUtils::SetActive(ButtonMenu, false);
        UiUtils::SetActive(ButtonUpgrade, false);
    } else if (maxLevel == 3) {
        UiUtils::SetActive(ButtonUpgrade, false);
    }

    GameAnalytic::PlayLevelWin();
    ResultRewards::AdsAtOpening();
}

void PopupWin::showReward(int level) {
    UiUtils::SetActive(PanelBrontakReward, false);
    UiUtils::SetActive(PanelBrontakPlay, false);
    _dinoNext = DinoModels::GetDinoNextLevel();
    if (const DinoConfig* next = _dinoNext) {
        UiUtils::SetActive(PanelBrontakReward, true);
        UiUtils::SetActive(ButtonClaim, false);
        UiUtils::SetActive(PanelProgress, false);
        for (const auto& entry : DinoList)
            if (DinoReward* picture = entry.get()) picture->SetActive(picture->Id == next->Id);
        UiUtils::SetKey(TxtLevelReward, "win.next_unlock", {{"level", level}, {"target", next->LevelUnlock}});
        if (engine::ui::Image* bar = BarReward.get())
            bar->setFillAmount(
                std::min(static_cast<float>(level) / static_cast<float>(next->LevelUnlock), 1.0f));
        if (level < next->LevelUnlock)
            UiUtils::SetActive(PanelProgress, true);
        else
            UiUtils::SetActive(ButtonClaim, true);
        return;
    }
    UiUtils::SetActive(PanelBrontakPlay, true);
    const int played = DinoModels::GetData().DinoEquipId;
    for (size_t i = 0; i < DinoPlayList.size(); ++i)
        UiUtils::SetActive(DinoPlayList[i], static_cast<int>(i) == played);
}

void PopupWin::OnClickX3() {
    AdsManager::Instance().ShowRewardVideo(AdsRewardID::WinX3, [self = engine::Ref<PopupWin>(this)](int id) {
        if (self) self->OnReward(id);
    });
}

void PopupWin::OnReward(int id) {
    // Another popup's reward, or a second answer for the same tripling: nothing more to pay.
    if (id != AdsRewardID::WinX3 || _isWatchAds) return;
    ResultRewards::PayTripled(_totalMeat, ButtonX3, TxtMeat, EffectMeat);
    _isWatchAds = true;
}

void PopupWin::OnClickClaim() {
    const DinoConfig* next = _dinoNext;
    if (!next) return;
    UiUtils::SetActive(Unlocked, true);
    UiUtils::SetActive(ButtonClaim, false);
    DinoModels::Buy(next->Id);
    SoundUtils::InAppBuy();
}

bool PopupWin::leave() {
    // One way out: a second press before the scene changes must not store another level.
    if (_left) return false;
    _left = true;
    ResultRewards::AdsAtLeaving(_isWatchAds);
    return true;
}

void PopupWin::OnClickMenu() {
    if (!leave()) return;
    engine().loadScene(Constants::MenuScene);
}

void PopupWin::OnClickReplay() {
    if (!leave()) return;
    GameSave::BackType = GameEnum::BackMenuType::Upgrade;
    engine().loadScene(Constants::MenuScene);
}

void PopupWin::OnClickNext() {
    if (!leave()) return;
    const int level = GameSave::GetCurrentLevel();
    if (level >= Constants::MaxLevel) {
        engine().loadScene(Constants::MenuScene);
        return;
    }
    if (Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance()) sound->StopAllMusic();
    GameSave::SetCurrentLevel(level + 1);
    engine().loadScene(Constants::LoadingScene);
}
