// The desktop notifications: kept in the database across runs, shown when they fall due while the
// game runs (and not late for a time the game was away), taken down and cancelled, and refused on
// an unknown channel. Where the platform asks for it (the browser), a reminder it never showed is
// shown in the game instead, once.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "RecordingPresenter.h"
#include "TestEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"

namespace {

using namespace std::chrono_literals;
using engine::DesktopNotificationService;
using engine::SystemTime;

// Holds what outlives a single run: the folder with the database, the record of the desktop and
// the clock. Tests play a restart by calling open() again over the same path.
class NotificationServiceTest : public ::testing::Test {
protected:
    // One run of the program over the database.
    std::unique_ptr<DesktopNotificationService> open() {
        // The clock is passed as a function that reads the member at each call, so moving clock
        // also moves time for a service that is already open.
        return std::make_unique<DesktopNotificationService>(
            std::make_shared<engine::NotificationTable>(path()),
            std::make_unique<testing_support::RecordingPresenter>(desktop), [this] { return clock; });
    }
    std::string path() const { return dir.str() + "/game.db"; }
    static engine::NotificationChannel channel(const char* id, int importance) {
        engine::NotificationChannel c;
        c.id = id;
        c.name = "Daily";
        c.importance = importance;
        return c;
    }
    static engine::Notification reminder(SystemTime due, const char* title = "Come back") {
        return {title, "The city is waiting", due};
    }

    testing_support::TempDir dir;
    testing_support::PresenterLog desktop;
    // A fixed start, moved only by the tests, keeps the results independent of the real time.
    SystemTime clock = SystemTime(std::chrono::seconds(1'800'000'000));
};

TEST_F(NotificationServiceTest, ScheduledNotificationsOutliveTheRunAndShowWhenDue) {
    const SystemTime start = clock;
    {
        // This block ends the first run, so what the next service lists can only have come from
        // the database.
        auto service = open();
        service->registerChannel(channel("daily", 4));
        EXPECT_GT(service->sendNotification(reminder(start + 24h), "daily"), 0);
    }
    auto service = open();
    auto held = service->notifications();
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].channel, "daily");
    EXPECT_EQ(held[0].due, start + 24h);
    EXPECT_FALSE(held[0].displayed);

    // One second before the due time nothing shows; at exactly the due time it does. The second
    // call at that same moment must not show it again.
    clock = start + 24h - 1s;
    service->showDue();
    EXPECT_TRUE(desktop.shown.empty());
    clock = start + 24h;
    service->showDue();
    service->showDue();
    EXPECT_EQ(desktop.shown, std::vector<std::string>{"Come back: The city is waiting"}) << "shown once";
    EXPECT_TRUE(service->notifications().at(0).displayed);
    // Listing without the service, as --notifications does.
    auto listed = engine::NotificationTable::readAll(path());
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].displayed);
}

TEST_F(NotificationServiceTest, CancellingTakesDownWhatIsShownAndDropsWhatIsScheduled) {
    auto service = open();
    service->registerChannel(channel("daily", 4));
    service->sendNotification(reminder(clock + 1h, "first"), "daily");
    service->sendNotification(reminder(clock + 2h, "second"), "daily");
    // 90 minutes lies between the two due times of one and two hours, so only "first" is shown.
    clock += 90min;
    service->showDue();
    ASSERT_EQ(desktop.shown.size(), 1u);

    // Another run takes the shown one down by the desktop's id.
    service = open();
    service->cancelAllDisplayed();
    // The presenter hands out 100 plus the number shown so far, so the first id is 101. This
    // service never showed it itself, so the id must have been kept in the database.
    EXPECT_EQ(desktop.closed, std::vector<uint32_t>{101});
    ASSERT_EQ(service->notifications().size(), 1u);
    EXPECT_EQ(service->notifications()[0].title, "second");
    service->cancelAllScheduled();
    EXPECT_TRUE(service->notifications().empty());
    // The clock is now two and a half hours past the start, beyond the due time of "second", yet
    // the count stays at one because it was cancelled.
    clock += 1h;
    service->showDue();
    EXPECT_EQ(desktop.shown.size(), 1u);
}

TEST_F(NotificationServiceTest, ADueTimePassedWhileTheGameWasAwayIsNotShownLate) {
    {
        auto service = open();
        service->registerChannel(channel("daily", 4));
        service->sendNotification(reminder(clock + 1h), "daily");
    }
    // The due time of one hour passes between the runs, four hours before the second service
    // opens. The extra minute after opening shows that a later step doesn't bring it up either.
    clock += 5h;
    auto service = open();
    clock += 1min;
    service->showDue();
    EXPECT_TRUE(desktop.shown.empty());
    EXPECT_EQ(service->notifications().size(), 1u) << "still held until the game cancels it";
}

TEST_F(NotificationServiceTest, AMachineWithoutANotificationServiceStillMarksItDue) {
    // The presenter now returns no id from show(). The notification still has to count as
    // displayed, or it would stay due at each later step.
    desktop.available = false;
    auto service = open();
    service->registerChannel(channel("daily", 4));
    service->sendNotification(reminder(clock + 1min), "daily");
    clock += 2min;
    service->showDue();
    EXPECT_TRUE(service->notifications().at(0).displayed);
    // With no desktop id there is nothing to close, but the entry must still go.
    service->cancelAllDisplayed();
    EXPECT_TRUE(desktop.closed.empty()) << "nothing was up to take down";
    EXPECT_TRUE(service->notifications().empty());
}

TEST_F(NotificationServiceTest, UnknownChannelsAreRefusedAndChannelsUpdateInPlace) {
    auto service = open();
    EXPECT_THROW(service->sendNotification(reminder(clock + 1h), "daily"), std::invalid_argument);
    EXPECT_THROW(service->registerChannel(channel("", 3)), std::invalid_argument);
    // Registering the same id again must neither throw nor stop the channel from taking
    // notifications.
    service->registerChannel(channel("daily", 2));
    service->registerChannel(channel("daily", 4));
    EXPECT_NO_THROW(service->sendNotification(reminder(clock + 1h), "daily"));
    // A title with quotes is data, not SQL.
    service->sendNotification(reminder(clock + 2h, "it's \"fine\"); DROP TABLE notifications; --"), "daily");
    // Two entries are the two accepted sends; the one refused at the start left nothing behind.
    EXPECT_EQ(service->notifications().size(), 2u);
}

TEST_F(NotificationServiceTest, AnUnusableDatabaseFailsLoudly) {
    std::filesystem::create_directories(dir.path() / "game.db");  // a folder where the file should be
    // The constructor throws, while readAll() returns an empty list and puts the reason in the
    // string it was given. A caller of readAll() needs that string to tell a failure from an empty
    // table.
    EXPECT_THROW(engine::NotificationTable{path()}, std::runtime_error);
    std::string error;
    EXPECT_TRUE(engine::NotificationTable::readAll(path(), &error).empty());
    EXPECT_FALSE(error.empty());
}

// The browser's runs: the service drawn in an engine's scenes, showing unseen reminders in the game.
class UnseenReminderTest : public NotificationServiceTest {
protected:
    std::shared_ptr<DesktopNotificationService> start() {
        auto service = std::shared_ptr<DesktopNotificationService>(open());
        service->showUnseenInGame(true);
        engine::FrameService::drive(t.engine, service);
        return service;
    }
    // What the game does at each start: one reminder, a day on.
    static void reschedule(DesktopNotificationService& service, SystemTime now) {
        service.cancelAllDisplayed();
        service.cancelAllScheduled();
        service.registerChannel(channel("daily", 4));
        service.sendNotification(reminder(now + 24h), "daily");
    }
    std::string banner() {
        engine::GameObject* title = t.scene().find("ReminderTitle");
        engine::GameObject* text = t.scene().find("ReminderText");
        if (!title || !text || !title->activeInHierarchy()) return "";
        return title->getComponent<engine::ui::Text>()->text() + ": " +
               text->getComponent<engine::ui::Text>()->text();
    }

    testing_support::TestEngine t;
};

TEST_F(UnseenReminderTest, OneThatFellDueWhileAwayIsShownOnceAtTheNextStart) {
    reschedule(*open(), clock);
    clock += 30h;
    auto service = start();
    reschedule(*service, clock);  // the game's start, before the first frame, drops the old one
    t.frames(1);
    EXPECT_EQ(banner(), "Come back: The city is waiting");
    EXPECT_TRUE(desktop.shown.empty()) << "not the platform's, it was away";
    ASSERT_TRUE(engine::ui::pressButton(t.scene(), "ReminderCard"));
    t.frames(2);
    EXPECT_EQ(banner(), "");

    // Closed before the game's start could drop it: the next start does not show it again.
    clock += 26h;
    service = start();
    t.frames(1);
    ASSERT_EQ(banner(), "Come back: The city is waiting");
    service.reset();
    service = start();
    t.frames(1);
    EXPECT_EQ(banner(), "");
}

TEST_F(UnseenReminderTest, OneThePlatformRefusesIsShownAtOnceAndOutlivesASceneLoadForTenSeconds) {
    desktop.available = false;
    auto service = start();
    reschedule(*service, clock);
    clock += 24h;
    t.frames(1);
    EXPECT_EQ(banner(), "Come back: The city is waiting");
    t.seconds(4.0f);
    t.engine.loadScene("Next");
    t.frames(1);
    EXPECT_EQ(banner(), "Come back: The city is waiting") << "drawn again in the new scene";
    t.seconds(DesktopNotificationService::kBannerSeconds - 4.0f + 0.1f);
    EXPECT_EQ(banner(), "");
    EXPECT_TRUE(service->unseen().empty());
}

TEST_F(UnseenReminderTest, OffTheDesktopShowsNoneInTheGame) {
    reschedule(*open(), clock);
    clock += 30h;
    auto service = std::shared_ptr<DesktopNotificationService>(open());
    engine::FrameService::drive(t.engine, service);
    t.frames(1);
    EXPECT_EQ(banner(), "");
    EXPECT_TRUE(service->unseen().empty());
}

}  // namespace
