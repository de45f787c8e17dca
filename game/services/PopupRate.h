#pragma once
// Asks once in the life of the installation for a rating: five stars. Five lead to the in-app
// review; any answer, closing included, means the player is never asked again ("rate_success").
//
// Content: {"type": "PopupRate", "PopupBase": "@", "StarList": ["@Panel/Stars/Star1", ...],
//           "StarColor": "#ffeb04"}; the stars' buttons and the close button carry PopupRateButton
//           (Id 1 to 5, and 0 for closing).
#include <vector>

#include <glm/glm.hpp>

#include "core/SingletonGame.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "ui/PopupBase.h"

class PopupRate : public Tavrik::SingletonGame<PopupRate> {
public:
    engine::Ref<::PopupBase> PopupBase;
    std::vector<engine::Ref<engine::ui::Image>> StarList;
    // What a chosen star turns to (yellow).
    glm::vec4 StarColor{1.0f, 0.922f, 0.016f, 1.0f};

    // Unless the player has answered before.
    void Show();
    // 1 to 5: that many stars; 0 or less: closed without a rating.
    void OnClick(int id);
    // The player has answered: never again.
    void Hide();
};
