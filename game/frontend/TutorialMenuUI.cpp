#include "frontend/TutorialMenuUI.h"

#include "core/UiUtils.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/Canvas.h"
#include "ui/DeployCircleUI.h"

CHOMP_COMPONENT(TutorialMenuUI, "TutorialMenuUI") {
    type.field("HandTutorialPlay", &TutorialMenuUI::HandTutorialPlay)
        .field("ButtonDeploy", &TutorialMenuUI::ButtonDeploy);
    type.method("OnClickPlay", &TutorialMenuUI::OnClickPlay);
}

void TutorialMenuUI::onStart() {
    UiUtils::SetActive(HandTutorialPlay, false);
    // Both conditions must hold for the hand to appear: the flag is not yet 1 and MaxLevel is
    // exactly 1.
    if (IsTutorialHandPlay() || GameModels::GetGameData().MaxLevel != 1) return;
    UiUtils::SetActive(HandTutorialPlay, true);
    // The deploy button gets a drawing layer of its own, over the hand's dimming overlay.
    if (engine::GameObject* button = ButtonDeploy.get()) {
        engine::ui::Canvas* layer = button->getComponent<engine::ui::Canvas>();
        // A canvas already on the button is reused, so a second one is not added.
        if (!layer) layer = &button->addComponent<engine::ui::Canvas>();
        layer->overrideSorting = true;
        layer->sortOrder = DeployLayerOrder;
    }
}

bool TutorialMenuUI::IsTutorialHandPlay() {
    return engine::Prefs::getInt(Key) == 1;
}

void TutorialMenuUI::PassTutorialHandPlay() {
    engine::Prefs::setInt(Key, 1);
}

void TutorialMenuUI::OnClickPlay() {
    {
        // The passed hand and the level to play are one change: a kill keeps both or neither.
        const VumSave::WriteBatch oneWrite;
        PassTutorialHandPlay();
        GameSave::SetCurrentLevel(1);
    }
    UiUtils::SetActive(HandTutorialPlay, false);
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    DeployCircleUI::Instance().Show();
}
