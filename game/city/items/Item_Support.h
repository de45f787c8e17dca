#pragma once
// A support item standing in the city: the monster that touches it gets a boost (level, power,
// speed or immortality; the monster controller applies it) and the item disappears. It comes back
// after a random delay of the level's LevelItemSupport.Times at a random free slot.
//
// Content: on an object tagged "ItemSupport" with a trigger collider,
//   {"type": "Item_Support", "Type": "Power", "Value": 50, "Time": 10}
#include <memory>

#include <glm/glm.hpp>

#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "engine/core/Routine.h"

struct ItemPosition;

class Item_Support : public Tavrik::MonoBase {
public:
    // Where a taken item waits: out of reach and out of sight.
    static constexpr glm::vec3 FarAway{20000.0f, 20000.0f, 20000.0f};

    GameEnum::ItemSupportType Type = GameEnum::ItemSupportType::NextLevel;
    float Value = 1.0f;
    float Time = 10.0f;

    // Occupies the slot and stands there. A missing slot (none free) keeps the item away and tries
    // again after another respawn delay.
    void SetPosition(std::shared_ptr<ItemPosition> itemPosition);
    // Taken: moves away, frees the slot and starts the respawn. Only the first call of an
    // appearance counts (two monsters touching it in one step get one boost).
    void Destroy();
    // Standing at a slot, ready to be taken.
    bool IsPlaced() const { return static_cast<bool>(_itemPosition); }
    const std::shared_ptr<ItemPosition>& Slot() const { return _itemPosition; }

private:
    // Stands at the slot; false when it has no target.
    bool place(std::shared_ptr<ItemPosition> itemPosition);
    engine::Routine RespawnRoutine();

    std::shared_ptr<ItemPosition> _itemPosition;
};
