/*
 * Builds the navigation mesh from static colliders or loads a baked one, rebuilds tiles as those
 * colliders come and go, and walks agents over it with Detour's crowd. In the Navigation phase
 * onFrame takes in changes to the mesh and to transforms, sends out path requests, then steps the
 * crowd and writes the result to the transforms. Each agent has a record, found by its slot_,
 * whose crowdIndex is -1 while it is off the mesh. The record also keeps the transform version
 * last seen, which tells moves by game code from the system's own. Agents of lower detail step
 * every few frames at scaled-up speeds, so crowd velocities must be divided by pace() to be real
 * ones.
 */
#include "engine/nav/NavigationSystem.h"

#include <DetourCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/detail/NavImpl.h"
#include "engine/nav/detail/NavMeshFile.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using nav_detail::NavSource;

namespace {

bool finite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
glm::vec3 v3(const float* p) {
    return glm::vec3(p[0], p[1], p[2]);
}
std::string str(const glm::vec3& v) {
    return detail::concat("(", v.x, ", ", v.y, ", ", v.z, ")");
}

// build and watchStatics both ask for the static revision with this mask; with different masks the
// two numbers could not be compared.
LayerMask navLayers(const NavMeshSettings& s) {
    return s.walkableLayers | s.obstacleLayers;
}

bool usableSettings(const NavMeshSettings& s) {
    auto pos = [](float v) { return v > 0.0f && std::isfinite(v); };
    // The slope test is negated as a whole so that NaN fails it. Tile sizes of exactly 8 and 1024
    // pass, and so does a climb of 0.
    if (!pos(s.agentRadius) || !pos(s.agentHeight) || !pos(s.cellSize) || !pos(s.cellHeight) ||
        s.agentMaxClimb < 0 || !(s.agentMaxSlope > 0 && s.agentMaxSlope < 90) || s.tileSize < 8 ||
        s.tileSize > 1024) {
        logError(
            "navigation build: settings need a positive radius, height and cell size, a slope in (0, 90) and "
            "a tile "
            "size of 8 to 1024 cells");
        return false;
    }
    return true;
}

}  // namespace

NavigationSystem::Impl::Impl(NavigationSystem& o, Scene& s) : owner(o), scene(s) {
    // Accepts a polygon with any of the 16 flag bits set and excludes none. Detour still passes
    // over a polygon whose flags are 0.
    filter.setIncludeFlags(0xffff);
    filter.setExcludeFlags(0);
}

// ---------------------------------------------------------------- the mesh

bool NavigationSystem::Impl::build(const NavMeshSettings& s, const std::string& bakedFile) {
    auto start = std::chrono::steady_clock::now();
    // Checked before anything is touched, so refused settings leave an earlier mesh in use.
    if (!usableSettings(s)) return false;
    PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    std::vector<NavSource> sources;
    if (world) {
        world->syncTransforms();
        for (Collider* c : world->colliders()) {
            if (c->isTrigger() || !c->isStatic()) continue;
            NavSource src;
            if (nav_detail::NavMeshBuilder::capture(*c, s, src)) sources.push_back(std::move(src));
        }
        // Taken together with the capture, so watchStatics reacts only to what changes after this
        // point.
        staticRevision = world->staticRevision(navLayers(s));
    }
    // Counted now for the log, because the list is moved into the builder next.
    size_t sourceCount = sources.size();
    if (!builder.begin(s, std::move(sources))) {
        logError("navigation build: no static collider on the walkable layers to build a mesh from");
        return false;
    }
    settings = s;
    // Tiles still waiting belong to the previous mesh's grid and mean nothing in the new one.
    tileQueue.clear();
    tileSet.clear();
    tilesRebuilt = false;
    bool baked = false;
    int polys = makeTiles(s, bakedFile, baked);
    if (!builder.mesh()) return false;
    if (!query) query.reset(dtAllocNavMeshQuery());
    // The second argument is the query's node limit, which bounds how much of the mesh one path
    // search can explore.
    if (!query || dtStatusFailed(query->init(builder.mesh(), 4096))) {
        logError("navigation build: the query could not be set up");
        return false;
    }
    // Has to be set before remakeCrowd, since place() and snap() refuse to work until it is.
    built = true;
    // Agents already in the scene stand on the new mesh where they are.
    for (auto& r : agents) r->crowdIndex = -1;
    // At least 64 and never less than before, then doubled until all agents fit: 200 agents
    // starting from 64 give 128, then 256. Remaking the crowd reads positions from the transforms
    // here, because the indices into the old crowd have just been cleared.
    int capacity = std::max(64, crowd.capacity());
    while (capacity < static_cast<int>(agents.size())) capacity *= 2;
    remakeCrowd(capacity, std::max({crowd.maxRadius(), s.agentRadius,
                                    2.0f}));  // a coarser proximity grid is cheaper to query
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    stats = BuildStats{builder.tilesX() * builder.tilesZ(), polys, ms, baked};
    log("navigation mesh ", baked ? "loaded" : "built", " in ", static_cast<int>(ms + 0.5),
        " ms: ", stats.tiles, " tiles, ", polys, " polygons from ", sourceCount, " colliders",
        baked ? " (" + bakedFile + ")" : "");
    return true;
}

int NavigationSystem::Impl::makeTiles(const NavMeshSettings& s, const std::string& bakedFile, bool& baked) {
    using nav_detail::NavMeshFile;
    // Worked out from the settings and the captured sources. It decides whether a baked file still
    // fits this level, and saveBaked writes the same value into a new file.
    fingerprint = NavMeshFile::fingerprint(s, builder.sources());
    int polys = 0;
    if (!bakedFile.empty()) {
        std::string why;
        // Fills the builder's mesh directly, so success leaves no tiles to build.
        auto result = NavMeshFile::load(bakedFile, fingerprint, builder.tilesX(), builder.tilesZ(),
                                        *builder.mesh(), polys, why);
        if (result == NavMeshFile::Load::Loaded) {
            baked = true;
            return polys;
        }
        log("navigation mesh: ", why, "; building it");
        // A half-read file leaves tiles behind: start from an empty mesh.
        if (result == NavMeshFile::Load::Bad && !builder.begin(s, std::move(builder.sources()))) return 0;
        // load was handed this counter, so counting starts again from zero for the tiles built
        // below.
        polys = 0;
    }
    for (int z = 0; z < builder.tilesZ(); ++z)
        for (int x = 0; x < builder.tilesX(); ++x) polys += builder.buildTile(*builder.mesh(), x, z);
    return polys;
}

bool NavigationSystem::saveBaked(const std::string& file) const {
    const Impl& m = *impl_;
    // Once a tile has been rebuilt the mesh no longer matches the fingerprint taken at build time,
    // and a file saved from it would be accepted for the wrong set of colliders.
    if (!m.built || !m.builder.mesh() || m.tilesRebuilt) {
        logError("navigation bake: ", file, ": no mesh as built to save");
        return false;
    }
    std::string error;
    if (!nav_detail::NavMeshFile::save(file, m.fingerprint, m.builder.tilesX(), m.builder.tilesZ(),
                                       *m.builder.mesh(), error)) {
        logError("navigation bake: ", error);
        return false;
    }
    return true;
}

void NavigationSystem::Impl::queueTiles(const Bounds& b) {
    std::vector<std::pair<int, int>> tiles;
    builder.tilesTouching(b, tiles);
    // tileSet mirrors tileQueue, so a tile touched by ten colliders waits once. rebuildOneTile
    // takes it out of both, after which it can be queued again.
    for (auto& t : tiles)
        if (tileSet.insert(t).second) tileQueue.push_back(t);
}

// Static colliders that left since the build (or arrived) have their tiles rebuilt.
void NavigationSystem::Impl::watchStatics() {
    PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
    if (!world) return;
    // Only the layers the mesh is made of: citizens joining and leaving are no change of the city.
    const uint64_t revision = world->staticRevision(navLayers(settings));
    if (revision == staticRevision) return;
    staticRevision = revision;
    auto& sources = builder.sources();
    // Colliders that are still sources, so the second loop captures newcomers only.
    std::set<const Collider*> known;
    for (auto it = sources.begin(); it != sources.end();) {
        // A source stays while its collider is there and solid; being nudged (a building shaken by a
        // hit) does not take it out, a rigid body (a building sent flying) does.
        Collider* c = it->collider.get();
        if (!c || !c->inWorld() || c->isTrigger() || c->attachedRigidbody()) {
            // The bounds from the capture are used, as the collider itself may be gone; they cover
            // the tiles it was built into.
            queueTiles(it->bounds);
            it = sources.erase(it);
            continue;
        }
        known.insert(c);
        ++it;
    }
    for (Collider* c : world->colliders()) {
        if (c->isTrigger() || !c->isStatic() || known.count(c)) continue;
        NavSource src;
        if (!nav_detail::NavMeshBuilder::capture(*c, settings, src)) continue;
        queueTiles(src.bounds);
        // Added to the builder's own list, which sources refers to, and thus compared again at the
        // next change.
        sources.push_back(std::move(src));
    }
}

// Does one tile a call, so that a large change is spread over frames. rebuildPendingTiles loops
// over it when the work has to be finished at once.
void NavigationSystem::Impl::rebuildOneTile() {
    if (tileQueue.empty()) return;
    auto t = tileQueue.front();
    tileQueue.pop_front();
    tileSet.erase(t);
    // Replacing a tile makes references to its old polygons invalid, which the loop below looks
    // for.
    builder.buildTile(*builder.mesh(), t.first, t.second);
    tilesRebuilt = true;
    // Targets on the old tile's polygons are looked up again.
    for (auto& r : agents)
        if (r->hasTarget && !builder.mesh()->isValidPolyRef(r->targetRef)) {
            glm::vec3 p;
            dtPolyRef ref;
            // If nothing is near the old target the record stays as it is, and the next tile
            // rebuild tries again.
            if (snap(r->target, destinationExtents(*r->agent), ref, p)) {
                r->targetRef = ref;
                r->target = p;
                // Stopped or unplaced agents only get the new target stored; walking on or being
                // placed sends the request later.
                if (r->crowdIndex >= 0 && !r->agent->isStopped()) queueRequest(*r);
            }
        }
}

// ---------------------------------------------------------------- agents

NavigationSystem::Impl::AgentRecord* NavigationSystem::Impl::record(const NavMeshAgent& a) const {
    // The last test checks that the slot really holds this agent. Null means it is not in the
    // system, and callers treat that as a normal case.
    return a.slot_ >= 0 && a.slot_ < static_cast<int>(agents.size()) && agents[a.slot_]->agent == &a
               ? agents[a.slot_].get()
               : nullptr;
}

nav_detail::AgentTraits NavigationSystem::Impl::traitsOf(const NavMeshAgent& a) const {
    nav_detail::AgentTraits s;
    s.radius = a.radius();
    s.height = a.height();
    // A stopped agent stays in the crowd, where others can steer around it, with a top speed of
    // zero.
    s.maxSpeed = a.isStopped() ? 0.0f : a.speed();
    s.maxAcceleration = a.acceleration();
    s.avoidance = a.avoidanceQuality();
    return s;
}

int NavigationSystem::Impl::farPace() const {
    // Past 3 a path found for a far agent could be dropped by the crowd before its turn comes.
    return std::clamp(detail.settings().farUpdateEvery, 1, 3);
}

// How many frames one step of this agent covers: 1 when close, 1 or 2 when near, 1 to 3 when far.
// Never below 1, so callers may divide by it and take remainders.
int NavigationSystem::Impl::pace(const AgentRecord& r) const {
    switch (r.detail) {
        case nav_detail::Detail::Near:
            return std::clamp(detail.settings().nearUpdateEvery, 1, 2);
        case nav_detail::Detail::Far:
            return farPace();
        default:
            return 1;
    }
}

dtCrowdAgentParams NavigationSystem::Impl::agentParams(const AgentRecord& r) const {
    dtCrowdAgentParams p = nav_detail::AgentCrowd::params(traitsOf(*r.agent));
    if (r.detail == nav_detail::Detail::Close) return p;
    // Away from every monster: still avoiding, separating and taking shortcuts, with a coarser
    // avoidance search (the coarsest far away) and a shorter look around and ahead.
    const CrowdDetailSettings& d = detail.settings();
    const int k = pace(r);
    p.obstacleAvoidanceType =
        r.far() ? nav_detail::AgentCrowd::farAvoidance(k) : nav_detail::AgentCrowd::nearAvoidance(k);
    // For a radius of 0.5 and the default settings this is 4 metres, and the look ahead for
    // shortcuts is 15.
    p.collisionQueryRange = p.radius * d.farQueryRadii;
    p.pathOptimizationRange = p.radius * d.farPathRadii;
    // One step covers `k` frames: speeds k times, so accelerations k squared times; separation
    // weighs against the faster speed.
    const float f = static_cast<float>(k);
    // With k = 2 a speed of 3.5 becomes 7 and an acceleration of 8 becomes 32. The step is given
    // one frame's dt, in which 7 covers the ground 3.5 covers in two frames; the speed gained, 32
    // dt, is 16 dt in real terms, which is 8 over two frames.
    p.maxSpeed *= f;
    p.maxAcceleration *= f * f;
    p.separationWeight *= f;
    return p;
}

void NavigationSystem::Impl::applyParams(const AgentRecord& r) {
    if (r.crowdIndex < 0) return;
    // Replaces the agent's whole parameter set, the shortcut flag included; planShortcuts sets
    // that flag again before each step.
    dtCrowdAgentParams p = agentParams(r);
    crowd.crowd()->updateAgentParameters(r.crowdIndex, &p);
}

void NavigationSystem::Impl::setDetail(AgentRecord& r, nav_detail::Detail d) {
    // Read before r.detail changes, because pace() depends on it.
    const int before = pace(r);
    r.detail = d;
    const int after = pace(r);
    if (before != after && r.crowdIndex >= 0) {
        // The crowd's velocities are in the agent's pace: the same real speed in the new one.
        dtCrowdAgent* ag = crowd.crowd()->getEditableAgent(r.crowdIndex);
        // Going from pace 1 to pace 2 gives 2, so a velocity of 3 is stored as 6 and still means 3
        // metres a second. Without this the agent would lurch or brake at each change of detail.
        const float s = static_cast<float>(after) / static_cast<float>(before);
        dtVscale(ag->vel, ag->vel, s);
        dtVscale(ag->nvel, ag->nvel, s);
        dtVscale(ag->dvel, ag->dvel, s);
    }
    // Needed even when the pace stays the same, since the avoidance search and the look ranges
    // depend on the detail too.
    applyParams(r);
}

void NavigationSystem::Impl::updateDetail() {
    const int count = static_cast<int>(agents.size());
    // Works through callbacks for an agent's position, its present detail and the change of it.
    // Agents off the mesh are judged by their transform.
    detail.update(
        focus, count,
        [&](int i) {
            const dtCrowdAgent* ag = crowdAgent(*agents[i]);
            return ag ? v3(ag->npos) : agents[i]->agent->transform().position();
        },
        [&](int i) { return agents[i]->detail; },
        [&](int i, nav_detail::Detail d) { setDetail(*agents[i], d); });
}

void NavigationSystem::Impl::stepCrowd(float dt) {
    dtCrowd& c = *crowd.crowd();
    // Advanced before anything else so that planShortcuts, the resting test and writeTransforms
    // agree on which agents step this frame.
    ++crowdFrame;
    planShortcuts();
    // Between their steps agents of a slower pace are out of the crowd: not moved, and not seen by
    // the others.
    std::vector<dtCrowdAgent*>& resting = restingScratch;
    resting.clear();
    // At pace 3 an agent steps when crowdFrame is 3, 6, 9 and so on. Agents of one pace share
    // these frames, so they still see and avoid each other.
    for (auto& r : agents)
        if (r->crowdIndex >= 0 && crowdFrame % static_cast<uint64_t>(pace(*r)) != 0)
            if (dtCrowdAgent* ag = c.getEditableAgent(r->crowdIndex); ag->active) {
                // Agents already inactive are left off the list, so the restore after the update
                // cannot wake them.
                ag->active = false;
                resting.push_back(ag);
            }
    c.update(dt, nullptr);
    // Must follow the update directly: Detour hands inactive slots to new agents, and
    // writeTransforms skips inactive ones.
    for (dtCrowdAgent* ag : resting) ag->active = true;
}

void NavigationSystem::Impl::planShortcuts() {
    dtCrowd& c = *crowd.crowd();
    // At least 1, as a remainder by zero would be undefined.
    const auto every = static_cast<uint64_t>(std::max(1, detail.settings().pathEvery));
    for (size_t i = 0; i < agents.size(); ++i) {
        const AgentRecord& r = *agents[i];
        if (r.crowdIndex < 0) continue;
        dtCrowdAgent* ag = c.getEditableAgent(r.crowdIndex);
        // Counted in the agent's own steps (a far one's come every few frames), staggered by slot.
        const uint64_t step = crowdFrame / static_cast<uint64_t>(pace(r)) + i;
        // With pathEvery 4, pace 2 and slot 1, crowdFrame 6 gives step 3 + 1 = 4 and a look; the
        // next comes at frame 14. Adding the slot keeps agents from all searching on the same
        // frame.
        const bool look = r.detail == nav_detail::Detail::Close || step % every == 0;
        if (look)
            ag->params.updateFlags |= DT_CROWD_OPTIMIZE_VIS;
        else
            ag->params.updateFlags &= static_cast<unsigned char>(~DT_CROWD_OPTIMIZE_VIS);
    }
}

glm::vec3 NavigationSystem::Impl::velocityOf(const AgentRecord& r) const {
    const dtCrowdAgent* ag = crowdAgent(r);
    // The crowd holds velocity in the agent's pace, so a stored 6 at pace 2 is reported as 3.
    return ag ? v3(ag->vel) / static_cast<float>(pace(r)) : glm::vec3(0.0f);
}

glm::vec3 NavigationSystem::Impl::spawnExtents(const NavMeshAgent& a) const {
    // Half sizes of the search box. With radius 0.5 and height 2 it reaches 2 metres each way, so
    // an agent is not pulled onto a distant piece of mesh.
    float h = std::max(a.radius() * 2.0f, 2.0f);
    return glm::vec3(h, std::max(a.height(), 2.0f), h);
}

glm::vec3 NavigationSystem::Impl::destinationExtents(const NavMeshAgent& a) const {
    // Destinations a little off the mesh (a point inside a building, just past the edge) are moved
    // onto it, as game code expects.
    float h = std::max(a.radius() * 8.0f, 10.0f);
    // With radius 0.5 and height 2 the box reaches 10 metres sideways and 6 up and down, much
    // wider than for spawning.
    return glm::vec3(h, std::max(a.height() * 2.0f, 6.0f), h);
}

bool NavigationSystem::Impl::snap(const glm::vec3& p, const glm::vec3& ext, dtPolyRef& ref,
                                  glm::vec3& out) const {
    // out is written only on success, so callers must not use it after false.
    if (!built || !query) return false;
    float c[3] = {p.x, p.y, p.z}, e[3] = {ext.x, ext.y, ext.z}, n[3];
    ref = 0;
    // Success with ref 0 means nothing was in reach: always check the ref.
    if (dtStatusFailed(query->findNearestPoly(c, e, &filter, &ref, n)) || ref == 0) return false;
    out = v3(n);
    return true;
}

// Null while the agent is off the mesh or the crowd is not ready; callers then fall back to the
// transform or skip the agent.
const dtCrowdAgent* NavigationSystem::Impl::crowdAgent(const AgentRecord& r) const {
    return r.crowdIndex >= 0 && crowd.ready() ? crowd.crowd()->getAgent(r.crowdIndex) : nullptr;
}

void NavigationSystem::Impl::addAgent(NavMeshAgent& a) {
    if (record(a)) return;
    auto rec = std::make_unique<AgentRecord>();
    rec->agent = &a;
    // The index the record gets from the push_back below; record() depends on the two matching.
    a.slot_ = static_cast<int>(agents.size());
    a.system_ = &owner;
    agents.push_back(std::move(rec));
    // Without a mesh the record just waits, and build() places it through remakeCrowd.
    if (built) place(*agents.back(), a.transform().position(), true);
}

void NavigationSystem::Impl::removeAgent(NavMeshAgent& a) {
    AgentRecord* r = record(a);
    if (!r) return;
    // Comes first, while the record still knows its crowd index.
    unplace(*r);
    int slot = a.slot_;
    // The last record fills the gap, so the array stays dense: removing slot 1 of 4 moves slot 3
    // into 1 and must update that agent's slot_. Agent order is therefore not stable, and an index
    // must not be kept across a removal.
    if (slot + 1 != static_cast<int>(agents.size())) {
        agents[slot] = std::move(agents.back());
        agents[slot]->agent->slot_ = slot;
    }
    agents.pop_back();
    a.slot_ = -1;
    a.system_ = nullptr;
}

bool NavigationSystem::Impl::remakeCrowd(int capacity, float maxRadius) {
    // Positions are gathered before init replaces the crowd that holds them. Clearing each index
    // in the same pass keeps an old one from being used in the new crowd.
    std::vector<glm::vec3> where(agents.size());
    for (size_t i = 0; i < agents.size(); ++i) {
        const dtCrowdAgent* ag = crowdAgent(*agents[i]);
        where[i] = ag ? v3(ag->npos) : agents[i]->agent->transform().position();
        agents[i]->crowdIndex = -1;
    }
    if (!crowd.init(builder.mesh(), capacity, maxRadius)) {
        logError("navigation: the crowd could not be made for ", capacity, " agents");
        return false;
    }
    // Placing starts each agent at close detail and asks for its destination again. updateDetail
    // lowers the detail afterwards where the budget calls for it.
    for (size_t i = 0; i < agents.size(); ++i) place(*agents[i], where[i], true);
    return true;
}

// Puts an agent that is not in the crowd onto the nearest mesh point and moves its transform
// there. False leaves it waiting with reportedOffMesh set, which keeps the error to one line and
// stops followTransforms from trying every frame.
bool NavigationSystem::Impl::place(AgentRecord& r, const glm::vec3& at, bool report) {
    NavMeshAgent& a = *r.agent;
    if (!built || !crowd.ready()) return false;
    if (!finite(at)) {
        if (report && !r.reportedOffMesh)
            logError("NavMeshAgent on '", a.gameObject().name(),
                     "': its position is not a finite number; it waits off the mesh");
        r.reportedOffMesh = true;
        return false;
    }
    dtPolyRef ref;
    glm::vec3 p;
    if (!snap(at, spawnExtents(a), ref, p)) {
        if (report && !r.reportedOffMesh)
            logError("NavMeshAgent on '", a.gameObject().name(), "': no navigation mesh near ", str(at),
                     "; it waits off the mesh until warped or enabled again");
        r.reportedOffMesh = true;
        return false;
    }
    // Checked before adding, because the crowd works only for radii up to the one it was made
    // with.
    if (a.radius() > crowd.maxRadius()) {
        if (!remakeCrowd(crowd.capacity(), a.radius())) return false;
        if (r.crowdIndex >= 0) return true;  // remaking placed it
    }
    int idx = crowd.add(p, traitsOf(a));
    if (idx < 0) {
        // Full: twice the room, everyone back where they stood (this one included).
        int cap = crowd.capacity() * 2;
        log("navigation: crowd grows to ", cap, " agents");
        if (!remakeCrowd(cap, crowd.maxRadius())) return false;
        if (r.crowdIndex >= 0) return true;
        idx = crowd.add(p, traitsOf(a));
        if (idx < 0) return false;
    }
    r.crowdIndex = idx;
    r.detail = nav_detail::Detail::Close;  // added with full detail
    r.reportedOffMesh = false;
    r.arrived = false;
    Transform& t = a.transform();
    // A transform already within a tenth of a millimetre is left alone, so its watchers are not
    // told of a move that did not happen.
    if (glm::distance(t.position(), p) > 1e-4f) t.setPosition(p);
    // Read after the write, so followTransforms does not take the system's own move for one by
    // game code.
    r.version = t.version();
    // Picks up a destination set before there was a mesh, or kept through a warp or a remade
    // crowd.
    if (a.hasDestination_) {
        if (setDestination(r, a.destination_) && a.stopped_) crowd.halt(idx);
    }
    return true;
}

void NavigationSystem::Impl::unplace(AgentRecord& r) {
    if (r.crowdIndex >= 0) crowd.remove(r.crowdIndex);
    r.crowdIndex = -1;
    // Any entry left in requests is now skipped; place() queues a new one if there is a
    // destination.
    r.queued = false;
}

bool NavigationSystem::Impl::setDestination(AgentRecord& r, const glm::vec3& p) {
    NavMeshAgent& a = *r.agent;
    if (r.crowdIndex < 0) return true;  // not on the mesh yet: asked again once it is
    dtPolyRef ref;
    glm::vec3 onMesh;
    if (!snap(p, destinationExtents(a), ref, onMesh)) {
        if (!r.reportedDestination)
            logError("NavMeshAgent on '", a.gameObject().name(), "': destination ", str(p),
                     " is not near the navigation mesh; it keeps its previous destination");
        r.reportedDestination = true;
        return false;
    }
    r.reportedDestination = false;
    // A new call starts the walk afresh, so the stopping distance can end it again.
    r.arrived = false;
    // The same destination again (game code often sets it every frame) costs nothing.
    bool same = r.hasTarget && ref == r.targetRef && glm::distance(onMesh, r.target) < 0.05f;
    r.targetRef = ref;
    r.target = onMesh;
    r.hasTarget = true;
    // A matching target is not enough. An agent just placed again has no target in the crowd, and
    // a failed one deserves another try, so both go on to the request.
    const dtCrowdAgent* ag = crowdAgent(r);
    if (same && ag && ag->targetState != DT_CROWDAGENT_TARGET_NONE &&
        ag->targetState != DT_CROWDAGENT_TARGET_FAILED)
        return true;
    // A stopped agent keeps the target in its record, and setStopped(false) sends the request.
    if (!a.stopped_) queueRequest(r);
    return true;
}

void NavigationSystem::Impl::queueRequest(AgentRecord& r) {
    // One entry per agent is enough, since the target is read when its turn comes: several changes
    // of destination before then cost one request, for the latest.
    if (r.queued) return;
    r.queued = true;
    requests.emplace_back(r.agent);
}

void NavigationSystem::Impl::processRequests() {
    // Limits the path searches started in one frame; the rest keep their order and wait.
    int budget = maxRequests;
    while (budget > 0 && !requests.empty()) {
        NavMeshAgent* a = requests.front().get();
        requests.pop_front();
        AgentRecord* r = a ? record(*a) : nullptr;
        // Skips agents that have left, and entries cancelled by resetPath or unplace. These do not
        // count against the budget.
        if (!r || !r->queued) continue;
        r->queued = false;
        if (r->crowdIndex < 0 || !r->hasTarget || a->stopped_) continue;
        float t[3] = {r->target.x, r->target.y, r->target.z};
        crowd.crowd()->requestMoveTarget(r->crowdIndex, r->targetRef, t);
        --budget;
    }
}

// A transform moved by game code (a push back, a teleport) moves the agent along with it.
void NavigationSystem::Impl::followTransforms() {
    for (auto& rp : agents) {
        AgentRecord& r = *rp;
        NavMeshAgent& a = *r.agent;
        Transform& t = a.transform();
        if (r.crowdIndex < 0) {
            // An agent off the mesh is tried until the first failure is reported, then again only
            // after its transform moves.
            if (!r.reportedOffMesh || t.version() != r.version) {
                r.version = t.version();
                place(r, t.position(), true);
            }
            continue;
        }
        // An unchanged version means nothing but this system has written the transform.
        if (t.version() == r.version) continue;
        r.version = t.version();
        dtCrowdAgent* ag = crowd.crowd()->getEditableAgent(r.crowdIndex);
        glm::vec3 want = t.position();
        if (!finite(want)) continue;
        float d = glm::distance(want, v3(ag->npos));
        if (d < 1e-4f) continue;
        // Up to 3 metres the agent slides along the mesh from where it was; beyond that it is
        // placed anew, which also finds spots the slide could not reach.
        if (d > 3.0f) {
            // A jump: off and on again where it landed.
            unplace(r);
            place(r, want, true);
            continue;
        }
        float p[3] = {want.x, want.y, want.z};
        // Moves along the surface and stops at its edges, so a push into a wall ends at the wall.
        ag->corridor.movePosition(p, query.get(), crowd.crowd()->getFilter(0));
        // The position reached is used, not the one asked for; writeTransforms then brings the
        // transform to it.
        dtVcopy(ag->npos, ag->corridor.getPos());
        // The nearby walls were gathered around the old position; resetting makes the crowd
        // collect them again.
        ag->boundary.reset();
    }
}

namespace {
// World-to-parent conversions for the agents' transforms. Pooled agents share one holder, so its
// inverse is worked out once a frame, not once an agent; the values are the transform's own.
class ParentSpace {
public:
    void setPosition(Transform& t, const glm::vec3& p) {
        Transform* parent = t.parent();
        if (parent) refresh(*parent);
        t.setLocalPosition(parent ? glm::vec3(worldToLocal_ * glm::vec4(p, 1.0f)) : p);
    }
    // Position and rotation (either may be left as they are) in one write: the transform and
    // its watchers are told once.
    void setPose(Transform& t, const glm::vec3* p, const glm::quat* q) {
        Transform* parent = t.parent();
        if (parent) refresh(*parent);
        const glm::vec3 local = !p       ? t.localPosition()
                                : parent ? glm::vec3(worldToLocal_ * glm::vec4(*p, 1.0f))
                                         : *p;
        // A world rotation is the parent's times the local one, so the parent's inverse goes in
        // front.
        const glm::quat localRotation = !q ? t.localRotation() : parent ? inverseRotation_ * *q : *q;
        t.setLocalPose(local, localRotation, t.localScale());
    }

private:
    void refresh(Transform& parent) {
        const uint64_t version = parent.version();
        // The version catches a parent that moved since the last use, so the cached matrix is
        // never older than the parent.
        if (&parent == parent_ && version == version_) return;
        parent_ = &parent;
        version_ = version;
        worldToLocal_ = parent.worldToLocal();
        inverseRotation_ = glm::inverse(parent.rotation());
    }
    const Transform* parent_ = nullptr;
    uint64_t version_ = 0;
    glm::mat4 worldToLocal_{1.0f};
    glm::quat inverseRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};
}  // namespace

void NavigationSystem::Impl::writeTransforms(float dt) {
    // Made anew each call, so no parent pointer is kept from one frame to the next.
    ParentSpace space;
    for (auto& rp : agents) {
        AgentRecord& r = *rp;
        const dtCrowdAgent* ag = crowdAgent(r);
        if (!ag || !ag->active) continue;
        const int k = pace(r);
        NavMeshAgent& a = *r.agent;
        if (const uint64_t since = crowdFrame % static_cast<uint64_t>(k); since != 0) {
            // Not stepped this frame: on where its velocity takes it, so it walks at the frame rate
            // rather than in jumps of k frames (the next step puts it back on its crowd position).
            const glm::vec3 v = velocityOf(r);
            if (glm::length(v) > 1e-3f) {
                Transform& t = a.transform();
                // At pace 3, two frames after a step, with v at 3 metres a second and dt 0.02,
                // this lies 0.12 metres past the crowd position. It starts from npos each time, so
                // errors do not add up.
                space.setPosition(t, v3(ag->npos) + v * (dt * static_cast<float>(since)));
                // Without this followTransforms would take the estimate for a push and move the
                // crowd agent as well.
                r.version = t.version();
            }
            continue;
        }
        // While a path is pending remaining() is only a straight line, which could be short across
        // a wall, so arrival waits for the path. arrived makes the halt happen once.
        if (a.stoppingDistance_ > 0.0f && r.hasTarget && !r.arrived && !pending(r) &&
            remaining(r) <= a.stoppingDistance_) {
            crowd.halt(r.crowdIndex);
            r.arrived = true;
        }
        Transform& t = a.transform();
        const glm::vec3 at = v3(ag->npos);
        const bool move = glm::distance(t.position(), at) > 1e-5f;  // idle agents leave it untouched
        glm::quat turned{1.0f, 0.0f, 0.0f, 0.0f};
        glm::vec2 flat(ag->vel[0], ag->vel[2]);
        // A nearly still agent has no clear heading and keeps the way it faces.
        const bool turn = glm::length(flat) > 0.1f && a.angularSpeed_ > 0.0f;
        if (turn) {
            // Heading about the up axis, measured from +z toward +x, the same way as for forward
            // below.
            float want = std::atan2(flat.x, flat.y);
            glm::vec3 fwd = t.forward();
            float have = std::atan2(fwd.x, fwd.z);
            // Brings the difference into half a turn either way. From -3.0 to 3.0 it is 6.0 before
            // and about -0.28 after, so the agent turns the short way.
            float diff = std::remainder(want - have, 6.2831853f);
            // At 120 degrees a second, dt 0.02 and pace 2 this allows 4.8 degrees, the turn for
            // both frames at once.
            float maxTurn = glm::radians(a.angularSpeed_) * dt * static_cast<float>(k);
            turned = glm::angleAxis(have + std::clamp(diff, -maxTurn, maxTurn), glm::vec3(0, 1, 0));
        }
        // A null part is left as it is in the transform.
        if (move || turn) space.setPose(t, move ? &at : nullptr, turn ? &turned : nullptr);
        r.version = t.version();
    }
}

bool NavigationSystem::Impl::pending(const AgentRecord& r) const {
    // Covers the wait in this system's own list; the crowd states below cover the search itself.
    if (r.queued) return true;
    const dtCrowdAgent* ag = crowdAgent(r);
    // Off the mesh a stored destination counts as pending, as it will be asked for after placing.
    if (!ag) return r.agent->hasDestination_;
    return ag->targetState == DT_CROWDAGENT_TARGET_REQUESTING ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           ag->targetState == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavigationSystem::Impl::remaining(const AgentRecord& r) const {
    const NavMeshAgent& a = *r.agent;
    if (!a.hasDestination_) return 0.0f;
    const dtCrowdAgent* ag = crowdAgent(r);
    glm::vec3 pos = ag ? v3(ag->npos) : a.transform().position();
    glm::vec3 goal = r.hasTarget ? r.target : a.destination_;
    // Without a finished path and its corners, the straight distance is the best there is.
    if (!ag || r.arrived || pending(r) || ag->targetState != DT_CROWDAGENT_TARGET_VALID || ag->ncorners == 0)
        return glm::distance(pos, goal);
    float sum = 0.0f;
    glm::vec3 prev = pos;
    for (int i = 0; i < ag->ncorners; ++i) {
        glm::vec3 c = v3(&ag->cornerVerts[i * 3]);
        sum += glm::distance(prev, c);
        prev = c;
    }
    // Corners reach a few turns ahead; beyond the last, the rest is counted straight.
    if (!(ag->cornerFlags[ag->ncorners - 1] & DT_STRAIGHTPATH_END)) sum += glm::distance(prev, goal);
    return sum;
}

// ---------------------------------------------------------------- public

NavigationSystem::NavigationSystem(Scene& scene)
    : scene_(scene), impl_(std::make_unique<Impl>(*this, scene)) {}

NavigationSystem::~NavigationSystem() {
    // Agents can outlive the system, and their destructors would otherwise call into it.
    for (auto& r : impl_->agents) {
        r->agent->system_ = nullptr;
        r->agent->slot_ = -1;
    }
}

void NavigationSystem::onSceneUnload() {
    impl_->unloading = true;
}

void NavigationSystem::onFrame(FramePhase phase) {
    Impl& m = *impl_;
    if (phase != FramePhase::Navigation || !m.built || m.unloading) return;
    // The order matters. Changed colliders queue tiles, a rebuilt tile or a moved agent can queue
    // path requests, and those then go out in the same frame.
    m.watchStatics();
    m.rebuildOneTile();
    m.followTransforms();
    m.processRequests();
    float dt = scene_.engine().time().deltaTime();
    // While paused, mesh upkeep and path requests above still run; only the walking stands still.
    if (dt <= 0.0f || !m.crowd.ready()) return;  // paused
    // Before the step, so that the step and the writing of transforms use the same pace for each
    // agent.
    m.updateDetail();
    m.stepCrowd(dt);
    m.writeTransforms(dt);
}

bool NavigationSystem::build(const NavMeshSettings& settings, const std::string& bakedFile) {
    return impl_->build(settings, bakedFile);
}
bool NavigationSystem::hasNavMesh() const {
    return impl_->built;
}
const NavMeshSettings& NavigationSystem::settings() const {
    return impl_->settings;
}
const NavigationSystem::BuildStats& NavigationSystem::lastBuild() const {
    return impl_->stats;
}
size_t NavigationSystem::pendingTiles() const {
    return impl_->tileQueue.size();
}

void NavigationSystem::rebuildPendingTiles() {
    // Takes in colliders that changed since the last frame first, so their tiles are rebuilt here
    // too.
    impl_->watchStatics();
    while (!impl_->tileQueue.empty()) impl_->rebuildOneTile();
}

std::optional<NavMeshHit> NavigationSystem::samplePosition(const glm::vec3& point, float maxDistance,
                                                           uint32_t areaMask) const {
    const Impl& m = *impl_;
    if (!m.built) {
        if (!m.warnedNoMesh) logError("navigation: samplePosition before a navigation mesh was built");
        // One error is enough for callers that ask every frame.
        m.warnedNoMesh = true;
        return std::nullopt;
    }
    if (!finite(point) || !(maxDistance >= 0.0f) || !std::isfinite(maxDistance)) {
        logError("navigation: samplePosition needs a finite point and a distance >= 0");
        return std::nullopt;
    }
    dtQueryFilter f;
    // Detour's polygon flags have 16 bits, so the upper half of the mask is ignored.
    f.setIncludeFlags(static_cast<unsigned short>(areaMask & 0xffff));
    f.setExcludeFlags(0);
    float c[3] = {point.x, point.y, point.z}, e[3] = {maxDistance, maxDistance, maxDistance}, n[3];
    dtPolyRef ref = 0;
    if (dtStatusFailed(m.query->findNearestPoly(c, e, &f, &ref, n)) || ref == 0) return std::nullopt;
    float d = glm::distance(point, v3(n));
    // The search covers a box, whose corners lie farther off than its sides: with a maxDistance of
    // 1 a corner is about 1.73 away.
    if (d > maxDistance) return std::nullopt;
    return NavMeshHit{v3(n), d};
}

std::vector<glm::vec3> NavigationSystem::findPath(const glm::vec3& from, const glm::vec3& to) const {
    const Impl& m = *impl_;
    std::vector<glm::vec3> out;
    if (!m.built || !finite(from) || !finite(to)) return out;
    dtPolyRef a, b;
    glm::vec3 pa, pb;
    glm::vec3 ext(2.0f, 4.0f, 2.0f);
    if (!m.snap(from, ext, a, pa) || !m.snap(to, ext, b, pb)) return out;
    // Limits both the polygons and the points of a path. A route through more polygons is cut
    // short, fails the test of its last polygon and comes back empty.
    constexpr int kMax = 512;
    dtPolyRef polys[kMax];
    int n = 0;
    float s[3] = {pa.x, pa.y, pa.z}, e[3] = {pb.x, pb.y, pb.z};
    if (dtStatusFailed(m.query->findPath(a, b, s, e, &m.filter, polys, &n, kMax)) || n == 0) return out;
    // When the goal cannot be reached Detour still succeeds, with a path to the polygon nearest to
    // it.
    if (polys[n - 1] != b) return out;  // no full path
    float pts[kMax * 3];
    int np = 0;
    if (dtStatusFailed(m.query->findStraightPath(s, e, polys, n, pts, nullptr, nullptr, &np, kMax)))
        return out;
    for (int i = 0; i < np; ++i) out.push_back(v3(&pts[i * 3]));
    return out;
}

size_t NavigationSystem::agentCount() const {
    return impl_->agents.size();
}
int NavigationSystem::crowdCapacity() const {
    return impl_->crowd.capacity();
}
void NavigationSystem::setMaxPathRequestsPerFrame(int n) {
    // At least one, as zero would leave requests waiting for good.
    impl_->maxRequests = std::max(1, n);
}
int NavigationSystem::maxPathRequestsPerFrame() const {
    return impl_->maxRequests;
}

void NavigationSystem::setCrowdDetail(const CrowdDetailSettings& settings) {
    Impl& m = *impl_;
    // Far agents take the new far steering (and pace) now; who is far is looked at again over the next
    // frames.
    std::vector<std::pair<Impl::AgentRecord*, nav_detail::Detail>> lowered;
    // Goes through close detail because setDetail works out both paces from the settings in force.
    // Changing farUpdateEvery from 2 to 3 halves a far agent's stored velocity under the old
    // settings and triples it under the new; swapping the settings directly would leave it in the
    // old pace.
    for (auto& r : m.agents)
        if (r->detail != nav_detail::Detail::Close) {
            lowered.emplace_back(r.get(), r->detail);
            m.setDetail(*r, nav_detail::Detail::Close);
        }
    m.detail.setSettings(settings);
    for (auto& [r, d] : lowered) m.setDetail(*r, d);
}
const CrowdDetailSettings& NavigationSystem::crowdDetail() const {
    return impl_->detail.settings();
}
void NavigationSystem::setFocusPoints(const std::vector<glm::vec3>& points) {
    impl_->focus = points;
}
int NavigationSystem::farAgentCount() const {
    int n = 0;
    // An agent taken off the mesh keeps its last detail, so the index is checked as well.
    for (auto& r : impl_->agents) n += r->far() && r->crowdIndex >= 0;
    return n;
}

void NavigationSystem::debugLines(const LineSink& sink) const {
    const Impl& m = *impl_;
    if (!sink || !m.built) return;
    const dtNavMesh* mesh = m.builder.mesh();
    const glm::vec4 edge(0.2f, 0.5f, 1.0f, 1.0f), path(1.0f, 0.6f, 0.1f, 1.0f);
    const glm::vec3 lift(0, 0.05f, 0);
    for (int i = 0; i < mesh->getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh->getTile(i);
        // Tile slots with nothing in them have no header.
        if (!tile || !tile->header) continue;
        for (int p = 0; p < tile->header->polyCount; ++p) {
            const dtPoly& poly = tile->polys[p];
            for (int k = 0; k < poly.vertCount; ++k) {
                glm::vec3 a = v3(&tile->verts[poly.verts[k] * 3]);
                // The remainder closes the outline: in a polygon of four, vertex 3 joins back to
                // vertex 0.
                glm::vec3 b = v3(&tile->verts[poly.verts[(k + 1) % poly.vertCount] * 3]);
                sink(a + lift, b + lift, edge);
            }
        }
    }
    for (auto& r : m.agents) {
        const dtCrowdAgent* ag = m.crowdAgent(*r);
        if (!ag) continue;
        glm::vec3 prev = v3(ag->npos);
        // These are the corners the crowd has looked ahead to, so the line may end before the
        // destination.
        for (int i = 0; i < ag->ncorners; ++i) {
            glm::vec3 c = v3(&ag->cornerVerts[i * 3]);
            sink(prev + lift, c + lift, path);
            prev = c;
        }
    }
}

}  // namespace engine
