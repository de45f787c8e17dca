#include "frontend/SettingMusicSlot.h"

#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"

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
    GameManager* manager = GameManager::Find();
    LevelManager* level = manager ? manager->CurrentLevel.get() : nullptr;
    GameManager::PlayMatchMusic(level ? level->GameType() : GameEnum::GameType::KillCitizen);
}
