#pragma once
// The support item slots of a level: the children of Content. When the level is made it puts every
// support item of the scene at its own random slot; a taken item asks it for a free slot when it
// comes back, after a delay drawn from Times.
//
// Content (on the level template): {"type": "LevelItemSupport", "Content": "@ItemSlots", "Times": [8, 15]}
#include <array>
#include <memory>
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

struct ItemPosition;
class Item_Support;

class LevelItemSupport : public Tavrik::SingletonGame<LevelItemSupport> {
public:
    engine::Ref<engine::Transform> Content;
    // Respawn delay range, seconds (a real number from Times[0] to Times[1]).
    std::array<float, 2> Times{10.0f, 20.0f};

    void onCreate() override;

    // A free slot chosen uniformly among the free ones; null when every slot is taken.
    std::shared_ptr<ItemPosition> GetItemPosition();
    // A respawn delay drawn from Times.
    float RespawnDelay();

    const std::vector<std::shared_ptr<ItemPosition>>& ItemPositions() const { return _itemPositionList; }
    const std::vector<engine::Ref<Item_Support>>& Items() const { return _itemSupportList; }

private:
    std::vector<engine::Ref<Item_Support>> _itemSupportList;
    std::vector<std::shared_ptr<ItemPosition>> _itemPositionList;
    std::vector<engine::Ref<engine::Transform>> _spawnPointList;
};
