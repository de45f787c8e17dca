/*
 * Fills a monster's overhead label and turns it with the camera. Setup writes the name and
 * starting level, then either hides the progress bar for a rival or subscribes it to the local
 * player's profile, whose events drive it from then on. The camera transform is fetched on
 * enabling and read in every late update.
 */
#include "monsters/DinoInfoHead.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "monsters/CameraController.h"
#include "monsters/DinoProfile.h"
#include "monsters/TopDownCamera.h"
#include "play/UserInfo.h"

CHOMP_COMPONENT(DinoInfoHead, "DinoInfoHead") {
    type.field("TxtName", &DinoInfoHead::TxtName)
        .field("TxtLevel", &DinoInfoHead::TxtLevel)
        .field("Bar", &DinoInfoHead::Bar);
}

void DinoInfoHead::SetUserInfo(const ::UserInfo& info) {
    if (TxtLevel) TxtLevel->setKey("head.level_start", {{"n", 1}});
    if (TxtName) TxtName->setText(info.UserName);
    if (info.UserId != 0) {
        // Rivals show no progress: hide the bar's whole group (two levels above the bar image).
        if (Bar) {
            engine::GameObject* group = Bar->gameObject().parentObject();
            if (group && group->parentObject()) group = group->parentObject();
            if (group) group->setActive(false);
        }
        return;
    }
    setBar(0.0f);
    DinoProfile* mine = DinoProfile::Mine();
    // The local profile may not be found yet at this point, so the label falls back to the one on
    // its own monster.
    if (!mine) mine = gameObject().getComponentInParent<DinoProfile>();
    if (!mine) return;
    mine->OnLevelCallback.Add([this](int) { setBar(0.0f); }, this);
    mine->OnTotalEnemyCallback.Add(
        [this](int, int toNext, const ::LevelDinoConfig& config) {
            if (config.EnemyToNextLevel <= 0) {
                setBar(0.0f);  // no step set: nothing sensible to show
                return;
            }
            // Progress 3 of 10 gives 0.3; 13 of 10 gives 1.3 and shows as 0.3, while exactly 10 of
            // 10 stays a full bar.
            const float x = static_cast<float>(toNext) / static_cast<float>(config.EnemyToNextLevel);
            setBar(x > 1.0f ? x - 1.0f : x);
        },
        this);
}

void DinoInfoHead::UpdateLevel(int level) {
    if (TxtLevel) TxtLevel->setKey("head.level", {{"n", level}});
}

void DinoInfoHead::onEnable() {
    ::TopDownCamera* rig = CameraController::Instance().TopDownCamera.get();
    _cam = rig ? &rig->transform() : nullptr;
}

void DinoInfoHead::onLateUpdate() {
    if (!_cam) return;
    const glm::vec3 at = transform().position();
    // Looking along the camera's forward, not at its position, keeps labels parallel wherever they
    // stand.
    transform().lookAt(at + _cam->forward());
}

void DinoInfoHead::setBar(float fill) {
    if (Bar) Bar->setFillAmount(fill);
}
