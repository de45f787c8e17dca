#pragma once
// A falling atom bomb. Dropped from 30 above its warning circle, it falls on its own and explodes
// the first frame it is at height 0 or below: the blast, the crater, and everything on the Mask
// layers within half its size of the crater is destroyed, the player's own monster included. Every
// explosion is reported to the player's profile (the flee-bomb mission counts them).
//
// Content (pooled "Item_AtomBomb"): {"type": "Item_AtomBomb", "Mask": ["Building", "Vehicle",
//   "Citizen", "Player", "Rival"], "FallSpeed": 0, "FallAcceleration": 9.8}
#include <functional>
#include <vector>

#include "core/MonoBase.h"
#include "engine/physics/LayerMask.h"

class Item_AtomBomb : public Tavrik::MonoBase {
public:
    static constexpr float CraterHeight = 0.1f;
    // The crater effect and the blast's reach, per unit of the bomb's size.
    static constexpr float CraterScale = 0.3f;
    static constexpr float BlastRadius = 0.5f;

    engine::LayerMask Mask = engine::LayerMask::everything();
    // How the bomb falls: its speed when released and how fast that grows (units per second, per second).
    float FallSpeed = 0.0f;
    float FallAcceleration = 9.8f;
    // Run at the explosion, in the order added; the warning adds its own return to the pool.
    std::vector<std::function<void()>> ExplosionCallback;

    void onEnable() override;
    void onUpdate() override;

    void Drop(float scale);
    void Explosion();

    bool IsDrop() const { return _isDrop; }
    float HoleScale() const { return _holeScale; }

private:
    bool _isDrop = false;
    bool _isExplosion = false;
    float _holeScale = 0.0f;
    float _speed = 0.0f;
};
