/*
 * Runs one monster's life in a match: its setup from user and level data, blows against buildings
 * and vehicles, item pickups, growth, death and revival. Contacts arrive in onTriggerBegin and are
 * passed on by tag, while level changes come back from the DinoProfile as a callback. The
 * profile's IsDeath flag is the shared gate: Death and Static set it, Revive clears it, and
 * contacts are ignored while it is set. Timed bonuses are named routines, so a new one can stop
 * the countdown of the last. Init has to run before movement reacts, since it fetches
 * _dinoMovement.
 */
#include "monsters/DinoController.h"

#include <charconv>
#include <string>

#include "audio/SoundManager.h"
#include "audio/SoundUtils.h"
#include "city/Breaker.h"
#include "city/Building.h"
#include "city/HudText.h"
#include "city/Vehicle.h"
#include "city/items/Item_Bonus.h"
#include "city/items/Item_Support.h"
#include "core/Particle.h"
#include "core/PoolUtils.h"
#include "core/Tags.h"
#include "engine/anim/Animator.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/text/Strings.h"
#include "monsters/DinoBloodUI.h"
#include "monsters/DinoInfoHead.h"
#include "monsters/DinoMovement.h"
#include "monsters/DinoProfile.h"
#include "monsters/PanelItemUI.h"
#include "play/LevelDinoConfig.h"
#include "play/MatchHub.h"
#include "play/MonsterView.h"
#include "play/PoolConstants.h"
#include "play/UserInfo.h"

CHOMP_COMPONENT(DinoController, "DinoController") {
    type.field("Id", &DinoController::Id)
        .field("DinoType", &DinoController::DinoType)
        .field("InfoHead", &DinoController::InfoHead)
        .field("DinoProfile", &DinoController::DinoProfile)
        .field("LevelUpParticle", &DinoController::LevelUpParticle)
        .field("Immortal", &DinoController::Immortal);
}

namespace {

const glm::vec4 kRed{1.0f, 0.0f, 0.0f, 1.0f};
const glm::vec4 kGreen{0.0f, 1.0f, 0.0f, 1.0f};
const glm::vec4 kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Turned -90 degrees about x, so that upright text or effects lie flat on the ground.
glm::quat flatOnGround() {
    return engine::eulerDegreesToQuat(glm::vec3(-90.0f, 0.0f, 0.0f));
}

// The shortest text that reads back as the same float: 12.5 -> "12.5", 110 -> "110".
std::string floatText(float value) {
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    // If the digits do not fit the buffer, the text falls back to to_string.
    if (ec != std::errc()) return std::to_string(value);
    return std::string(buffer, end);
}

}  // namespace

// The Immortal object's own active state is the immortality flag, so showing or hiding it switches
// the protection. Without that object a monster cannot be immortal.
bool DinoController::IsImmortal() const {
    return Immortal && Immortal->activeSelf();
}

// The level callback set up here rescales the monster. DinoAttack reads that scale in its own
// callback, so this subscription has to come before that one.
void DinoController::onStart() {
    _anim = gameObject().getComponentInChildren<engine::Animator>(true);
    if (::DinoProfile* profile = DinoProfile.get())
        profile->OnLevelCallback.Add([this](int level) { OnLevelUp(level); }, this);
}

void DinoController::Init(const ::UserInfo& userInfo, const ::LevelDinoConfig* config) {
    // A missing configuration is logged and replaced by a default one, so the monster is still set
    // up.
    if (!config) {
        engine::logError("[DinoController] no level configuration for user ", userInfo.UserId,
                         "; using defaults");
        Init(userInfo, ::LevelDinoConfig{});
        return;
    }
    Init(userInfo, *config);
}

void DinoController::Init(const ::UserInfo& userInfo, const ::LevelDinoConfig& config) {
    // The profile is filled first, because the speed handed to the movement below is read from it.
    if (::DinoProfile* profile = DinoProfile.get()) profile->SetUserInfo(userInfo, config, Id);
    if (DinoInfoHead* head = InfoHead.get()) head->SetUserInfo(userInfo);
    // Until this is fetched, push-backs, speed items and stops do nothing, as each checks for a
    // null movement.
    _dinoMovement = gameObject().getComponent<::DinoMovement>();
    if (::DinoMovement* movement = _dinoMovement.get(); movement && DinoProfile)
        movement->InitSpeed(DinoProfile->GetSpeed());
}

// Each level above the first adds a tenth of the profile's power: with power 50, level 3 gives 50
// + 50 x 0.1 x 2 = 60. The timed bonus in _powerAddMore is not included; the hit methods add it
// themselves.
float DinoController::GetPower() const {
    const ::DinoProfile* profile = DinoProfile.get();
    if (!profile) return 0.0f;
    const float p = profile->GetPower();
    const float levels = static_cast<float>(profile->CurrentLevel - 1);
    return p + p * 0.1f * levels;
}

void DinoController::SetScale() {
    const int level = DinoProfile ? DinoProfile->CurrentLevel : 1;
    // A fifth of the original size per level: level 1 is 1.0 and level 6 is 2.0.
    transform().setLocalScale(glm::vec3(1.0f) + glm::vec3(1.0f) * static_cast<float>(level - 1) * 0.2f);
}

void DinoController::SetPowerAdd(float ratio) {
    // Stored as a fixed amount, so it does not grow with later levels. Unlike ItemPowerUp this
    // starts no countdown. A ratio of 0.5 at power 60 adds 30 to each blow.
    _powerAddMore = GetPower() * ratio;
}

void DinoController::setAnimBool(const char* name, bool value) {
    if (engine::Animator* a = _anim.get()) a->setBool(name, value);
}

void DinoController::showHudText(glm::vec3 at, const std::string& text, glm::vec4 color, float size,
                                 float fadeTime) {
    HudText* hud = Tavrik::PoolUtils::Spawn<HudText>(PoolConstants::HudText, at, flatOnGround());
    if (!hud) return;
    // A size of zero selects the shorter SetText call, and fadeTime is then not used.
    if (size > 0.0f)
        hud->SetText(at, text, color, size, fadeTime);
    else
        hud->SetText(at, text, color);
}

// Finds the direction that points up the screen along the ground by flattening the camera's up
// vector, then moves against it. The distance grows with the monster's world scale.
glm::vec3 DinoController::belowOnScreen(glm::vec3 at) const {
    const engine::Transform* cam = MonsterView::GameCamera();
    if (!cam) return at;
    glm::vec3 up = cam->up();
    up.y = 0.0f;
    // A camera looking level has an up vector with no ground part, and normalizing that would
    // divide by zero.
    if (glm::length(up) < 1e-4f) return at;
    // The head label sits above the monster on screen; a big word goes under its body instead.
    return at - glm::normalize(up) * (LevelUpTextDrop * transform().lossyScale().x);
}

void DinoController::playLevelUpParticle() {
    if (Tavrik::Particle* effect = LevelUpParticle.get()) effect->Play();
}

// ---- contacts ----

void DinoController::onTriggerBegin(const engine::Contact& contact) {
    ::DinoProfile* profile = DinoProfile.get();
    // Dead and frozen monsters neither strike nor pick anything up. The hit methods use the
    // profile without checking it again, so they rely on this return.
    if (!profile || profile->IsDeath) return;
    engine::GameObject* other = contact.other.get();
    if (!other) return;
    bool hit = false;
    if (other->compareTag(Tags::Building)) {
        hit = hitBuilding(*other, contact);
    } else if (other->compareTag(Tags::Vehicle)) {
        hit = hitVehicle(*other, contact);
    }
    // Every blow of the player's own monster is heard, not only the last one.
    if (hit && profile->IsMine) SoundUtils::Destruction();
    if (other->compareTag(Tags::ItemSupport)) {
        if (Item_Support* item = other->getComponentInParent<Item_Support>()) takeSupport(*item);
    } else if (other->compareTag(Tags::ItemBonus)) {
        if (Item_Bonus* item = other->getComponentInParent<Item_Bonus>()) eatBonus(*item);
    }
}

namespace {
// Prefers the collider that was really touched, then one on the other object, and finally the
// monster's own position, so the caller gets a usable point in each case.
glm::vec3 hitPointOn(const engine::Contact& contact, engine::GameObject& other, glm::vec3 from) {
    if (auto* c = dynamic_cast<engine::Collider*>(contact.otherCollider.get())) return c->closestPoint(from);
    if (auto* c = other.getComponent<engine::Collider>()) return c->closestPoint(from);
    return from;
}
}  // namespace

bool DinoController::hitBuilding(engine::GameObject& other, const engine::Contact& contact) {
    Building* building = other.getComponentInParent<Building>();
    if (!building) return false;
    const glm::vec3 point = hitPointOn(contact, other, transform().position());
    const float damage = GetPower() + _powerAddMore;
    building->UpdateHealth(damage, point + glm::vec3(0.0f, 2.0f, 0.0f));
    // Read after UpdateHealth, so the blow that brings the building down is reported and does not
    // throw the monster back. A building still standing does push it back; damage is dealt as a
    // contact begins, so stepping away makes room for a new one.
    if (building->IsDeath)
        DinoProfile->OnDestroyBuildingCallback.Invoke(DinoProfile->IsMine, building->Type);
    else
        pushBack();
    if (Breaker* breaker =
            Tavrik::PoolUtils::Spawn<Breaker>(PoolConstants::Breaker, point, glm::quat(1, 0, 0, 0)))
        breaker->Action();
    showHudText(point, "-" + floatText(damage), kRed, 0.0f, 0.0f);
    return true;
}

// Works like hitBuilding, but spawns no Breaker, and its callback carries no type.
bool DinoController::hitVehicle(engine::GameObject& other, const engine::Contact& contact) {
    Vehicle* vehicle = other.getComponentInParent<Vehicle>();
    if (!vehicle) return false;
    const glm::vec3 point = hitPointOn(contact, other, transform().position());
    const float damage = GetPower() + _powerAddMore;
    vehicle->UpdateHealth(damage, point + glm::vec3(0.0f, 2.0f, 0.0f));
    if (vehicle->IsDeath)
        DinoProfile->OnDestroyVehicleCallback.Invoke(DinoProfile->IsMine);
    else
        pushBack();
    showHudText(point, "-" + floatText(damage), kRed, 0.0f, 0.0f);
    return true;
}

void DinoController::pushBack() {
    if (::DinoMovement* movement = _dinoMovement.get())
        movement->MoveTween(transform().position() - 1.1f * transform().forward());
}

// ---- items ----

void DinoController::takeSupport(Item_Support& item) {
    // Gone already: another monster (or another collider of this one) took it in the same step.
    if (!item.IsPlaced()) return;
    SoundUtils::LevelUp();
    playLevelUpParticle();
    switch (item.Type) {
        case GameEnum::ItemSupportType::NextLevel:
            ItemNextLevel(item);
            break;
        case GameEnum::ItemSupportType::Power:
            ItemPowerUp(item);
            break;
        case GameEnum::ItemSupportType::Speed:
            ItemSpeed(item);
            break;
        case GameEnum::ItemSupportType::Immortal:
            ItemImmortal(item);
            break;
    }
    // Destroyed last, because the handlers above still read Value and Time from the item.
    item.Destroy();
}

void DinoController::eatBonus(Item_Bonus& item) {
    // The same guard as in takeSupport: a bonus touched by two colliders is counted once.
    if (item.IsEaten()) return;
    SoundUtils::DinoEat();
    // Meat goes into the same meal total as bitten enemies, so it also raises what a killer would
    // later gain from this monster.
    if (DinoProfile) DinoProfile->UpdateTotalEnemy(item.MeatAmount);
    item.Destroy();
}

void DinoController::ItemNextLevel(const Item_Support& item) {
    ItemNextLevel(item.Value);
}

void DinoController::ItemPowerUp(const Item_Support& item) {
    ItemPowerUp(item.Value, item.Time);
}

void DinoController::ItemSpeed(const Item_Support& item) {
    ItemSpeed(item.Value, item.Time);
}

void DinoController::ItemImmortal(const Item_Support& item) {
    ItemImmortal(item.Time);
}

void DinoController::ItemNextLevel(float value) {
    if (DinoProfile) DinoProfile->NextLevel(static_cast<int>(value));  // truncated toward zero
}

void DinoController::ItemPowerUp(float value, float time) {
    // Value is a percentage: at power 60 a value of 50 adds 30. The bonus is assigned, not summed,
    // so a second item replaces the first.
    _powerAddMore = GetPower() * value / 100.0f;
    // The earlier countdown must stop first, or it would clear the new bonus before its time is
    // up.
    stopRoutine("ItemPowerRoutine");
    startRoutine("ItemPowerRoutine", ItemPowerRoutine(time));
    showHudText(transform().position(), engine::Strings::text("hud.level_up"), kYellow, 2.0f, 3.0f);
    // Rivals get the same bonus, but the bar is for the player's monster alone.
    if (DinoProfile && DinoProfile->IsMine) PanelItemUI::Instance().ShowPowerBar(time);
}

void DinoController::ItemSpeed(float value, float time) {
    if (::DinoMovement* movement = _dinoMovement.get())
        movement->SetSpeedMovementByPercent(static_cast<int>(value), time);
    if (DinoProfile && DinoProfile->IsMine) PanelItemUI::Instance().ShowSpeedBar(time);
}

void DinoController::ItemImmortal(float time) {
    if (Immortal) Immortal->setActive(true);
    // Restarts the countdown, so an older one cannot hide the shield early.
    stopRoutine("ItemImmortalRoutine");
    startRoutine("ItemImmortalRoutine", ItemImmortalRoutine(time));
    if (DinoProfile && DinoProfile->IsMine) PanelItemUI::Instance().ShowImmortalBar(time);
}

engine::Routine DinoController::ItemPowerRoutine(float time) {
    co_await engine::WaitSeconds{time};
    // Clears the whole bonus, including one set through SetPowerAdd while the countdown was
    // running.
    _powerAddMore = 0.0f;
}

engine::Routine DinoController::ItemImmortalRoutine(float time) {
    co_await engine::WaitSeconds{time};
    if (Immortal) Immortal->setActive(false);
}

// ---- level, death, revive, freeze ----

void DinoController::OnLevelUp(int level) {
    SoundUtils::LevelUp();
    if (DinoInfoHead* head = InfoHead.get()) head->UpdateLevel(level);
    const glm::vec3 at = transform().position();
    Tavrik::PoolUtils::Spawn(PoolConstants::LevelUp, at, flatOnGround());
    // Placed before SetScale below, so the drop is measured with the size the monster had before
    // growing.
    showHudText(belowOnScreen(at), engine::Strings::text("hud.level_up"), kGreen, 2.0f, 3.0f);
    playLevelUpParticle();
    // The size is computed from the profile's CurrentLevel, not from the level passed in.
    SetScale();
}

void DinoController::Death() {
    Death(nullptr);
}

void DinoController::Death(std::function<void()> callback) {
    ::DinoProfile* profile = DinoProfile.get();
    // On this return the callback is not run, and DinoAttack depends on that: prey that is
    // immortal or already dead gives no reward.
    if (!profile || profile->IsDeath || IsImmortal()) return;
    // Set before any callback is invoked, so a second Death call made from one of them ends at the
    // check above.
    profile->IsDeath = true;
    SoundUtils::DinoEat();
    setAnimBool("IsBite", false);
    if (engine::Animator* a = _anim.get()) a->setTrigger("Death");
    if (::DinoMovement* movement = _dinoMovement.get()) movement->Stop(true);
    // Every monster's death splashes the screen (unless blood is switched off).
    if (DinoBloodUI* blood = DinoBloodUI::Find()) blood->Show();
    if (profile->OnDeathCallback.HasSubscribers()) profile->OnDeathCallback.Invoke(profile->IsMine);

    const glm::vec3 at = transform().position();
    // Dog and Normal stay in place for two seconds after the death trigger. Godzilla is hidden at
    // once and a spawned effect takes its place.
    switch (DinoType) {
        case GameEnum::DinoType::Dog:
            SoundUtils::DogScream();
            startRoutine("DeathRoutine", DeathRoutine(2.0f));
            break;
        case GameEnum::DinoType::Godzilla:
            SoundUtils::GodzillaDeath();
            SetActive(false);
            Tavrik::PoolUtils::Spawn(PoolConstants::GodzillaDeath, at, glm::quat(1, 0, 0, 0));
            break;
        case GameEnum::DinoType::Normal:
            SoundUtils::DinoDeath();
            startRoutine("DeathRoutine", DeathRoutine(2.0f));
            break;
    }
    if (profile->IsMine) {
        if (Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance()) sound->PlayVibration();
        // Only a scene with a match driver has a match to end; asking for the singleton would make one.
        if (MatchHub* match = MatchHub::Find()) match->Revive();
    }
    Tavrik::PoolUtils::Spawn(PoolConstants::GetEnemyBiteBig(), at, glm::quat(1, 0, 0, 0));
    // Runs last, when the victim is already marked dead and its own death callbacks are done.
    if (callback) callback();
}

engine::Routine DinoController::DeathRoutine(float time) {
    co_await engine::WaitSeconds{time};
    // The player's monster stays so that it can be revived.
    if (DinoProfile && !DinoProfile->IsMine) SetActive(false);
}

void DinoController::Revive() {
    // Active again before anything else, since ImmortalByTime below starts a routine and hiding
    // the object is what stops them.
    SetActive(true);
    // A Godzilla is hidden at death, which stops its routines: a power bonus whose countdown died
    // with it ends here instead of lasting for good.
    if (_powerAddMore != 0.0f && !isRoutineRunning("ItemPowerRoutine")) _powerAddMore = 0.0f;
    if (engine::Animator* a = _anim.get()) a->play("Idle");
    if (DinoProfile) DinoProfile->IsDeath = false;
    if (::DinoMovement* movement = _dinoMovement.get()) movement->Stop(false);
    // For these five seconds Death returns early, so the monster cannot be eaten again right where
    // it fell.
    ImmortalByTime(5.0f);
}

void DinoController::ImmortalByTime(float time) {
    if (Immortal) Immortal->setActive(true);
    // Uses the same routine name as the shield item, so the latest call sets the end even if it is
    // shorter: a 3 s item taken 1 s after a revival ends the shield at 4 s, not 5.
    stopRoutine("ItemImmortalRoutine");
    startRoutine("ItemImmortalRoutine", ItemImmortalRoutine(time));
    if (DinoProfile && DinoProfile->IsMine) PanelItemUI::Instance().ShowImmortalBar(time);
}

// Freezes the monster by borrowing IsDeath: bites and contacts stop and rivals pass it over, but
// no death sound, callback or effect is triggered. A monster already dead is left as it is.
void DinoController::Static() {
    ::DinoProfile* profile = DinoProfile.get();
    if (!profile || profile->IsDeath) return;
    profile->IsDeath = true;
    // The character controller and the box are switched off separately, and either may be absent.
    if (auto* controller = gameObject().getComponent<engine::CharacterController>())
        controller->setEnabled(false);
    if (auto* box = gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(false);
    setAnimBool("IsBite", false);
    setAnimBool("IsRun", false);
    if (::DinoMovement* movement = _dinoMovement.get()) movement->Stop(true);
}
