/*
 * Covers the clock texts and ids of StringUtils and the delayed callbacks of RoutineUtils. The
 * string tests need no engine; the routine test starts its routines on a component in a live scene
 * and moves time by hand.
 */
#include <gtest/gtest.h>

#include <set>

#include "TestEngine.h"
#include "core/RoutineUtils.h"
#include "core/StringUtils.h"
#include "engine/core/Component.h"

namespace {

TEST(StringUtilsTest, ClockTextsPrintTheSpansOwnParts) {
    struct Case {
        std::string actual, expected;
    };
    // Each format prints only its own parts of the span and drops larger units: 3675 s is 1 h 1
    // min 15 s, so M_S gives 01:15. Only the D_H_M_S form shows days: 93784 = 86400 + 2 * 3600 + 3
    // * 60 + 4 gives 01:02:03:04. Negative spans print as zero, and fractions are cut, so 75.9
    // gives 15.
    const Case cases[] = {
        {StringUtils::ConvertSecondTo_M_S(0), "00:00"},
        {StringUtils::ConvertSecondTo_M_S(59), "00:59"},
        {StringUtils::ConvertSecondTo_M_S(75), "01:15"},
        {StringUtils::ConvertSecondTo_M_S(180), "03:00"},
        {StringUtils::ConvertSecondTo_M_S(3600), "00:00"},  // only the minutes part of the span
        {StringUtils::ConvertSecondTo_M_S(3675), "01:15"},
        {StringUtils::ConvertSecondTo_M_S(-3), "00:00"},
        {StringUtils::ConvertSecondTo_H_M_S(3723), "01:02:03"},
        {StringUtils::ConvertSecondTo_H_M_S(90000), "01:00:00"},  // a day and an hour: hours part only
        {StringUtils::ConvertSecondTo_D_H_M_S(93784.0f), "01:02:03:04"},
        {StringUtils::ConvertSecondTo_D_H_M_S(100 * 86400.0f), "100:00:00:00"},
        {StringUtils::ConvertSecondTo_M_S_MS(75.25f), "01:15:250"},
        {StringUtils::ConvertSecondTo_M_S_MS(0.0004f), "00:00:000"},
        {StringUtils::ConvertSecondTo_S(75.9f), "15"},
        {StringUtils::ConvertSecondTo_S(5.0f), "05"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(StringUtilsTest, UniqueIdsAreFifteenHexDigitsAndDiffer) {
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        std::string id = StringUtils::GenerateUniqueId();
        ASSERT_EQ(id.size(), 15u);
        EXPECT_EQ(id.find_first_not_of("0123456789abcdef"), std::string::npos) << id;
        // With the hyphens left out, the version digit of a GUID is the thirteenth, index 12, so
        // it survives in a 15-digit prefix.
        EXPECT_EQ(id[12], '4') << "a version-4 GUID";
        seen.insert(id);
    }
    EXPECT_EQ(seen.size(), 50u);
}

class Host : public engine::Component {};

TEST(RoutineUtilsTest, CallsBackOnceAfterTheDelayInGameTime) {
    testing_support::TestEngine t;
    Host& host = t.scene().createObject("Host").addComponent<Host>();
    int calls = 0, got = -1;
    host.startRoutine(RoutineUtils::Run(1.0f, [&] { ++calls; }));
    host.startRoutine(RoutineUtils::Run(1.0f, 4, [&](int i) { got = i; }));
    host.startRoutine(RoutineUtils::Run(0.5f, nullptr));  // no callback: just ends
    t.seconds(0.9f);
    EXPECT_EQ(calls, 0);
    // 0.9 s of the 1 s delay has passed. The 2 s at scale 0 must add nothing, and the next 0.5 s
    // brings game time to 1.4 s, past the delay.
    t.engine.time().setTimeScale(0.0f);
    t.seconds(2.0f);
    EXPECT_EQ(calls, 0) << "game time stands still";
    t.engine.time().setTimeScale(1.0f);
    t.seconds(0.5f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(got, 4);
    // More time after the callback shows that the routine has ended and does not repeat.
    t.seconds(2.0f);
    EXPECT_EQ(calls, 1);
}

}  // namespace
