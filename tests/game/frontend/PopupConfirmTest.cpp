// The confirmation popup as a player meets it: labels, which buttons show, what the buttons call
// and in which order.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiTesting.h"
#include "frontend/PopupConfirm.h"

namespace {

// A small popup with the parts the PopupConfirm component is wired to. Values starting with @ are
// paths from the template root, so a renamed child breaks its reference. Fade and Panel start
// inactive, which is the closed state, and each button calls its handler on the root.
const char* kConfirm = R"({"name": "PopupConfirm", "components": [
    {"type": "Canvas", "SortOrder": 20},
    {"type": "PopupBase", "PanelMain": "@Panel", "Fade": "@Fade", "TweenType": "Scale", "Time": 0.2},
    {"type": "PopupConfirm", "PopupBase": "@", "TxtMessage": "@Panel/Message", "TxtTitle": "@Panel/Title",
     "TxtNo": "@Panel/ButtonNo/Label", "TxtYes": "@Panel/ButtonYes/Label",
     "ButtonYes": "@Panel/ButtonYes", "ButtonNo": "@Panel/ButtonNo", "Header": "@Panel/Header"}],
  "children": [
    {"name": "Fade", "active": false, "components": [{"type": "Image", "Color": "#00000099"}]},
    {"name": "Panel", "active": false, "children": [
      {"name": "Header", "components": [{"type": "Image"}]},
      {"name": "Title", "components": [{"type": "Text"}]},
      {"name": "Message", "components": [{"type": "Text"}]},
      {"name": "ButtonYes", "components": [{"type": "Image"},
        {"type": "Button", "OnClick": [{"target": "@", "call": "PopupConfirm.OnClickYes"}]}],
       "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
      {"name": "ButtonNo", "components": [{"type": "Image"},
        {"type": "Button", "OnClick": [{"target": "@", "call": "PopupConfirm.OnClickNo"}]}],
       "children": [{"name": "Label", "components": [{"type": "Text"}]}]},
      {"name": "ButtonClose", "components": [{"type": "Image"},
        {"type": "Button", "OnClick": [{"target": "@", "call": "PopupConfirm.OnClickExit"}]}]}]}]})";

// Builds one popup from the template and reads it through the objects a player sees. Callbacks
// given to Show append to calls, so the vector holds both which ones ran and in what order.
class PopupConfirmTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Template::parse("Test/PopupConfirm", kConfirm)->instantiate(t.scene());
        t.frames(1);
    }
    PopupConfirm& popup() { return PopupConfirm::Instance(); }
    // The path is taken from Panel, so Message alone is enough. Each step is dereferenced at once,
    // so the names must match the template above.
    std::string label(const char* path) {
        return popup()
            .transform()
            .find("Panel")
            ->find(path)
            ->gameObject()
            .getComponent<engine::ui::Text>()
            ->text();
    }
    std::string buttonLabel(const char* button) {
        return popup()
            .transform()
            .find("Panel")
            ->find(button)
            ->find("Label")
            ->gameObject()
            .getComponent<engine::ui::Text>()
            ->text();
    }
    // Reads whether the panel is really active, which is separate from the IsShow flag; some tests
    // check the two side by side.
    bool open() { return popup().PopupBase->PanelMain->gameObject().activeSelf(); }
    bool press(const char* name) { return engine::ui::pressButton(t.scene(), name); }

    testing_support::TestEngine t;
    std::vector<std::string> calls;
};

TEST_F(PopupConfirmTest, ShowFillsTheTextsAndResetsWhatTheLastOpeningChanged) {
    // An empty title hides the header. The custom labels and the yes button hidden further down
    // are leftovers that the next Show has to undo.
    popup().Show("", "怪物尚未解锁").EditTextNo("SHOP").EditTextYes("开始");
    EXPECT_TRUE(open());
    EXPECT_EQ(label("Message"), "怪物尚未解锁");
    EXPECT_EQ(label("Title"), "");
    const engine::GameObject& header = popup().transform().find("Panel")->find("Header")->gameObject();
    EXPECT_FALSE(header.activeSelf()) << "no empty title bar";
    EXPECT_EQ(buttonLabel("ButtonNo"), "SHOP");
    EXPECT_EQ(buttonLabel("ButtonYes"), "开始");
    popup().HideYes();
    EXPECT_EQ(press("ButtonYes"), false) << "a hidden button cannot be pressed";

    // No callbacks were given, so the press does nothing but close. The popup object is reused,
    // and the next Show starts from the state left here.
    ASSERT_TRUE(press("ButtonNo"));
    EXPECT_FALSE(open()) << "closes at once, without animation";
    popup().Show("Title", "金钱不足!");
    EXPECT_EQ(label("Title"), "Title");
    EXPECT_TRUE(header.activeSelf()) << "a title has its bar";
    EXPECT_EQ(buttonLabel("ButtonNo"), "No");
    EXPECT_EQ(buttonLabel("ButtonYes"), "Yes");
    EXPECT_TRUE(popup().ButtonYes->activeSelf()) << "both buttons again";
    popup().HideNo();
    EXPECT_FALSE(popup().ButtonNo->activeSelf());
}

TEST_F(PopupConfirmTest, EachButtonCallsItsOwnCallbackOnceAndClosing) {
    struct Case {
        const char* button;
        std::vector<std::string> expected;
    };
    // ButtonClose expects an empty list: closing by it is no answer, so neither callback runs.
    for (const Case& c : {Case{"ButtonYes", {"yes"}}, Case{"ButtonNo", {"no"}}, Case{"ButtonClose", {}}}) {
        calls.clear();
        popup().Show(
            "", "?", [this] { calls.push_back("yes"); }, [this] { calls.push_back("no"); });
        ASSERT_TRUE(press(c.button)) << c.button;
        EXPECT_EQ(calls, c.expected) << c.button;
        EXPECT_FALSE(open()) << c.button;
        EXPECT_FALSE(popup().PopupBase->IsShow);
        EXPECT_FALSE(popup().YesCallback) << "callbacks are kept only while open";
        EXPECT_FALSE(popup().NoCallback);
    }
}

TEST_F(PopupConfirmTest, AMissingCallbackLeavesTheStoredOneAndANoWithoutOneJustCloses) {
    popup().Show("", "first", [this] { calls.push_back("yes"); });
    // This Show passes no callbacks while the popup is still open, so the stored yes stays and the
    // no button still has nothing to call.
    popup().Show("", "second");
    ASSERT_TRUE(press("ButtonNo"));
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(open());

    popup().Show("", "first", [this] { calls.push_back("yes 1"); });
    // A null yes counts as not given and leaves the first one stored, while the new no is taken.
    popup().Show("", "second", nullptr, [this] { calls.push_back("no 2"); });
    ASSERT_TRUE(press("ButtonYes"));
    EXPECT_EQ(calls, std::vector<std::string>{"yes 1"}) << "the yes of the first opening was kept";
}

TEST_F(PopupConfirmTest, TheCallbackRunsWhileOpenAndACallbackThatReopensKeepsTheNewPopup) {
    // The callback records the state it sees itself, because a popup closed before the call would
    // look the same from outside afterwards.
    popup().Show("", "sure?",
                 [this] { calls.push_back(open() && popup().PopupBase->IsShow ? "open" : "closed"); });
    ASSERT_TRUE(press("ButtonYes"));
    EXPECT_EQ(calls, std::vector<std::string>{"open"});
    EXPECT_FALSE(open());

    calls.clear();
    // Closing after the callback must not shut the popup that the callback has just opened. The
    // first press records buy and leaves the second message open; the second press records ok and
    // closes.
    popup().Show("", "buy?", [this] {
        calls.push_back("buy");
        popup().Show("", "金钱不足!", [this] { calls.push_back("ok"); });
    });
    ASSERT_TRUE(press("ButtonYes"));
    EXPECT_TRUE(open()) << "the confirmation the callback opened stays";
    EXPECT_EQ(label("Message"), "金钱不足!");
    ASSERT_TRUE(press("ButtonYes"));
    EXPECT_EQ(calls, (std::vector<std::string>{"buy", "ok"}));
    EXPECT_FALSE(open());
}

TEST_F(PopupConfirmTest, ANoticeOpenedFromAnAnswerKeepsNoneOfTheAnsweredCallbacks) {
    // Show keeps stored callbacks when it is given none, as tested above, but an answered question
    // is over: a Show made from its callback must start without them. Otherwise yes on the notice
    // would buy again and no would run the old no.
    for (const char* close : {"ButtonYes", "ButtonNo"}) {
        calls.clear();
        popup().Show(
            "", "buy?",
            [this] {
                calls.push_back("buy");
                popup().Show("", "金钱不足!");
            },
            [this] { calls.push_back("no"); });
        ASSERT_TRUE(press("ButtonYes"));
        ASSERT_TRUE(open());
        ASSERT_TRUE(press(close)) << close;
        EXPECT_EQ(calls, std::vector<std::string>{"buy"}) << "closing the notice with " << close;
        EXPECT_FALSE(open());
    }
}

}  // namespace
