#pragma once
// A piece of bonus meat: the monster that touches it counts MeatAmount citizens eaten; it is eaten
// with the no-blood bite effect (always that one) and does not come back.
//
// Content: on an object tagged "ItemBonus" with a trigger collider, {"type": "Item_Bonus", "MeatAmount": 3}
#include <cstdint>

#include "core/MonoBase.h"

class Item_Bonus : public Tavrik::MonoBase {
public:
    int32_t MeatAmount = 1;

    // Eaten: the bite effect, and the object goes. Only the first call counts.
    void Destroy();
    bool IsEaten() const { return _isEaten; }

private:
    bool _isEaten = false;
};
