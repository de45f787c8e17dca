#pragma once
// Names of the pooled effect templates in the pool "Pools", and the pick between the blood and the
// blood-free bite effects.
#include <string>

class PoolConstants {
public:
    static inline const std::string Breaker = "Pool_Breaker";
    static inline const std::string BuildingExplosion = "Pool_Building_Explosion";
    static inline const std::string EnemyBite = "Pool_Enemy_Bited";
    static inline const std::string LevelUp = "Pool_LevelUp";
    static inline const std::string HudText = "HudText";
    static inline const std::string VehicleExplosion = "Pool_Vehicle_Explosion";
    static inline const std::string AtomBomb = "Item_AtomBomb";
    static inline const std::string AtomBombWarning = "Item_AtomBomb_Warning";
    static inline const std::string AtomExplosion = "Pool_Atom_Explosion";
    static inline const std::string HoleExplosion = "Pool_Hole_Explosion";
    static inline const std::string EnemyBiteBig = "Pool_Enemy_Bited_Big";
    static inline const std::string EnemyBiteNoBlood = "Pool_Enemy_Bited_NoBlood";
    static inline const std::string EnemyBiteNoBloodBig = "Pool_Enemy_Bited_NoBlood_Big";
    static inline const std::string GodzillaDeath = "Pool_Godzilla_Death";

    // The setting is read on every call, so a change in the pause popup shows on the next bite.
    static const std::string& GetEnemyBite();
    static const std::string& GetEnemyBiteBig();
};
