#pragma once
// The fixed roster of 19 monsters and the player's ownership and upgrades of them. Ownership lives in
// the save document (DinoData); every change is saved before the call returns.
#include <vector>

#include "core/GameEnum.h"
#include "data/DinoConfig.h"
#include "data/DinoData.h"
#include "data/DinoOwner.h"

class DinoModels {
public:
    DinoModels() = default;

    // The roster table in Id order, built on first use and never changed.
    static const std::vector<DinoConfig>& DinoList();

    // The roster state of the loaded save document.
    static DinoData& GetData();
    // None for an id outside the roster.
    static const DinoConfig* GetDinoConfig(int id);
    // None when the monster is not owned.
    static DinoOwner* GetDinoOwner(int id);
    // The first level-unlocked monster in table order that is not owned yet; none when all are.
    static const DinoConfig* GetDinoNextLevel();

    // Adds the monster with both tracks at step 0 and equips it. Takes no meat: callers charge first.
    // Owned monsters and ids outside the roster change nothing.
    static void Buy(int id);
    static bool IsBuy(int id);
    // One step up the track. Takes no meat. Not owned, or already at the last step: nothing changes.
    static void Upgrade(GameEnum::DinoUpgradeType type, int id);
    // Whether the track is at its last step (false for a monster not owned).
    static bool IsEndUpgrade(GameEnum::DinoUpgradeType type, int id);
    // Equips without an ownership check (callers equip owned monsters); ids outside the roster are refused.
    static void Equip(int id);
    // Buys every monster not owned yet, in table order; the last one bought ends up equipped.
    static void UnlockAll();
    // Counts entries: true when there are as many as roster rows.
    static bool IsUnlockAll();
};
