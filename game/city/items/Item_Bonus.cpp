/*
 * Ends a piece of bonus meat with a bite effect where it stood, setting its flag first so that a
 * repeated touch does nothing.
 */
#include "city/items/Item_Bonus.h"

#include "core/PoolUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "play/PoolConstants.h"

CHOMP_COMPONENT(Item_Bonus, "Item_Bonus") {
    type.field("MeatAmount", &Item_Bonus::MeatAmount);
}

void Item_Bonus::Destroy() {
    if (_isEaten) return;
    _isEaten = true;
    Tavrik::PoolUtils::Spawn(PoolConstants::EnemyBiteNoBlood, transform().position(), glm::quat(1, 0, 0, 0));
    gameObject().destroy();
}
