#pragma once
// Driver of "LoadingScene": plays the deployment sequence and opens "GameScene". A monster that did
// not go into the previous match gets the long sequence (4.2 s, untitled); the same monster again
// gets the short one (2 s, titled "加载中..."). Waits are in game time. Each sequence brings the
// equipped monster: its display model (DinoDisplay + id) is put into every holder.
//
// Content: {"type": "LoadingScene", "TxtTitle": "@Canvas/Title", "NewDeploy": "@NewDeploy",
//           "OldDeploy": "@OldDeploy", "DinoHolders": ["@NewDeploy/Monster", "@OldDeploy/Monster"],
//           "DinoDisplay": "Monsters/Display/Dino_"}; both sequences start hidden. OnSpaceShipFly can
//           be called from content when a ship flies.
#include <string>
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class LoadingScene : public Tavrik::SingletonGame<LoadingScene> {
public:
    static constexpr float TimeNewDeploy = 4.2f;
    static constexpr float TimeOldDeploy = 2.0f;
    static inline const char* const LoadingTitle = "loading.title";

    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::GameObject> NewDeploy;
    engine::Ref<engine::GameObject> OldDeploy;
    // Where the deployment sequences carry the monster; each gets the equipped one's display model.
    std::vector<engine::Ref<engine::Transform>> DinoHolders;
    std::string DinoDisplay = "Monsters/Display/Dino_";

    void onStart() override;

    // The spaceship cue of the deployment.
    void OnSpaceShipFly();

private:
    void placeMonster(int id);
};
