/*
 * Shows the equipped monster while a timer runs, then loads the game scene. onStart compares the
 * equipped id with the one remembered from the last deployment: a match gets the old deployment
 * with a title, a difference the new one without. Each branch has its own delay.
 */
#include "scenes/LoadingScene.h"

#include <string>

#include "audio/SoundUtils.h"
#include "core/Constants.h"
#include "core/PrefapUtils.h"
#include "core/ScenePoolCheck.h"
#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

CHOMP_COMPONENT(LoadingScene, "LoadingScene") {
    type.field("TxtTitle", &LoadingScene::TxtTitle)
        .field("NewDeploy", &LoadingScene::NewDeploy)
        .field("OldDeploy", &LoadingScene::OldDeploy)
        .field("DinoHolders", &LoadingScene::DinoHolders)
        .field("DinoDisplay", &LoadingScene::DinoDisplay);
    type.method("OnSpaceShipFly", &LoadingScene::OnSpaceShipFly);
}

namespace {
engine::Routine LoadGame(float delay) {
    co_await engine::WaitSeconds{delay};
    // The engine is looked up after the wait, at the moment of loading.
    engine::Engine::current().loadScene(Constants::GameScene);
}

void show(const engine::Ref<engine::GameObject>& shown, const engine::Ref<engine::GameObject>& hidden) {
    UiUtils::SetActive(hidden, false);
    UiUtils::SetActive(shown, true);
}
}  // namespace

void LoadingScene::onStart() {
    // Bad pool content of the match ends the program here, before the deployment plays.
    ScenePoolCheck::Check(Constants::GameScene);
    const int id = DinoModels::GetData().DinoEquipId;
    placeMonster(id);
    // Compared before the id is saved below; saved first, the two would always match and the new
    // deployment would never show.
    if (id == GameSave::GetCurrentBrontak()) {
        show(OldDeploy, NewDeploy);
        UiUtils::SetKey(TxtTitle, LoadingTitle);
        startRoutine("LoadGame", LoadGame(TimeOldDeploy));
        return;
    }
    show(NewDeploy, OldDeploy);
    UiUtils::SetText(TxtTitle, "");
    startRoutine("LoadGame", LoadGame(TimeNewDeploy));
    // From now on this monster counts as known, so the next loading with it takes the branch
    // above.
    GameSave::SetCurrentBrontakId(id);
}

void LoadingScene::placeMonster(int id) {
    // The id is appended directly to the prefix: id 3 asks for the template named DinoDisplay
    // followed by "3".
    const std::string path = DinoDisplay + std::to_string(id);
    for (const auto& holder : DinoHolders) {
        engine::Transform* at = holder.get();
        // An unset holder is skipped and the others still get their model.
        if (!at) continue;
        // Whatever the holder already contains is removed first, so two models do not stand in one
        // place.
        for (engine::Transform* child : at->children()) child->gameObject().destroy();
        if (!Tavrik::PrefapUtils::LoadTemplate(path, true, at))
            engine::logError("LoadingScene: no display model '", path, "' for the equipped monster");
    }
}

void LoadingScene::OnSpaceShipFly() {
    SoundUtils::SpaceShipFly();
}
