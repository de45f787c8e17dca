#pragma once
// A headless game start with the platform's backend services: a remote
// configuration (the desktop one against a local HTTP server, or a scripted one), desktop
// messaging, recording analytics and a fresh store. `start()` places the start-up object as the
// splash holds it, beside an ad capping that takes its time from remote configuration.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "StoreReset.h"
#include "TestEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"
#include "engine/services/DesktopMessaging.h"
#include "engine/services/DesktopRemoteConfig.h"
#include "engine/services/RecordingAnalytics.h"
#include "engine/store/KeyValueStore.h"
#include "services/AdsCapping.h"
#include "services/RemoteConfigExecute.h"

namespace remote_test {

// One run of the program over the same store.
struct GameRun {
    testing_support::TestEngine t;
    std::shared_ptr<engine::RecordingAnalytics> analytics = std::make_shared<engine::RecordingAnalytics>();
    std::shared_ptr<engine::DesktopMessaging> messaging =
        std::make_shared<engine::DesktopMessaging>(t.engine);

    GameRun() {
        RemoteConfigExecute::Unload();
        analytics->collectionEnabled = false;
        t.engine.setService<engine::AnalyticsService>(analytics);
        t.engine.setService<engine::MessagingService>(messaging);
    }
    ~GameRun() { RemoteConfigExecute::Unload(); }

    static engine::GameObject& place(engine::Scene& scene, const std::string& components) {
        return engine::Template::parse("Test/Services.json",
                                       R"({"name": "Services", "components": )" + components + "}")
            ->instantiate(scene);
    }
    // The start-up object and a remote-timed capping of 30 s, in the current scene.
    void start() {
        place(t.scene(),
              R"([{"type": "AdsCapping", "Time": 30, "IsRemote": true}, {"type": "RemoteConfigExecute"}])");
    }
    AdsCapping& capping() { return *t.scene().findObjectOfType<AdsCapping>(); }

    // Frames until the condition holds (the fetch runs on a worker thread); false if it never did.
    bool runUntil(const std::function<bool()>& done) {
        for (int i = 0; i < 3000; ++i) {
            if (done()) return true;
            t.frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return done();
    }
};

class RemoteConfigStage : public ::testing::Test {
protected:
    testing_support::StoreReset store;
};

}  // namespace remote_test
