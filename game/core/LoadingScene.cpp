/*
 * Compares the equipped monster's id with the saved one, shows the matching one of two deployment
 * sequences, and starts a routine that waits out its length and then loads the game scene. The
 * saved id changes only on the new-monster path.
 */
#include "core/LoadingScene.h"

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/ScenePoolCheck.h"
#include "core/UiUtils.h"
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

// Hides one sequence before showing the other, so the two do not overlap.
void show(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    UiUtils::SetActive(hidden, false);
    UiUtils::SetActive(shown, true);
}
}  // namespace

void LoadingScene::onStart() {
    // Bad pool content of the match ends the program here, before the deployment plays.
    ScenePoolCheck::Check(Constants::GameScene);
    const int id = DinoModels::GetData().DinoEquipId;
    if (id == GameSave::GetCurrentBrontak()) {
        show(OldDeploy, NewDeploy);
        UiUtils::SetText(TxtTitle, LoadingTitle);
        startRoutine("LoadGame", LoadGame(TimeOldDeploy));
        return;
    }
    show(NewDeploy, OldDeploy);
    UiUtils::SetText(TxtTitle, "");
    startRoutine("LoadGame", LoadGame(TimeNewDeploy));
    // Saved after the comparison, which needs the previous id. With 1 saved and 3 equipped, the
    // long sequence plays and 3 is stored; the next load with 3 takes the short branch.
    GameSave::SetCurrentBrontakId(id);
}

void LoadingScene::OnSpaceShipFly() {
    SoundUtils::SpaceShipFly();
}
