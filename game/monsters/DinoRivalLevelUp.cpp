/*
 * Runs one routine for a rival's whole life: it sleeps for a random time, looks the profile up
 * again because it may have gone or died meanwhile, and then reports a random catch to it.
 */
#include "monsters/DinoRivalLevelUp.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(DinoRivalLevelUp, "DinoRivalLevelUp") {
    type.field("TimeEats", &DinoRivalLevelUp::TimeEats).field("Meats", &DinoRivalLevelUp::Meats);
}

void DinoRivalLevelUp::onStart() {
    _dinoProfile = gameObject().getComponent<DinoProfile>();
    startRoutine("EatRoutine", EatRoutine());
}

engine::Routine DinoRivalLevelUp::EatRoutine() {
    while (true) {
        co_await engine::WaitSeconds{engine::Engine::current().random().range(TimeEats[0], TimeEats[1])};
        DinoProfile* profile = _dinoProfile.get();
        if (!profile || profile->IsDeath) co_return;  // a rival is never revived
        // The integer draw leaves out its upper bound, so the default {1, 3} gives 1 or 2.
        profile->UpdateTotalEnemy(engine::Engine::current().random().range(Meats[0], Meats[1]));
    }
}
