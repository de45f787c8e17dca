#pragma once
// The mission panel of a campaign level: shows the mission's progress, counts what the player's
// monster reports, and wins the level (GameManager::Win) when the target is reached or the timer
// of a bonus or human-revenge level runs out. The match driver calls Init once when the match starts.
//
// ModeList holds the counting displays indexed by mission type: KillCitizen, KillRival, LevelUp,
// DestroyBuilding, FleeBomb. Every display starts hidden; Init shows the level's own.
//
// Content: {"type": "PanelModeUI", "ModeBonus": "@Bonus", "ModeHumanRevenge": "@HumanRevenge",
//           "ModeList": ["@KillCitizen", "@KillRival", "@LevelUp", "@DestroyBuilding", "@FleeBomb"]}
#include <functional>
#include <vector>

#include "core/GameEnum.h"
#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "match/missions/ModeBase.h"
#include "match/missions/ModeBonus.h"
#include "match/missions/ModeHumanRevenge.h"

class DinoProfile;

class PanelModeUI : public Tavrik::SingletonGame<PanelModeUI> {
public:
    engine::Ref<::ModeBonus> ModeBonus;
    engine::Ref<::ModeHumanRevenge> ModeHumanRevenge;
    std::vector<engine::Ref<ModeBase>> ModeList;

    // type is a GameEnum::GameType; maxValue the level's target.
    void Init(int type, int maxValue);
    // The flee-bomb mission is down to its last bomb: the current count is the target minus 1.
    bool IsFleeBombEnd() const;
    void UpdateValue(int val);
    void UpdateValueDirect(int val);

    // The mission type given to Init (KillCitizen before it).
    GameEnum::GameType MissionType() const { return _type; }
    // The counting display of this level, or none (timer levels, before Init).
    ModeBase* CurrentMode() const { return _currentModeBase.get(); }

private:
    void ShowTooltip(int type, int maxValue);
    // Subscribes the counting of the mission type; returns what undoes it.
    std::function<void()> connect(GameEnum::GameType type, DinoProfile& profile);
    void disconnect();

    engine::Ref<ModeBase> _currentModeBase;
    GameEnum::GameType _type = GameEnum::GameType::KillCitizen;
    // Undoes the subscriptions of an earlier Init, so a second one does not count twice.
    std::function<void()> _unsubscribe;
};
