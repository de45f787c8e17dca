// The desktop social-network SDK: an activation before the SDK is ready is refused and not
// recorded, init answers with a later frame, and an activation record that cannot be read starts
// anew with an error line instead of stopping the count for good.
#include <gtest/gtest.h>

#include <memory>

#include "StoreReset.h"
#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopSocialService.h"
#include "engine/store/KeyValueStore.h"

namespace {

using engine::DesktopSocialService;

class DesktopSocialServiceTest : public ::testing::Test {
protected:
    testing_support::StoreReset store;
};

TEST_F(DesktopSocialServiceTest, ActivationsCountOnlyOnceTheSdkIsReady) {
    testing_support::TestEngine t;
    DesktopSocialService social(t.engine);
    engine::LogCapture log;
    social.activateApp();
    EXPECT_TRUE(log.hasError("before the SDK is initialised"));
    EXPECT_EQ(DesktopSocialService::storedRecord().count, 0);

    bool ready = false;
    social.init([&] { ready = true; });
    EXPECT_FALSE(ready) << "never inside the call";
    EXPECT_FALSE(social.isInitialized());
    t.frames(1);
    EXPECT_TRUE(ready);
    EXPECT_TRUE(social.isInitialized());
    social.activateApp();
    social.activateApp();
    EXPECT_EQ(DesktopSocialService::storedRecord().count, 2);
}

TEST_F(DesktopSocialServiceTest, AnUnreadableRecordStartsAnew) {
    for (const char* stored :
         {"{broken", R"({"count": 4})", R"({"install_id": "", "count": 4, "first": 1, "last": 2})"}) {
        SCOPED_TRACE(stored);
        engine::Prefs::setString(DesktopSocialService::kRecordKey, stored);
        testing_support::TestEngine t;
        DesktopSocialService social(t.engine);
        social.init({});
        t.frames(1);
        engine::LogCapture log;
        social.activateApp();
        EXPECT_TRUE(log.hasError("cannot be read and starts anew"));
        const DesktopSocialService::Record r = DesktopSocialService::storedRecord();
        EXPECT_EQ(r.count, 1);
        EXPECT_EQ(r.installId.size(), 32u);
    }
}

}  // namespace
