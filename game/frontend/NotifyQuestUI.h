#pragma once
// The badge on the menu's quest button: lit while a quest tier can be claimed.
//
// Content: {"type": "NotifyQuestUI", "Notify": "@Badge"}
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class NotifyQuestUI : public Tavrik::SingletonGame<NotifyQuestUI> {
public:
    engine::Ref<engine::GameObject> Notify;

    void onStart() override { Check(); }
    void Check();
};
