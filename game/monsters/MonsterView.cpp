/*
 * Free functions that pass questions about monsters on to their components and to the camera
 * controller. Nothing is stored here, so an answer holds only for the moment of the call.
 */
#include "play/MonsterView.h"

#include "monsters/CameraController.h"
#include "monsters/DinoAttack.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

namespace MonsterView {

engine::Transform* GameCamera() {
    return CameraController::GameCamera();
}

engine::Transform& TransformOf(const DinoController& monster) {
    return monster.transform();
}

bool IsActive(const DinoController& monster) {
    return monster.gameObject().activeInHierarchy();
}

// Empty tells a monster that has no DinoAttack apart from one whose radius is 0.
std::optional<float> BiteRadius(const engine::GameObject& monster) {
    const DinoAttack* attack = monster.getComponent<DinoAttack>();
    if (!attack) return std::nullopt;
    return attack->BiteRadius();
}

DinoProfile* ProfileOf(engine::GameObject& part) {
    return part.getComponentInParent<DinoProfile>();
}

void AddStreetScore(DinoProfile& monster, int score) {
    monster.AddStreetScore(score);
}

std::optional<Place> LivingPlayer() {
    const DinoProfile* monster = DinoProfile::Mine();
    // A dead monster counts the same as none at all.
    if (!monster || monster->IsDeath) return std::nullopt;
    return Place{monster->transform().position(), monster->transform().localScale().x};
}

}  // namespace MonsterView
