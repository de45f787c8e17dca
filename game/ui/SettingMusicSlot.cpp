#include "ui/SettingMusicSlot.h"

#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(SettingMusicSlot, "SettingMusicSlot") {
    type.field("Icon", &SettingMusicSlot::Icon);
    type.method("Show", &SettingMusicSlot::Show).method("OnClick", &SettingMusicSlot::OnClick);
}

bool SettingMusicSlot::isOn(const Tavrik::SoundManager& manager) const {
    return manager.IsMusicOn();
}

void SettingMusicSlot::turn(Tavrik::SoundManager& manager, bool on) {
    if (!on) {
        manager.MusicOff();
        return;
    }
    manager.MusicOn();
    playSceneMusic();
}

// Switching music on plays nothing by itself: the row starts what the scene plays.
void SettingMusicSlot::playSceneMusic() {
    const std::string& name = scene().name();
    if (name == Constants::MenuScene) {
        SoundUtils::Menu();
        return;
    }
    if (name != Constants::GameScene) return;
    // The scene's own driver only: asking for the instance would build a match here.
    const MatchHub* match = MatchHub::Find();
    const auto mission = match ? match->CurrentMission() : std::nullopt;
    MatchHub::PlayMatchMusic(mission ? mission->type : GameEnum::GameType::KillCitizen);
}
