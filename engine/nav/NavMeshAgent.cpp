/*
 * Passes the agent component's calls on to the scene's NavigationSystem, which holds a record and
 * a crowd slot for it. Setters check a value, store it and push it into the running crowd through
 * paramsChanged; movement calls look up the record and act on that. onEnable enters the agent in
 * the system, onDisable or the destructor takes it out, and outside that span system_ is null and
 * calls work from the stored fields alone. A record with a negative crowdIndex is an agent off the
 * mesh, so code here tests for both.
 */
#include "engine/nav/NavMeshAgent.h"

#include <cmath>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/nav/detail/NavImpl.h"

namespace engine {

CHOMP_COMPONENT(NavMeshAgent, "NavMeshAgent") {
    // Properties go through the setters, so values from content get the same checks and clamping
    // as values set by game code.
    type.property<float>(
            "Speed", [](const NavMeshAgent& a) { return a.speed(); },
            [](NavMeshAgent& a, const float& v) { a.setSpeed(v); })
        .property<float>(
            "Acceleration", [](const NavMeshAgent& a) { return a.acceleration(); },
            [](NavMeshAgent& a, const float& v) { a.setAcceleration(v); })
        .property<float>(
            "AngularSpeed", [](const NavMeshAgent& a) { return a.angularSpeed(); },
            [](NavMeshAgent& a, const float& v) { a.setAngularSpeed(v); })
        .property<float>(
            "Radius", [](const NavMeshAgent& a) { return a.radius(); },
            [](NavMeshAgent& a, const float& v) { a.setRadius(v); })
        .property<float>(
            "Height", [](const NavMeshAgent& a) { return a.height(); },
            [](NavMeshAgent& a, const float& v) { a.setHeight(v); })
        .property<float>(
            "StoppingDistance", [](const NavMeshAgent& a) { return a.stoppingDistance(); },
            [](NavMeshAgent& a, const float& v) { a.setStoppingDistance(v); })
        .property<int>(
            "AvoidanceQuality", [](const NavMeshAgent& a) { return a.avoidanceQuality(); },
            [](NavMeshAgent& a, const int& v) { a.setAvoidanceQuality(v); })
        .property<bool>(
            "Enabled", [](const NavMeshAgent& a) { return a.enabled(); },
            [](NavMeshAgent& a, const bool& v) { a.setEnabled(v); });
}

namespace {
bool positive(float v, const NavMeshAgent& a, const char* what) {
    // NaN fails the comparison and infinity fails isfinite, so neither reaches the crowd.
    if (v > 0.0f && std::isfinite(v)) return true;
    logError("NavMeshAgent on '", a.gameObject().name(), "': ", what, " must be positive (got ", v,
             "); unchanged");
    return false;
}
}  // namespace

NavMeshAgent::~NavMeshAgent() {
    // After onDisable this does nothing, since removeAgent has already cleared system_.
    if (system_) system_->impl_->removeAgent(*this);
}

void NavMeshAgent::paramsChanged() {
    if (!system_) return;
    auto& m = *system_->impl_;
    auto* r = m.record(*this);
    if (r && r->crowdIndex >= 0) {
        // The crowd is made for a largest radius. A wider agent needs a new crowd, and remaking it
        // adds everyone with their current values, so applyParams is not needed on that path.
        if (radius_ > m.crowd.maxRadius()) {
            m.remakeCrowd(m.crowd.capacity(), radius_);
            return;
        }
        m.applyParams(*r);
    }
}

void NavMeshAgent::setSpeed(float s) {
    // Written as a negated >= so that NaN is turned down too.
    if (!(s >= 0.0f) || !std::isfinite(s)) {
        logError("NavMeshAgent on '", gameObject().name(), "': speed must be >= 0 (got ", s, "); unchanged");
        return;
    }
    speed_ = s;
    paramsChanged();
}

void NavMeshAgent::setAcceleration(float a) {
    if (!(a >= 0.0f) || !std::isfinite(a)) {
        logError("NavMeshAgent on '", gameObject().name(), "': acceleration must be >= 0; unchanged");
        return;
    }
    acceleration_ = a;
    paramsChanged();
}

void NavMeshAgent::setRadius(float r) {
    if (!positive(r, *this, "radius")) return;
    radius_ = r;
    paramsChanged();
}

void NavMeshAgent::setHeight(float h) {
    if (!positive(h, *this, "height")) return;
    height_ = h;
    paramsChanged();
}

void NavMeshAgent::setAvoidanceQuality(int q) {
    // Clamped without an error: 7 becomes 3 and -1 becomes 0.
    avoidance_ = q < 0 ? 0 : (q > 3 ? 3 : q);
    paramsChanged();
}

bool NavMeshAgent::setDestination(const glm::vec3& destination) {
    if (!std::isfinite(destination.x) || !std::isfinite(destination.y) || !std::isfinite(destination.z)) {
        logError("NavMeshAgent on '", gameObject().name(), "': destination is not a finite point; ignored");
        return false;
    }
    if (!isActiveAndEnabled()) {
        logError("NavMeshAgent on '", gameObject().name(),
                 "': setDestination on an agent that is not active");
        return false;
    }
    auto& m = *system_->impl_;
    auto* r = m.record(*this);
    if (!r) return false;
    if (r->crowdIndex < 0) {
        // Not on a mesh yet (the mesh is built at level start): remembered and asked for once it is.
        destination_ = destination;
        hasDestination_ = true;
        // With a mesh built but none near the agent this reports false, yet the destination stays
        // stored and place() asks for it once the agent gets onto the mesh.
        return m.built ? false : true;
    }
    // The fields change only after the mesh accepted the point, so a refused destination leaves
    // the previous one in force.
    if (!m.setDestination(*r, destination)) return false;
    destination_ = destination;
    hasDestination_ = true;
    return true;
}

bool NavMeshAgent::pathPending() const {
    if (!system_) return false;
    auto* r = system_->impl_->record(*this);
    return r && hasDestination_ && system_->impl_->pending(*r);
}

void NavMeshAgent::setStopped(bool stopped) {
    if (stopped == stopped_) return;
    stopped_ = stopped;
    if (!system_) return;
    auto& m = *system_->impl_;
    auto* r = m.record(*this);
    if (!r || r->crowdIndex < 0) return;
    if (stopped) {
        m.crowd.halt(r->crowdIndex);
    } else if (r->hasTarget) {
        // Cleared so that the stopping distance is checked again on the way to the kept target.
        r->arrived = false;
        m.queueRequest(*r);
    }
    // traitsOf gives a stopped agent a top speed of zero, so the crowd has to hear of both
    // stopping and walking on.
    paramsChanged();
}

void NavMeshAgent::resetPath() {
    hasDestination_ = false;
    if (!system_) return;
    auto& m = *system_->impl_;
    if (auto* r = m.record(*this)) {
        r->hasTarget = false;
        // A request still waiting in the list is skipped by processRequests once this is false.
        r->queued = false;
        if (r->crowdIndex >= 0) m.crowd.halt(r->crowdIndex);
    }
}

bool NavMeshAgent::warp(const glm::vec3& position) {
    if (!system_) return false;
    auto& m = *system_->impl_;
    auto* r = m.record(*this);
    if (!r) return false;
    if (!m.built) {
        transform().setPosition(position);
        return true;
    }
    m.unplace(*r);
    // Forgetting the earlier report lets a failed warp log its own error.
    r->reportedOffMesh = false;
    bool ok = m.place(*r, position, true);
    if (!ok) transform().setPosition(position);
    // Marks this move as already handled; otherwise followTransforms would try the same spot again
    // on the next frame.
    r->version = transform().version();
    return ok;
}

glm::vec3 NavMeshAgent::velocity() const {
    if (!system_) return glm::vec3(0.0f);
    auto& m = *system_->impl_;
    auto* r = m.record(*this);
    return r ? m.velocityOf(*r) : glm::vec3(0.0f);
}

float NavMeshAgent::remainingDistance() const {
    if (!system_) return 0.0f;
    auto* r = system_->impl_->record(*this);
    return r ? system_->impl_->remaining(*r) : 0.0f;
}

bool NavMeshAgent::isOnNavMesh() const {
    if (!system_) return false;
    auto* r = system_->impl_->record(*this);
    return r && r->crowdIndex >= 0;
}

void NavMeshAgent::onEnable() {
    // A pooled agent taken again starts fresh: on the mesh where it stands, free to move.
    stopped_ = false;
    // Must come before addAgent, which may place the agent at once and would then send it to the
    // destination of its last use.
    hasDestination_ = false;
    scene().system<NavigationSystem>().impl_->addAgent(*this);
}

void NavMeshAgent::onDisable() {
    if (system_) system_->impl_->removeAgent(*this);
}

}  // namespace engine
