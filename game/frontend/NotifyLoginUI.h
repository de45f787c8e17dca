#pragma once
// The badge on the menu's login button: lit while the current day's reward is unclaimed.
//
// Content: {"type": "NotifyLoginUI", "Notify": "@Badge"}
#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"

class NotifyLoginUI : public Tavrik::SingletonGame<NotifyLoginUI> {
public:
    engine::Ref<engine::GameObject> Notify;

    void onStart() override { Check(); }
    void Check();
};
