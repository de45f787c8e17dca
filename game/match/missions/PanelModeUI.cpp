/*
 * Picks the display for the level's mission and wires it to the player's monster. Init first drops
 * the wiring of an earlier call, then starts either a timer display, which reports the win itself,
 * or a counting display, whose FinishCallback reports it. For a counting mission, the callbacks of
 * DinoProfile reach the current display through UpdateValue or UpdateValueDirect. A single stored
 * function undoes all of these subscriptions.
 */
#include "match/missions/PanelModeUI.h"

#include <string>

#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "match/missions/PopupMission.h"
#include "monsters/DinoProfile.h"
#include "play/MatchHub.h"
#include "ui/TooltipMessageUI.h"

CHOMP_COMPONENT(PanelModeUI, "PanelModeUI") {
    type.field("ModeBonus", &PanelModeUI::ModeBonus)
        .field("ModeHumanRevenge", &PanelModeUI::ModeHumanRevenge)
        .field("ModeList", &PanelModeUI::ModeList);
}

namespace {
constexpr float kIntroTime = 4.0f;
}

void PanelModeUI::Init(int type, int maxValue) {
    // Comes before the early returns below, so that a timer level or a missing display also leaves
    // no old subscription counting.
    disconnect();
    _type = static_cast<GameEnum::GameType>(type);
    // Stays null on timer levels, where UpdateValue then does nothing and IsFleeBombEnd returns
    // false.
    _currentModeBase = nullptr;
    if (_type == GameEnum::GameType::HumanRevenge || _type == GameEnum::GameType::Bonus) {
        const bool revenge = _type == GameEnum::GameType::HumanRevenge;
        // The cast gives both branches of the conditional a common type, as the two display
        // classes are related only through ModeTimer.
        if (ModeTimer* timer = revenge ? static_cast<ModeTimer*>(ModeHumanRevenge.get()) : ModeBonus.get()) {
            timer->SetActive(true);
            timer->Init();
        } else {
            engine::logError(revenge ? "PanelModeUI: no ModeHumanRevenge display for a human-revenge level"
                                     : "PanelModeUI: no ModeBonus display for a bonus level");
        }
        // The -1 is a filler: both timer types show a message that uses the level number and no
        // target.
        ShowTooltip(type, -1);
        return;
    }
    // The type is used directly as an index, so the order of ModeList must follow GameType. A
    // negative type, one past the end and an empty entry all end up as null.
    ModeBase* mode = type >= 0 && type < static_cast<int>(ModeList.size()) ? ModeList[type].get() : nullptr;
    if (!mode) {
        engine::logError("PanelModeUI: no counting display for mission type ", type);
        return;
    }
    // Must be set before connect, which for LevelUp calls UpdateValueDirect at once and reaches
    // the display through this field.
    _currentModeBase = mode;
    mode->SetActive(true);
    mode->Init(maxValue);
    ShowTooltip(type, maxValue);
    // Added before connect for the same reason: a level-up target of 1 is met by the level 1
    // reported there, and the win would be lost without a listener.
    const auto finish = mode->FinishCallback.Add([] { MatchHub::Instance().Win(); }, this);
    std::function<void()> counting;
    if (DinoProfile* mine = DinoProfile::Mine())
        counting = connect(_type, *mine);
    else
        engine::logError("PanelModeUI: the player's monster is missing; the mission counts nothing");
    // Captures Refs and tokens rather than raw pointers, so a display or monster that is gone by
    // then is skipped. The finish listener is removed even when no counting was connected.
    _unsubscribe = [m = engine::Ref<ModeBase>(mode), finish, counting] {
        if (ModeBase* live = m.get()) live->FinishCallback.Remove(finish);
        if (counting) counting();
    };
}

// Each case adds one listener to the profile and returns a function that removes exactly that
// token. An unhandled type returns an empty function, which the caller tests before calling.
std::function<void()> PanelModeUI::connect(GameEnum::GameType type, DinoProfile& profile) {
    const engine::Ref<PanelModeUI> self(this);
    const engine::Ref<DinoProfile> owner(&profile);
    switch (type) {
        case GameEnum::GameType::KillCitizen: {
            // Only the player's own kills count, and one report can add more than 1.
            auto token = profile.OnKillEnemyCallback.Add(
                [self](bool mine, int amount) {
                    if (self && mine) self->UpdateValue(amount);
                },
                this);
            return [owner, token] {
                if (DinoProfile* p = owner.get()) p->OnKillEnemyCallback.Remove(token);
            };
        }
        case GameEnum::GameType::KillRival: {
            // The handler's condition amounts to mine != isBomb: a bite by the player or a bomb on
            // someone else counts 1, the other two combinations nothing.
            auto token = profile.OnKillRivalCallback.Add(
                [self](bool mine, bool isBomb) {
                    // The player's bite, or a bomb that killed a rival; the player killed by a bomb is no
                    // kill.
                    if (self && ((mine && !isBomb) || (isBomb && !mine))) self->UpdateValue(1);
                },
                this);
            return [owner, token] {
                if (DinoProfile* p = owner.get()) p->OnKillRivalCallback.Remove(token);
            };
        }
        case GameEnum::GameType::LevelUp: {
            UpdateValueDirect(1);  // every monster starts at level 1
            // The callback delivers the level reached, not an increase, so it replaces the value
            // shown instead of being added.
            auto token = profile.OnLevelCallback.Add(
                [self](int level) {
                    if (self) self->UpdateValueDirect(level);
                },
                this);
            return [owner, token] {
                if (DinoProfile* p = owner.get()) p->OnLevelCallback.Remove(token);
            };
        }
        case GameEnum::GameType::DestroyBuilding: {
            auto token = profile.OnDestroyBuildingCallback.Add(
                [self](bool mine, GameEnum::BuildingType) {
                    if (self && mine) self->UpdateValue(1);
                },
                this);
            return [owner, token] {
                if (DinoProfile* p = owner.get()) p->OnDestroyBuildingCallback.Remove(token);
            };
        }
        case GameEnum::GameType::FleeBomb: {
            // This callback carries no owner flag, so each call counts as one bomb.
            auto token = profile.FleeBombCallback.Add(
                [self] {
                    if (self) self->UpdateValue(1);
                },
                this);
            return [owner, token] {
                if (DinoProfile* p = owner.get()) p->FleeBombCallback.Remove(token);
            };
        }
        default:
            return {};
    }
}

void PanelModeUI::disconnect() {
    // Calling an empty std::function throws, hence the test on the first Init; clearing it
    // afterwards keeps the same tokens from being removed twice.
    if (_unsubscribe) _unsubscribe();
    _unsubscribe = nullptr;
}

void PanelModeUI::ShowTooltip(int type, int maxValue) {
    const std::string level = std::to_string(GameSave::GetCurrentLevel());
    switch (static_cast<GameEnum::GameType>(type)) {
        case GameEnum::GameType::HumanRevenge:
            TooltipMessageUI::Instance().Show(
                engine::Strings::text("intro.human_revenge", {{"level", level}}), kIntroTime);
            break;
        case GameEnum::GameType::Bonus:
            TooltipMessageUI::Instance().Show(engine::Strings::text("intro.bonus", {{"level", level}}),
                                              kIntroTime);
            break;
        default:
            PopupMission::Instance().Show(type, maxValue);
            break;
    }
}

bool PanelModeUI::IsFleeBombEnd() const {
    const ModeBase* mode = _currentModeBase.get();
    // With a target of 5 this holds at a total of 4 and no longer at 5.
    return mode && mode->GetTotal() == mode->GetMaxValue() - 1;
}

void PanelModeUI::UpdateValue(int val) {
    if (ModeBase* mode = _currentModeBase.get()) mode->UpdateValue(val);
}

void PanelModeUI::UpdateValueDirect(int val) {
    if (ModeBase* mode = _currentModeBase.get()) mode->UpdateValueDirect(val);
}
