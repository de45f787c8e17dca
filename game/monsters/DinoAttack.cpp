/*
 * Bites whatever the sphere around PointBite finds, sorted by tag: an enemy dies and counts as
 * meals, an aircraft goes to bitePlane, and another monster goes through DinoController::Death
 * with a callback that pays the killer. Meals are added to the DinoProfile on this object, whose
 * CurrentLevel decides which monsters may be eaten. The sphere's radius is tied to the monster's
 * scale and is recomputed when the level callback fires.
 */
#include "monsters/DinoAttack.h"

#include <cmath>

#include "audio/SoundUtils.h"
#include "city/EnemyController.h"
#include "core/Tags.h"
#include "data/GameSave.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"
#include "play/AircraftBite.h"

CHOMP_COMPONENT(DinoAttack, "DinoAttack") {
    type.field("PointBite", &DinoAttack::PointBite)
        .field("ScaleRatio", &DinoAttack::ScaleRatio)
        .field("Mask", &DinoAttack::Mask);
}

// For example, 10 meals give 3.33 and pay 3, 11 give 3.67 and pay 4, and a victim with a single
// meal pays nothing.
int DinoAttack::KillReward(int totalEnemy) {
    // A third, to the nearest whole meal (the fraction is 0, 1/3 or 2/3, so there is never a tie).
    return static_cast<int>(std::lround(static_cast<double>(totalEnemy) / 3.0));
}

void DinoAttack::onStart() {
    _anim = gameObject().getComponentInChildren<engine::Animator>(true);
    _dinoProfile = gameObject().getComponent<DinoProfile>();
    _scaleSphere = transform().localScale().x * ScaleRatio;
    // Subscribed after the controller (which applies the new size first), so the reach follows the size.
    if (DinoProfile* profile = _dinoProfile.get())
        profile->OnLevelCallback.Add([this](int) { _scaleSphere = transform().localScale().x * ScaleRatio; },
                                     this);
}

void DinoAttack::setBite(bool value) {
    if (engine::Animator* a = _anim.get()) a->setBool("IsBite", value);
}

void DinoAttack::bitePlane(engine::GameObject& other) {
    DinoProfile* self = _dinoProfile.get();
    if (!self) return;
    const std::optional<int> meals = BiteAircraft(other);
    // No value means this aircraft pays nothing, and there is no explosion sound either.
    if (!meals) return;
    // The first campaign level pays one per aircraft.
    self->UpdateTotalEnemy(GameSave::GetCurrentLevel() == 1 ? 1 : *meals);
    if (self->IsMine) SoundUtils::AtomBombExplosion();
}

void DinoAttack::onUpdate() {
    DinoProfile* self = _dinoProfile.get();
    // DinoController::Static sets IsDeath too, so a frozen monster stops biting as well as a dead
    // one.
    if (!self || self->IsDeath) return;

    const glm::vec3 centre = PointBite ? PointBite->position() : transform().position();
    const std::vector<engine::Collider*> found =
        scene().system<engine::PhysicsWorld>().overlapSphere(centre, _scaleSphere, Mask);
    if (found.empty()) {
        setBite(false);
        return;
    }

    // Refs: a bite may destroy or disable what comes later in the list.
    std::vector<engine::Ref<engine::Collider>> hits(found.begin(), found.end());
    for (const engine::Ref<engine::Collider>& ref : hits) {
        engine::Collider* collider = ref.get();
        if (!collider) continue;
        engine::GameObject& other = collider->gameObject();
        if (other.compareTag(Tags::Enemy)) {
            EnemyController* enemy = other.getComponentInParent<EnemyController>();
            if (!enemy || enemy->IsDeath) continue;
            setBite(true);
            // Read before Death, so the reward does not depend on what Death does to the enemy.
            const int count = enemy->Count;
            enemy->Death();
            self->UpdateTotalEnemy(count);
            if (self->IsMine) SoundUtils::DinoEat();
        } else if (other.compareTag(Tags::Plane)) {
            bitePlane(other);
        } else if (other.compareTag(Tags::Player) || other.compareTag(Tags::Rival)) {
            DinoController* victim = other.getComponentInParent<DinoController>();
            if (!victim || !victim->DinoProfile) continue;
            DinoProfile* victimProfile = victim->DinoProfile.get();
            // Equal levels do not bite. This also covers the monster's own collider turning up in
            // the sphere: its level equals itself, so it is skipped.
            if (victimProfile->CurrentLevel >= self->CurrentLevel || victimProfile->IsDeath) {
                setBite(false);
                continue;
            }
            setBite(true);
            engine::Ref<DinoProfile> killer = self;
            engine::Ref<DinoProfile> prey = victimProfile;
            // Death runs this callback at its end and skips it when it returns early, so an
            // immortal victim pays nothing. With TotalEnemy 30 the killer gains 10.
            victim->Death([killer, prey] {
                DinoProfile* k = killer.get();
                DinoProfile* p = prey.get();
                if (!k || !p) return;
                k->UpdateTotalEnemy(KillReward(p->TotalEnemy));
                p->ProfileKiller = k;
                k->OnKillRivalCallback.Invoke(k->IsMine, false);
            });
        }
    }
}
