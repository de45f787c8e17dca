#pragma once
// The monster lab's viewer: one monster's display model at a time, the lock overlay and light for a
// monster the player does not own, and the deploy button. Browsing to an owned monster equips it.
//
// Content: {"type": "BrontakUI", "PanelLocked": "@Locked", "LightLocked": "@/Lab Light",
//           "ColorUnlock": "#fff4e0", "ColorLock": "#6b7cff", "ButtonDeploy": ..., "ButtonDeployMask": ...,
//           "ActiveSprite": "Sprites/UI/button", "NoActiveSprite": "Sprites/UI/button",
//           "ColorActive": "#5cc84a", "ColorNotActive": "#9aa0a6", "DinoList": ["@Stand/Dino_0", ...]}
// The arrows call BrontakUI.OnClickPrev and OnClickNext, the deploy button BrontakUI.OnClickDeploy.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/DinoCallback.h"
#include "core/SingletonGame.h"
#include "engine/render/Light.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

class BrontakUI : public Tavrik::SingletonGame<BrontakUI> {
public:
    engine::Ref<engine::GameObject> PanelLocked;
    engine::Ref<engine::Light> LightLocked;
    glm::vec4 ColorUnlock{1.0f};
    glm::vec4 ColorLock{1.0f};
    engine::Ref<engine::ui::Image> ButtonDeploy;
    engine::Ref<engine::ui::Image> ButtonDeployMask;
    std::string ActiveSprite;
    std::string NoActiveSprite;
    glm::vec4 ColorActive{1.0f};
    glm::vec4 ColorNotActive{1.0f};
    // Told whenever the player moves to another monster (and on a refresh).
    DinoCallback<> NavigateCallback;
    // The display models, indexed by monster id.
    std::vector<engine::Ref<engine::GameObject>> DinoList;
    // The shown monster's name: the string key of DinoNameKeys by monster id (content; empty past its end).
    engine::Ref<engine::ui::Text> TxtDinoName;
    std::vector<std::string> DinoNameKeys;

    int IndexId() const { return _indexId; }
    void SetIndexId(int id) { _indexId = id; }

    void onStart() override;
    void Show(int id);
    // A refresh of the monster shown.
    void Show();
    void OnClickNext();
    void OnClickPrev();
    void ShowCurrentDino();
    void OnClickDeploy();

private:
    void paintDeploy(const std::string& sprite, glm::vec4 color);

    int _indexId = 0;
};
