// Labels keyed to the string tables: they follow the language, a set text ends the keying, and a copy
// of a filled-in label reads as the original.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/text/Strings.h"

namespace {

class KeyedTextTest : public ui_test::UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        engine::StringTable fallback, english;
        fallback.set("t.level", "关卡 {n}");
        fallback.set("t.go", "开始");
        english.set("t.level", "LEVEL {n}");
        english.set("t.go", "GO");
        // The tables are captured by value because they are locals of SetUp, while the tests call
        // these functions after it has returned.
        useDefault = [fallback] { engine::Strings::set("default", fallback, {}); };
        useEnglish = [fallback, english] { engine::Strings::set("en", fallback, english); };
        useDefault();
    }
    // The string tables are shared by the whole process, so the content's own strings are loaded
    // again; otherwise later tests would read the small tables set here.
    void TearDown() override {
        std::string error;
        engine::Strings::load(CHOMP_CONTENT_DIR "/Strings", "default", error);
        UiFixture::TearDown();
    }
    engine::ui::Text& label(const char* name) {
        return element(canvas(), name, {0.5f, 0.5f}, {200, 50}).addComponent<engine::ui::Text>();
    }
    std::function<void()> useDefault, useEnglish;
};

TEST_F(KeyedTextTest, AKeyedLabelFollowsTheLanguageUntilATextIsSet) {
    engine::ui::Text& level = label("Level");
    engine::ui::Text& go = label("Go");
    level.setKey("t.level", {{"n", 3}});
    go.setKey("t.go");
    EXPECT_EQ(level.text(), "关卡 3");
    // Nothing touches the labels between the switch and the checks: they must pick up the new
    // language themselves, with the argument n still filled in.
    useEnglish();
    EXPECT_EQ(level.text(), "LEVEL 3");
    EXPECT_EQ(go.text(), "GO");
    go.setText("GO!");
    // A label that was still keyed would turn back to "开始" here, so keeping "GO!" shows that
    // setText ended the keying.
    useDefault();
    EXPECT_EQ(go.text(), "GO!") << "a text set by hand is not replaced";
    EXPECT_EQ(go.key(), "");
}

TEST_F(KeyedTextTest, ACopyOfAFilledInLabelReadsAsTheOriginal) {
    engine::ui::Text& level = label("Level");
    level.setKey("t.level", {{"n", 7}});
    engine::GameObject& copy = scene().instantiate(level.gameObject());
    EXPECT_EQ(copy.getComponent<engine::ui::Text>()->text(), "关卡 7");
    engine::ui::Text& go = label("Go");
    go.setKey("t.go");
    engine::ui::Text& goCopy = *scene().instantiate(go.gameObject()).getComponent<engine::ui::Text>();
    // The copy was made under the default language, so it can read "GO" only if it took the key
    // along and follows the switch itself.
    useEnglish();
    EXPECT_EQ(goCopy.text(), "GO") << "a copy of a plain keyed label stays keyed";
}

}  // namespace
