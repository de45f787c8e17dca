#pragma once
// The central actor of every match: one per monster, the player's and every rival alike. It ties
// the profile, head label, bite and movement together, computes the damage, reacts to contacts with
// buildings, vehicles and items, presents level-ups, and runs death, revive, timed immortality and
// the end-of-match freeze.
//
// Content: {"type": "DinoController", "Id": 14, "DinoType": "Normal", "InfoHead": "@InfoHead",
//           "DinoProfile": "@", "LevelUpParticle": "@LevelUpParticle", "Immortal": "@Immortal"}
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "core/GameEnum.h"
#include "core/MonoBase.h"
#include "engine/core/Contact.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animator;
}
namespace Tavrik {
class Particle;
}
struct UserInfo;
struct LevelDinoConfig;
class DinoInfoHead;
class DinoProfile;
class DinoMovement;
class Item_Support;
class Item_Bonus;

class DinoController : public Tavrik::MonoBase {
public:
    int Id = 0;
    GameEnum::DinoType DinoType = GameEnum::DinoType::Normal;
    engine::Ref<DinoInfoHead> InfoHead;
    engine::Ref<::DinoProfile> DinoProfile;
    // The level-up effect: shown and played on every level-up and support item pickup.
    engine::Ref<Tavrik::Particle> LevelUpParticle;
    // The monster is immortal exactly while this child is active.
    engine::Ref<engine::GameObject> Immortal;

    ::DinoMovement* DinoMovement() const { return _dinoMovement.get(); }
    float PowerAddMore() const { return _powerAddMore; }
    bool IsImmortal() const;

    void onStart() override;
    void onTriggerBegin(const engine::Contact& contact) override;

    // Called by the match driver right after it makes the monster. A missing level configuration
    // falls back to the defaults of LevelDinoConfig (with an error line).
    void Init(const ::UserInfo& userInfo, const ::LevelDinoConfig& config);
    void Init(const ::UserInfo& userInfo, const ::LevelDinoConfig* config);
    // Damage per hit before the item bonus: base power x (1 + 0.1 x (level - 1)).
    float GetPower() const;
    void Death();
    // Kills the monster unless it is dead or immortal; callback runs last, only if it died.
    void Death(std::function<void()> callback);
    void Revive();
    void ImmortalByTime(float time);
    // Freezes the monster for good (match end): it counts as dead from now on.
    void Static();
    // Local scale 1 + 0.2 x (level - 1) on each axis.
    void SetScale();
    void SetPowerAdd(float ratio);

    // The support item effects (value and time as carried by the item).
    void ItemNextLevel(float value);
    void ItemPowerUp(float value, float time);
    void ItemSpeed(float value, float time);
    void ItemImmortal(float time);
    void ItemNextLevel(const Item_Support& item);
    void ItemPowerUp(const Item_Support& item);
    void ItemSpeed(const Item_Support& item);
    void ItemImmortal(const Item_Support& item);

private:
    void OnLevelUp(int level);
    // False when the object carries no building (or vehicle) to hit.
    bool hitBuilding(engine::GameObject& other, const engine::Contact& contact);
    bool hitVehicle(engine::GameObject& other, const engine::Contact& contact);
    void pushBack();
    void takeSupport(Item_Support& item);
    void eatBonus(Item_Bonus& item);
    // size 0: the label's own size and fade.
    void showHudText(glm::vec3 at, const std::string& text, glm::vec4 color, float size, float fadeTime);
    void playLevelUpParticle();
    // A point under the monster on screen, clear of its head label (at scale 1: LevelUpTextDrop units).
    glm::vec3 belowOnScreen(glm::vec3 at) const;
    static constexpr float LevelUpTextDrop = 3.0f;
    void setAnimBool(const char* name, bool value);
    engine::Routine DeathRoutine(float time);
    engine::Routine ItemPowerRoutine(float time);
    engine::Routine ItemImmortalRoutine(float time);

    engine::Ref<::DinoMovement> _dinoMovement;
    engine::Ref<engine::Animator> _anim;
    float _powerAddMore = 0.0f;
};
