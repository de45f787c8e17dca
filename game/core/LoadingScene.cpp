#include "core/LoadingScene.h"

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"

CHOMP_COMPONENT(LoadingScene, "LoadingScene") {
    type.field("TxtTitle", &LoadingScene::TxtTitle)
        .field("NewDeploy", &LoadingScene::NewDeploy)
        .field("OldDeploy", &LoadingScene::OldDeploy);
    type.method("OnSpaceShipFly", &LoadingScene::OnSpaceShipFly);
}

namespace {
engine::Routine LoadGame(float delay) {
    co_await engine::WaitSeconds{delay};
    engine::Engine::current().loadScene(Constants::GameScene);
}

void show(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    if (engine::GameObject* h = hidden.get()) h->setActive(false);
    if (engine::GameObject* s = shown.get()) s->setActive(true);
}

void setTitle(const engine::Ref<engine::ui::Text>& label, const char* text) {
    if (engine::ui::Text* t = label.get()) t->setText(text);
}
}  // namespace

void LoadingScene::onStart() {
    const int id = DinoModels::GetData().DinoEquipId;
    if (id == GameSave::GetCurrentBrontak()) {
        show(OldDeploy, NewDeploy);
        setTitle(TxtTitle, LoadingTitle);
        startRoutine("LoadGame", LoadGame(TimeOldDeploy));
        return;
    }
    show(NewDeploy, OldDeploy);
    setTitle(TxtTitle, "");
    startRoutine("LoadGame", LoadGame(TimeNewDeploy));
    GameSave::SetCurrentBrontakId(id);
}

void LoadingScene::OnSpaceShipFly() {
    SoundUtils::SpaceShipFly();
}
