#pragma once
// The label over a monster: its player's name and level, and for the local player a bar of the
// progress toward the next level. It sits on a world-space canvas and turns every frame to face
// the same way as the camera rig.
//
// Content: {"type": "DinoInfoHead", "TxtName": "@InfoHead/TxtName", "TxtLevel": "@InfoHead/TxtLevel",
//           "Bar": "@InfoHead/BarGroup/BarBack/Bar"}
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui
struct UserInfo;

class DinoInfoHead : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtName;
    engine::Ref<engine::ui::Text> TxtLevel;
    // Filled image, 0..1; its grandparent is the bar's whole group, hidden for rivals.
    engine::Ref<engine::ui::Image> Bar;

    void SetUserInfo(const ::UserInfo& info);
    void UpdateLevel(int level);

    void onEnable() override;
    void onLateUpdate() override;

private:
    void setBar(float fill);
    engine::Ref<engine::Transform> _cam;
};
