/*
 * Moves one item between a slot in the city and a far waiting place instead of destroying it.
 * _itemPosition is set only while the item holds a slot. Destroy, or a SetPosition that fails,
 * sends it away and starts RespawnRoutine, which asks the level for a slot after each delay until
 * place succeeds.
 */
#include "city/items/Item_Support.h"

#include "city/items/LevelItemSupport.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "play/ItemPosition.h"

CHOMP_COMPONENT(Item_Support, "Item_Support") {
    type.field("Type", &Item_Support::Type)
        .field("Value", &Item_Support::Value)
        .field("Time", &Item_Support::Time);
}

namespace {
constexpr const char* kRespawn = "RespawnRoutine";
}

void Item_Support::SetPosition(std::shared_ptr<ItemPosition> itemPosition) {
    // A respawn still waiting would otherwise move the item again after it has been placed here.
    stopRoutine(kRespawn);
    if (place(std::move(itemPosition))) return;
    _itemPosition.reset();
    transform().setPosition(FarAway);
    startRoutine(kRespawn, RespawnRoutine());
}

bool Item_Support::place(std::shared_ptr<ItemPosition> itemPosition) {
    // A null slot and a slot without a target both fail before anything is changed.
    engine::Transform* target = itemPosition ? itemPosition->Target.get() : nullptr;
    if (!target) return false;
    _itemPosition = std::move(itemPosition);
    _itemPosition->IsPut = true;
    transform().setPosition(target->position());
    return true;
}

void Item_Support::Destroy() {
    if (!_itemPosition) return;
    transform().setPosition(FarAway);
    // The slot is free for the whole delay, so another item may take it meanwhile.
    _itemPosition->IsPut = false;
    _itemPosition.reset();
    stopRoutine(kRespawn);
    startRoutine(kRespawn, RespawnRoutine());
}

engine::Routine Item_Support::RespawnRoutine() {
    // Every slot taken (more items than slots): wait another delay and look again.
    while (LevelItemSupport* level = LevelItemSupport::Find()) {
        co_await engine::WaitSeconds{level->RespawnDelay()};
        // The level can go away during the wait, so it is looked up again rather than using the
        // earlier pointer.
        LevelItemSupport* still = LevelItemSupport::Find();
        if (!still) co_return;
        if (place(still->GetItemPosition())) co_return;
    }
}
