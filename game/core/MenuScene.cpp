#include "core/MenuScene.h"

#include "audio/SoundUtils.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(MenuScene, "MenuScene") {}

void MenuScene::onCreate() {
    // Fills trans and the Begin values that the inherited reset methods rely on.
    MonoBase::onCreate();
    SoundUtils::Menu();
}

void MenuScene::onStart() {
    // The request is for one return to the menu only; the monster lab it asks for opens on the
    // equipped monster once the lab is part of the menu.
    if (GameSave::BackType == GameEnum::BackMenuType::Upgrade)
        GameSave::BackType = GameEnum::BackMenuType::None;
}
