#include "city/LevelSpawnEnemy.h"

#include <algorithm>

#include "city/CityRandom.h"
#include "city/EnemyController.h"
#include "core/PoolUtils.h"
#include "core/PrefapUtils.h"
#include "core/Tags.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "engine/nav/NavigationSystem.h"
#include "play/MatchHub.h"
#include "play/MonsterView.h"

CHOMP_COMPONENT(LevelSpawnEnemy, "LevelSpawnEnemy") {
    type.field("MaxEnemy", &LevelSpawnEnemy::MaxEnemy)
        .field("Content", &LevelSpawnEnemy::Content)
        .field("EnemyList", &LevelSpawnEnemy::EnemyList)
        .field("PercentSpawnNear", &LevelSpawnEnemy::PercentSpawnNear)
        .field("CrowdDetail", &LevelSpawnEnemy::CrowdDetail);
}

namespace {
const glm::quat kNoTurn(1.0f, 0.0f, 0.0f, 0.0f);

// The pool name of a citizen template: the scene's pool lists templates by the last part of their
// path; one it does not list is loaded by its full path.
std::string poolName(const engine::TemplateRef& ref) {
    engine::Scene& scene = engine::Engine::current().scene();
    std::string last = Tavrik::PrefapUtils::LastPathPart(ref.path);
    if (scene.system<engine::PoolManager>().pool(Tavrik::PoolUtils::POOL_KEY).hasTemplate(last)) return last;
    return ref.path;
}

// The player's monster, remembered once found. While there is none it is looked for at most once a
// frame (the flee checks of a whole crowd ask many times a frame), unless objects came or went.
struct PlayerCache {
    // Weak, so it empties by itself when the monster is destroyed and the next call searches
    // again.
    engine::Ref<engine::Transform> player;
    const engine::Scene* scene = nullptr;
    uint64_t missFrame = 0;
    size_t missObjects = 0;
    bool missed = false;
};
PlayerCache& playerCache() {
    static PlayerCache cache;
    return cache;
}
}  // namespace

engine::Transform* LevelSpawnEnemy::PlayerTransform() {
    engine::Engine& e = engine::Engine::current();
    engine::Scene& scene = e.scene();
    PlayerCache& cache = playerCache();
    if (engine::Transform* t = cache.player.get())
        if (&t->gameObject().scene() == &scene) return t;
    uint64_t frame = e.time().frameCount();
    if (cache.missed && cache.scene == &scene && cache.missFrame == frame &&
        cache.missObjects == scene.objectCount())
        return nullptr;
    engine::Transform* found = nullptr;
    if (MatchHub* manager = MatchHub::Find())
        if (DinoController* dino = manager->Player()) found = &MonsterView::TransformOf(*dino);
    if (!found)
        if (engine::GameObject* tagged = scene.findWithTag(Tags::Player)) found = &tagged->transform();
    cache.player = found;
    cache.scene = &scene;
    cache.missed = found == nullptr;
    cache.missFrame = frame;
    cache.missObjects = scene.objectCount();
    return found;
}

engine::CrowdDetailSettings LevelSpawnEnemy::DefaultCrowdDetail() {
    // Any crowd: citizens 35 m from every monster (the camera follows the player's) are where no bite
    // reaches and little of the view is. They keep avoiding, keeping apart and taking shortcuts, so they
    // still come and go as the full crowd does, stepped every other frame with a coarser avoidance
    // search and a shorter look around (5 radii) and ahead (15).
    engine::CrowdDetailSettings s;
    s.enabled = true;
    s.budget = 0;
    s.nearRadius = 35.0f;
    s.farUpdateEvery = 3;
    s.closeRadius = 15.0f;
    s.nearUpdateEvery = 2;
    s.farQueryRadii = 5.0f;
    s.farPathRadii = 15.0f;
    return s;
}

// Run before any spawn. Running it again forgets the listed citizens without despawning them, and
// rereads the spawn points from Content.
void LevelSpawnEnemy::Init() {
    scene().system<engine::NavigationSystem>().setCrowdDetail(CrowdDetail);
    _spawnPointList.clear();
    _enemySpawnList.clear();
    if (engine::Transform* content = Content.get())
        for (engine::Transform* child : content->children()) _spawnPointList.emplace_back(child);
    if (_spawnPointList.empty()) engine::logError("LevelSpawnEnemy: the level has no citizen spawn point");
    if (EnemyList.empty()) engine::logError("LevelSpawnEnemy: the level has no citizen template");
}

void LevelSpawnEnemy::onUpdate() {
    auto* nav = scene().findSystem<engine::NavigationSystem>();
    if (!nav || !CrowdDetail.enabled) return;
    _monsters.clear();
    auto add = [&](const DinoController* dino) {
        if (dino && MonsterView::IsActive(*dino))
            _monsters.push_back(MonsterView::TransformOf(*dino).position());
    };
    if (const MatchHub* match = MatchHub::Find()) {
        add(match->Player());
        for (auto& rival : match->Rivals()) add(rival.get());
    } else if (engine::Transform* player = PlayerTransform()) {
        _monsters.push_back(player->position());
    }
    nav->setFocusPoints(_monsters);
}

std::vector<engine::Transform*> LevelSpawnEnemy::allSpawnPoints() const {
    std::vector<engine::Transform*> out;
    out.reserve(_spawnPointList.size());
    for (auto& p : _spawnPointList)
        if (engine::Transform* t = p.get()) out.push_back(t);
    return out;
}

std::vector<engine::Transform*> LevelSpawnEnemy::NearestSpawnPoints(glm::vec3 from, size_t count,
                                                                    float clearOf) const {
    std::vector<engine::Transform*> points = allSpawnPoints();
    std::vector<std::pair<float, engine::Transform*>> byDistance;
    byDistance.reserve(points.size());
    for (engine::Transform* t : points) {
        const float d = glm::distance(t->position(), from);
        if (d >= clearOf) byDistance.emplace_back(d, t);
    }
    // Reached when every point lies inside clearOf: a spawn too close is preferred to no spawn.
    // With points at 4, 9 and 20 and clearOf 11 only the one at 20 remains; with clearOf 25 all
    // three come back, nearest first.
    if (byDistance.empty())
        for (engine::Transform* t : points) byDistance.emplace_back(glm::distance(t->position(), from), t);
    // Compares distances alone, and the stable sort leaves equal ones in list order, so the result
    // does not depend on pointer values.
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    points.clear();
    for (size_t i = 0; i < byDistance.size() && i < count; ++i) points.push_back(byDistance[i].second);
    return points;
}

EnemyController* LevelSpawnEnemy::spawnAt(const std::vector<engine::Transform*>& candidates, bool isIdle) {
    if (candidates.empty() || EnemyList.empty()) return nullptr;  // a content error, reported by Init
    engine::Random& random = engine().random();
    engine::Transform* point =
        candidates[static_cast<size_t>(random.range(0, static_cast<int>(candidates.size())))];
    // Scatters on x and z only, by up to SpawnScatter when the random vector stays in the unit
    // sphere, and puts the citizen at height 0 whatever the height of the point. Citizens sharing
    // a point therefore do not stack on one spot.
    glm::vec3 s = point->position();
    glm::vec3 u = CityRandom::InsideUnitSphere(random);
    glm::vec3 at(s.x + SpawnScatter * u.x, 0.0f, s.z + SpawnScatter * u.z);
    const engine::TemplateRef& kind =
        EnemyList[static_cast<size_t>(random.range(0, static_cast<int>(EnemyList.size())))];
    // Null also when the pooled object lacks an EnemyController; nothing is listed then, and
    // callers must expect the null.
    EnemyController* enemy = Tavrik::PoolUtils::Spawn<EnemyController>(poolName(kind), at, kNoTurn);
    if (!enemy) {
        engine::logError("LevelSpawnEnemy: '", kind.path, "' is not a citizen template");
        return nullptr;
    }
    if (isIdle)
        enemy->Idle();
    else
        enemy->Run();
    _enemySpawnList.emplace_back(enemy);
    return enemy;
}

// A citizen brought in near the player's monster must not appear inside its bite: a grown monster
// would eat every replacement as it arrives and grow without end.
float LevelSpawnEnemy::nearClearance(const engine::Transform& player) const {
    const std::optional<float> bite = MonsterView::BiteRadius(player.gameObject());
    return bite ? 2.0f * *bite + SpawnScatter : 0.0f;
}

EnemyController* LevelSpawnEnemy::SpawnSingle(bool isIdle) {
    // With PercentSpawnNear at 70 the draws 71 to 99 go near the monster, 29 in 100, and the other
    // 71 use the whole level. Raising the value makes near spawns rarer. Without a monster every
    // draw uses the whole level.
    int r = engine().random().range(0, 100);
    engine::Transform* player = PlayerTransform();
    if (IsNearDraw(r) && player)
        return spawnAt(NearestSpawnPoints(player->position(), NearPointCount, nearClearance(*player)),
                       isIdle);
    return spawnAt(allSpawnPoints(), isIdle);
}

// Skips the percentage draw, and the citizen starts running at once; without a monster it may
// appear at any spawn point.
EnemyController* LevelSpawnEnemy::SpawnSingleNear() {
    engine::Transform* player = PlayerTransform();
    if (!player) return spawnAt(allSpawnPoints(), false);
    return spawnAt(NearestSpawnPoints(player->position(), NearPointCount, nearClearance(*player)), false);
}

// Makes MaxEnemy attempts rather than filling up to that number: a failed spawn is not retried,
// and a second call adds to the crowd already there.
void LevelSpawnEnemy::StartSpawn() {
    for (int i = 0; i < MaxEnemy; ++i) SpawnSingle(true);
}

void LevelSpawnEnemy::StartMoveEnemy() {
    // Walks a copy, so a change to the live list during Run cannot invalidate the loop.
    auto enemies = _enemySpawnList;
    for (auto& ref : enemies)
        if (EnemyController* e = ref.get()) e->Run();
}

void LevelSpawnEnemy::RemoveEnemyFromList(const std::string& id) {
    // Matches on CodeId, which is renewed on every Run, so an id kept from an earlier life finds
    // nothing and the list stays as it is. Entries whose citizen is gone never match either.
    auto it = std::find_if(_enemySpawnList.begin(), _enemySpawnList.end(),
                           [&](const engine::Ref<EnemyController>& e) { return e && e->CodeId == id; });
    if (it != _enemySpawnList.end()) _enemySpawnList.erase(it);
}

engine::Transform* LevelSpawnEnemy::GetEnemyPosition(const engine::Transform& source) const {
    const glm::vec3 from = source.position();
    // The nearest living citizen; of equal distances the first in list order.
    EnemyController* best = nullptr;
    float bestDistance = 0.0f;
    for (auto& ref : _enemySpawnList) {
        EnemyController* e = ref.get();
        if (!e || e->IsDeath || !e->gameObject().activeInHierarchy()) continue;
        const float d = glm::distance(e->transform().position(), from);
        // The first candidate is taken whatever its distance, so bestDistance needs no large
        // starting value. The strict comparison keeps the earlier citizen on a tie.
        if (!best || d < bestDistance) {
            best = e;
            bestDistance = d;
        }
    }
    return best ? &best->transform() : nullptr;
}

int LevelSpawnEnemy::AliveCount() const {
    int n = 0;
    for (auto& ref : _enemySpawnList)
        if (EnemyController* e = ref.get(); e && e->gameObject().activeInHierarchy() && !e->IsDeath) ++n;
    return n;
}
