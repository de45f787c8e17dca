/*
 * Matches each reported moment of a result popup against the component's Type and, where they fit,
 * asks AdsManager for an interstitial. The alternating mode keeps its turn and its shown flag in a
 * Pacing object registered as an engine service, so the AdsShow of the next scene carries on from
 * there.
 */
#include "services/AdsShow.h"

#include <memory>

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "services/AdsCapping.h"
#include "services/AdsManager.h"

CHOMP_COMPONENT(AdsShow, "AdsShow") {
    type.field("Type", &AdsShow::Type);
}

// Kept with the engine: lives as long as the game, across scene loads.
struct AdsShow::Pacing {
    AdsShowType typeInterspersed = AdsShowType::Direct;
    bool isShowInterspersed = false;
    bool started = false;  // an AdsShow in mode Interspersed has been created
};

AdsShow::Pacing& AdsShow::State() const {
    engine::Engine& e = engine();
    // Created on first use; the engine's service entry keeps the object alive after the local
    // pointer is gone, so the returned reference stays valid.
    if (auto* p = e.service<Pacing>()) return *p;
    auto made = std::make_shared<Pacing>();
    e.setService<Pacing>(made);
    return *made;
}

void AdsShow::onCreate() {
    MonoBase::onCreate();
    Pacing& p = State();
    // The first Interspersed instance hands the turn to Event; later ones leave the turn alone.
    if (Type == AdsShowType::Interspersed && !p.started) {
        p.started = true;
        p.typeInterspersed = AdsShowType::Event;
    }
}

void AdsShow::ShowInterDirect() {
    if (Type == AdsShowType::Direct) AdsManager::Instance().ShowInter();
}

void AdsShow::ShowInterEvent(bool) {
    if (Type == AdsShowType::Event) AdsManager::Instance().ShowInter();
}

void AdsShow::ShowInterInterspersed(AdsShowType type, bool) {
    if (Type != AdsShowType::Interspersed) return;
    Pacing& p = State();
    // A capped moment changes nothing: the same moment gets the next chance.
    if (p.isShowInterspersed || !AdsCapping::IsCanShowInter) return;
    if (type == AdsShowType::Direct && p.typeInterspersed == AdsShowType::Direct) {
        p.typeInterspersed = AdsShowType::Event;
        AdsManager::Instance().ShowInter();
        // The turn is now Event, so without this flag leaving the same popup would ask for a
        // second interstitial.
        p.isShowInterspersed = true;
    } else if (type == AdsShowType::Event && p.typeInterspersed == AdsShowType::Event) {
        p.typeInterspersed = AdsShowType::Direct;
        AdsManager::Instance().ShowInter();
    }
}

void AdsShow::ResetInterspersed() {
    State().isShowInterspersed = false;
}

AdsShowType AdsShow::TypeInterspersed() const {
    return State().typeInterspersed;
}

bool AdsShow::IsShowInterspersed() const {
    return State().isShowInterspersed;
}
