#include "services/AdsCapping.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "services/RemoteConfigExecute.h"

CHOMP_COMPONENT(AdsCapping, "AdsCapping") {
    type.field("Time", &AdsCapping::Time)
        .field("IsIgnore", &AdsCapping::IsIgnore)
        .field("IsRemote", &AdsCapping::IsRemote);
}

namespace {

// The running capping period, kept with the engine so that it outlives scene loads and dies with
// the game. Its wait is the ads' own routine, not one of the match's scheduler, which every match end
// stops: a capping cut there would never reopen.
struct CappingPeriod {
    engine::RoutineId routine = 0;
};

CappingPeriod& period(engine::Engine& e) {
    if (auto* p = e.service<CappingPeriod>()) return *p;
    auto made = std::make_shared<CappingPeriod>();
    e.setService<CappingPeriod>(made);
    return *made;
}

engine::Routine OpenAfter(float seconds) {
    co_await engine::WaitSeconds{seconds};
    AdsCapping::IsCanShowInter = true;
}

}  // namespace

void AdsCapping::onCreate() {
    MonoBase::onCreate();
    if (!IsCapping()) IsCanShowInter = true;
    if (IsRemote)
        _remoteTime = RemoteConfigExecute::SubscribeTimeCappingInter(
            [this](int seconds) { OnTimeCappingInter(seconds); });
}

bool AdsCapping::IsCapping() const {
    engine::Engine& e = engine();
    auto* p = e.service<CappingPeriod>();
    return p && e.routines().isRunning(p->routine);
}

void AdsCapping::Capping() {
    if (IsIgnore) return;
    IsCanShowInter = false;
    engine::Engine& e = engine();
    CappingPeriod& p = period(e);
    e.routines().stop(p.routine);
    p.routine = e.routines().start(OpenAfter(static_cast<float>(Time)));
}

void AdsCapping::OnTimeCappingInter(int seconds) {
    if (IsRemote) Time = seconds;
}
