#pragma once
// Keeps one reminder pending: a day after the game was last started, it invites the player back
// for the daily free monster. Each start cancels what is shown or scheduled and schedules anew.
//
// Content: {"type": "LocalNotification"} (in the scene the game starts with).
#include "core/SingletonGame.h"

class LocalNotification : public Tavrik::SingletonGame<LocalNotification> {
public:
    static constexpr const char* ChannelId = "free_monster";
    static constexpr const char* ChannelName = "Free Monster Channel";
    static constexpr const char* ChannelDescription = "Generic notifications";
    static constexpr int ChannelImportance = 4;           // high
    static constexpr const char* Title = "notify.title";  // string table keys
    static constexpr const char* Text = "notify.text";

    void onCreate() override;

    void Init();
    void SendLoginClaimBrontak();
};
