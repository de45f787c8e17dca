#include "frontend/SettingMusicSlot.h"

#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"

CHOMP_COMPONENT(SettingMusicSlot, "SettingMusicSlot") {
    type.field("Icon", &SettingMusicSlot::Icon);
    type.method("Show", &SettingMusicSlot::Show).method("OnClick", &SettingMusicSlot::OnClick);
}

namespace {
void paint(const engine::Ref<engine::ui::Image>& icon, bool on) {
    if (engine::ui::Image* image = icon.get())
        image->color = on ? SettingMusicSlot::OnColor : SettingMusicSlot::OffColor;
}
}  // namespace

void SettingMusicSlot::Show() {
    Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    paint(Icon, manager && manager->IsMusicOn());
}

void SettingMusicSlot::OnClick() {
    Tavrik::SoundManager* manager = Tavrik::SoundManager::Instance();
    if (!manager) return;
    if (manager->IsMusicOn()) {
        paint(Icon, false);
        manager->MusicOff();
    } else {
        paint(Icon, true);
        manager->MusicOn();
        playSceneMusic();
    }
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
    GameManager* manager = scene().findObjectOfType<GameManager>();
    LevelManager* level = manager ? manager->CurrentLevel.get() : nullptr;
    const GameEnum::GameType type = level ? level->GameType() : GameEnum::GameType::KillCitizen;
    const bool campaign = GameSave::GameMode == GameEnum::GameMode::Campaign;
    if (campaign && type == GameEnum::GameType::Bonus)
        SoundUtils::Bonus();
    else if (campaign && type == GameEnum::GameType::HumanRevenge)
        SoundUtils::Human();
    else
        SoundUtils::CrowdChaos();
}
