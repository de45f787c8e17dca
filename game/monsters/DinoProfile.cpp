/*
 * Keeps a monster's growth and announces meals and levels through its callbacks. SetUserInfo has
 * to come first, since it stores the level step and picks the roster row; without that row power
 * and speed are 0. Rivals read their own track at the local player's upgrade step, which they get
 * through Mine.
 */
#include "monsters/DinoProfile.h"

#include <algorithm>

#include "data/DinoModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

CHOMP_COMPONENT(DinoProfile, "DinoProfile") {
    type.field("Crown", &DinoProfile::Crown);
}

void DinoProfile::SetUserInfo(const ::UserInfo& userInfo, const ::LevelDinoConfig& c, int dinoId) {
    UserInfo = userInfo;
    LevelDinoConfig = c;
    CurrentLevel = 1;
    // Listeners hear this before the roster row and IsMine are filled in below, so they must not
    // rely on either here.
    OnLevelCallback.Invoke(1);

    DinoConfig = DinoModels::GetDinoConfig(dinoId);
    if (userInfo.UserId == 0) {
        IsMine = true;
        if (const ::DinoOwner* owner = DinoModels::GetDinoOwner(dinoId)) DinoOwner = *owner;
    }

    // The crown sits under the "Component" child; templates without one simply have no crown.
    Crown = nullptr;
    if (engine::Transform* component = transform().find("Component"))
        if (engine::Transform* crown = component->find("Crown")) Crown = crown;
    ShowCrown(false);
}

void DinoProfile::UpdateTotalEnemy(int total) {
    TotalEnemy += total;
    _enemyToNextLevel += total;
    // Listeners see the progress before any reset. With a step of 10, progress 8 and a meal of 5,
    // they get 13; then the level rises by one and the progress becomes 0.
    OnTotalEnemyCallback.Invoke(TotalEnemy, _enemyToNextLevel, LevelDinoConfig);
    OnKillEnemyCallback.Invoke(IsMine, total);
    if (_enemyToNextLevel >= LevelDinoConfig.EnemyToNextLevel) {
        CurrentLevel += 1;
        OnLevelCallback.Invoke(CurrentLevel);
        _enemyToNextLevel = 0;  // the surplus over the step is dropped
    }
}

void DinoProfile::AddStreetScore(int score) {
    if (score > 0) StreetScore += score;
}

void DinoProfile::NextLevel(int level) {
    CurrentLevel += level;
    OnLevelCallback.Invoke(CurrentLevel);
}

void DinoProfile::ShowCrown(bool status) {
    if (Crown) Crown->gameObject().setActive(status);
}

DinoProfile* DinoProfile::Mine() {
    static engine::Ref<DinoProfile> cached;
    // The cache is static and can outlast a match, so it counts only while it still resolves to a
    // profile marked as the player's; otherwise the scene is searched again.
    if (DinoProfile* live = cached.get(); live && live->IsMine) return live;
    cached = nullptr;
    engine::Engine* engine = engine::Engine::currentOrNull();
    if (!engine) return nullptr;
    // Inactive ones count too: a dead Godzilla player is hidden until it revives.
    for (DinoProfile* p : engine->scene().findObjectsOfType<DinoProfile>(true)) {
        if (p->IsMine) {
            cached = p;
            return p;
        }
    }
    return nullptr;
}

::DinoOwner DinoProfile::playerSteps() const {
    if (IsMine) return DinoOwner.value_or(::DinoOwner{});
    if (const DinoProfile* mine = Mine(); mine && mine->DinoOwner) return *mine->DinoOwner;
    return ::DinoOwner{};
}

float DinoProfile::GetPower() const {
    if (!DinoConfig) return 0.0f;
    // A step past the end uses the last entry: with 10 entries, step 12 reads index 9. The track
    // needs at least one entry.
    const int step =
        std::clamp(playerSteps().UpgradePowerIndex, 0, static_cast<int>(DinoConfig->Powers.size()) - 1);
    return DinoConfig->Powers[static_cast<size_t>(step)].Value;
}

float DinoProfile::GetSpeed() const {
    if (!DinoConfig) return 0.0f;
    const int step =
        std::clamp(playerSteps().UpgradeSpeedIndex, 0, static_cast<int>(DinoConfig->Speeds.size()) - 1);
    return DinoConfig->Speeds[static_cast<size_t>(step)].Value;
}
