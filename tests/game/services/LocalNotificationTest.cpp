// The daily reminder: one pending a day after the latest start, whatever happened before; the one
// on display taken down at start; a failing service only logged.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

#include "../../engine/services/RecordingPresenter.h"
#include "TestEngine.h"
#include "engine/core/Log.h"
#include "engine/services/DesktopNotificationService.h"
#include "services/LocalNotification.h"

namespace {

using namespace std::chrono_literals;

// The database, the clock and the presenter's log outlive a start, while engine and service are
// made anew each time. That is how a test can start the game twice and see what the first start
// left behind.
class LocalNotificationTest : public ::testing::Test {
protected:
    // A start of the game: a new engine and service over the same database, and the start scene's object.
    void start() {
        // Assigning the new engine directly would construct it while the old one is still alive.
        t.reset();  // one engine at a time
        t = std::make_unique<testing_support::TestEngine>();
        // The service reads the test's clock through the lambda at each call, so moving the clock
        // also affects a service that already exists.
        service = std::make_shared<engine::DesktopNotificationService>(
            std::make_shared<engine::NotificationTable>(db.str() + "/game.db"),
            std::make_unique<testing_support::RecordingPresenter>(desktop), [this] { return clock; });
        t->engine.setService<engine::NotificationService>(service);
        // Adding the component is the start itself: it clears the old notifications and schedules
        // the new one.
        t->scene().createObject("Services").addComponent<LocalNotification>();
    }

    testing_support::TempDir db;
    testing_support::PresenterLog desktop;
    // A fixed time in place of the system clock lets the due times be compared exactly.
    engine::SystemTime clock = engine::SystemTime(std::chrono::seconds(1'800'000'000));
    std::unique_ptr<testing_support::TestEngine> t;
    std::shared_ptr<engine::DesktopNotificationService> service;
};

TEST_F(LocalNotificationTest, TwoStartsWithinAnHourLeaveOneReminderADayAfterTheSecond) {
    start();
    clock += 40min;
    start();
    auto pending = service->notifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].channel, "free_monster");
    EXPECT_EQ(pending[0].title, "Brontak : Giant Monsters");
    EXPECT_EQ(pending[0].text, "Play game to get 1 Free monster everyday");
    // Counted from the second start, so 24 h 40 min after the first. The reminder of the first
    // start is replaced, not kept beside it.
    EXPECT_EQ(pending[0].due, clock + 24h);
    EXPECT_FALSE(pending[0].displayed);
}

TEST_F(LocalNotificationTest, AReminderThatFellDueIsShownAndTakenDownAtTheNextStart) {
    start();
    // Exactly the due time, which already counts as due.
    clock += 24h;
    service->showDue();
    ASSERT_EQ(desktop.shown,
              std::vector<std::string>{"Brontak : Giant Monsters: Play game to get 1 Free monster everyday"});
    clock += 2h;
    start();
    EXPECT_EQ(desktop.closed, std::vector<uint32_t>{101});
    auto pending = service->notifications();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_FALSE(pending[0].displayed);
    // The second start is 26 h after the first, so the new reminder falls due at 50 h.
    EXPECT_EQ(pending[0].due, clock + 24h);
}

// A notification service that fails at every call.
class BrokenNotifications : public engine::NotificationService {
public:
    engine::SystemTime now() const override { return {}; }
    // The exception comes from this call; the other overrides do nothing or return empty values.
    void cancelAllDisplayed() override { throw std::runtime_error("the database is locked"); }
    void cancelAllScheduled() override {}
    void registerChannel(const engine::NotificationChannel&) override {}
    int sendNotification(const engine::Notification&, const std::string&) override { return 0; }
    std::vector<engine::StoredNotification> notifications() const override { return {}; }
};

TEST_F(LocalNotificationTest, AFailingServiceIsLoggedAndTheGameGoesOn) {
    // This test never calls start(), so the fixture has no engine and one is made here.
    testing_support::TestEngine engine;
    engine.engine.setService<engine::NotificationService>(std::make_shared<BrokenNotifications>());
    engine::LogCapture log;
    engine.scene().createObject("Services").addComponent<LocalNotification>();
    // Logged as information, not as an error, so the text is looked for there.
    EXPECT_NE(log.infos().find("Notification: the database is locked"), std::string::npos) << log.infos();
}

}  // namespace
