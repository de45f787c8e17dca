// Hit testing in drawing order, blocking, the pointer blocker, clicks through the input layer,
// pressing buttons by name, and typing into input fields.
#include "UiFixture.h"

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/SyntheticEvents.h"
#include "engine/ui/ListLayout.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollList.h"
#include "engine/ui/UiTesting.h"

namespace {

using namespace engine;
using namespace engine::ui;
using ui_test::UiFixture;

using HitTest = UiFixture;

// Drives the canvas directly, with layout called by hand, so every change to order, parents or
// canvases needs another layout before the next hit is checked.
TEST_F(HitTest, TheLastDrawnElementTakesThePressAndBlocksWhatIsBeneath) {
    auto& c = canvas();
    int under = 0, over = 0;
    Button& a = button(c, "Under", {0, 0}, {400, 400}, &under);
    Button& b = button(c, "Over", {100, 0}, {400, 400}, &over);
    layout(1080, 1920);
    // At scale 1 the canvas centre is x 540, so Under spans 340 to 740 and Over 440 to 840. The
    // first point, x 590, lies in both; the second, x 390, lies in Under alone.
    const glm::vec2 overlap(540 + 50, 960), onlyUnder(540 - 150, 960), outside(100, 100);
    EXPECT_EQ(ui().raycast(overlap), &b.gameObject()) << "later siblings draw on top";
    EXPECT_EQ(ui().raycast(onlyUnder), &a.gameObject());
    EXPECT_EQ(ui().raycast(outside), nullptr);

    // Press and release use the same pointer id and the same point, since a click needs both ends
    // on the same button.
    auto click = [&](glm::vec2 p) {
        ui().pointerDown(1, p);
        ui().pointerUp(1, p);
    };
    click(overlap);
    EXPECT_EQ(over, 1);
    EXPECT_EQ(under, 0);
    // Moved first among its siblings, the button is drawn first and so lies beneath.
    b.transform().setAsFirstSibling();
    layout(1080, 1920);
    click(overlap);
    EXPECT_EQ(under, 1);
    // A child's graphic counts as its button's, and drawing order goes through the hierarchy.
    auto& label = element(b.gameObject(), "Label", {0.5f, 0.5f}, {100, 100}, {150, 0});
    // The label spans x 740 to 840 and draws over its button, so the hit at 790 lands on the label
    // first and must be passed up to the button. Under ends at 740 and cannot take this press
    // although it now draws above Over.
    label.addComponent<Image>();
    layout(1080, 1920);
    click({540 + 250, 960});
    EXPECT_EQ(over, 2);
    // A full-screen veil on a higher canvas blocks everything under it...
    auto& top = canvas("Modal", 5);
    auto& veil = scene().createObject("Veil", &top.transform());
    veil.addComponent<RectTransform>().stretch();
    Image& veilImage = veil.addComponent<Image>();
    veilImage.color = {0, 0, 0, 0};  // invisible still blocks
    layout(1080, 1920);
    click(onlyUnder);
    EXPECT_EQ(under, 1);
    EXPECT_EQ(ui().raycast(onlyUnder), &veil);
    // ...unless it does not catch the pointer.
    veilImage.raycastTarget = false;
    // The veil stays active and still draws on the higher canvas; clearing its raycast flag is
    // what lets the press through to Under.
    layout(1080, 1920);
    click(onlyUnder);
    EXPECT_EQ(under, 2);
}

TEST_F(HitTest, PressReleasedElsewhereDoesNotClickAndMasksClipHits) {
    auto& c = canvas();
    int clicks = 0;
    Button& b = button(c, "Button", {0, 0}, {200, 200}, &clicks);
    layout(1080, 1920);
    // The button spans 440 to 640 by 860 to 1060, so the press at the centre holds it and the move
    // to (900, 300) leaves it. The release comes from the same pointer, 7, but off the button, and
    // so counts no click.
    ui().pointerDown(7, {540, 960});
    EXPECT_TRUE(b.pressed());
    ui().pointerMove(7, {900, 300});
    EXPECT_FALSE(b.pressed()) << "dragged off, the button lets go";
    ui().pointerUp(7, {900, 300});
    EXPECT_EQ(clicks, 0);
    // Disabled buttons block but do not click.
    b.setInteractable(false);
    ui().pointerDown(1, {540, 960});
    ui().pointerUp(1, {540, 960});
    EXPECT_EQ(clicks, 0);
    // A disabled button still counts as UI under the pointer, so a press on it does not fall
    // through to the game.
    EXPECT_TRUE(ui().isOverUi({540, 960}));
    b.setInteractable(true);
    // Inside a mask, the part outside the mask cannot be hit.
    auto& window = element(c, "Window", {0.5f, 0.5f}, {100, 100});
    window.addComponent<Mask>();
    // Passing false keeps the local placement, so the button stays centred, now in the window. It
    // still spans x 440 to 640 while the mask spans 490 to 590: the centre hits, but x 620 is
    // inside the button and outside the mask.
    b.transform().setParent(&window.transform(), false);
    layout(1080, 1920);
    EXPECT_EQ(ui().raycast({540, 960}), &b.gameObject());
    EXPECT_EQ(ui().raycast({540 + 80, 960}), nullptr);
}

TEST_F(HitTest, MouseEventsThroughTheInputLayerClickAndKeepTheJoystickOut) {
    auto& c = canvas();
    int clicks = 0;
    button(c, "Play", {0, 0}, {300, 200}, &clicks);
    t.frames(1);  // laid out by the frame itself
    Input& in = Input::of(t.engine);
    // 540 x 960 window: the canvas scale is 0.5, so the button covers 75 pixels either side of the centre.
    EXPECT_TRUE(in.isOverUi({270, 480})) << "the UI installed the pointer blocker";
    EXPECT_FALSE(in.isOverUi({20, 20}));
    // Queued events take effect when a frame runs, so a frame follows the press before the
    // joystick is checked, and another follows the release before the click is counted.
    in.queueEvent(synthetic::mouseButton({270, 480}, true));
    t.frames(1);
    EXPECT_FALSE(in.joystick().isHeld()) << "a press on a button never starts the joystick";
    // Released two pixels away from the press but still inside the button: a small slip of the
    // pointer must not lose the click.
    in.queueEvent(synthetic::mouseButton({272, 482}, false));
    t.frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(HitTest, TheMouseWheelScrollsTheListUnderThePointer) {
    auto& c = canvas();
    auto& view = element(c, "View", {0.5f, 0.5f}, {500, 300});
    view.addComponent<Image>();
    auto& scroll = view.addComponent<ScrollList>();
    auto& content = element(view, "Content", {0.5f, 1}, {500, 0}, {0, 0}, {0.5f, 1});
    content.addComponent<ListLayout>();
    for (int i = 0; i < 10; ++i) element(content, "Row", {0.5f, 1}, {500, 100});
    // Ten rows of 100 make the content 1000 tall in a 300 tall view, which leaves 700 units to
    // scroll, enough for the steps below to stay clear of the far end.
    scroll.content = content.getComponent<RectTransform>();
    t.frames(1);
    Input& in = Input::of(t.engine);
    const auto wheel = [&](glm::vec2 at, int notches) {
        // The wheel event built here carries no position, so a motion event goes ahead of it to
        // put the pointer where the list is looked up.
        in.queueEvent(synthetic::mouseMotion(at));
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        in.queueEvent(e);
        t.frames(1);
        return content.getComponent<RectTransform>()->anchoredPosition().y;
    };
    const float top = content.getComponent<RectTransform>()->anchoredPosition().y;
    EXPECT_GT(wheel({270, 480}, -2), top + 100) << "wheel down shows later rows";
    // The expected values amount to 150 units a notch: two notches down give 300, one back up
    // leaves 150. The last call asks for ten notches up, far more than remain, and must stop at
    // the starting position.
    EXPECT_NEAR(wheel({270, 480}, 1), top + 150, 1.0f) << "wheel up goes back";
    EXPECT_NEAR(wheel({20, 20}, -3), top + 150, 1.0f) << "a wheel away from the list leaves it";
    EXPECT_NEAR(wheel({270, 480}, 10), top, 1.0f) << "held at the first row";
}

TEST_F(HitTest, PressButtonByNameFindsOnlyActiveInteractableButtons) {
    auto& c = canvas();
    int next = 0;
    Button& b = button(c, "ButtonNext", {0, 0}, {100, 100}, &next);
    EXPECT_TRUE(pressButton(scene(), "ButtonNext"));
    EXPECT_EQ(next, 1);
    EXPECT_FALSE(pressButton(scene(), "ButtonMissing"));
    b.setInteractable(false);
    EXPECT_FALSE(pressButton(scene(), "ButtonNext"));
    b.setInteractable(true);
    // The button itself stays active and interactable here; it is refused because its canvas is
    // inactive. The final count of 1 shows that the refused presses never reached the listener.
    c.setActive(false);
    EXPECT_FALSE(pressButton(scene(), "ButtonNext"));
    EXPECT_EQ(next, 1);
}

TEST_F(HitTest, ContentActionsRunBeforeCodeCallbacks) {
    auto& root = popup();
    auto* probe = root.getComponent<ui_test::PopupProbe>();
    ASSERT_NE(probe, nullptr);
    Button* next = findButton(scene(), "ButtonNext");
    ASSERT_NE(next, nullptr);
    int seen = -1;
    // The listener records the probe's count at the moment it runs. A seen value of 1 proves that
    // the content's own action had already run; -1 would mean the listener was never called.
    next->addListener([&] { seen = probe->next; });
    EXPECT_TRUE(pressButton(scene(), "ButtonNext"));
    EXPECT_EQ(probe->next, 1);
    EXPECT_EQ(seen, 1);
    EXPECT_TRUE(pressButton(scene(), "ButtonClose"));
    EXPECT_EQ(probe->close, 1);
}

using InputFieldTest = UiFixture;

TEST_F(InputFieldTest, EditsByCodePointWithinTheLimit) {
    auto& c = canvas();
    auto& o = element(c, "Name", {0.5f, 0.5f}, {600, 100});
    auto& text = element(o, "Text", {0.5f, 0.5f}, {600, 100}).addComponent<Text>();
    auto& field = o.addComponent<InputField>();
    field.textComponent = &text;
    field.characterLimit = 6;
    std::vector<std::string> changes;
    std::string submitted;
    field.addChangeListener([&](const std::string& s) { changes.push_back(s); });
    field.addSubmitListener([&](const std::string& s) { submitted = s; });

    EXPECT_TRUE(field.insert("怪兽"));
    EXPECT_TRUE(field.insert("Rex"));
    EXPECT_EQ(field.text(), "怪兽Rex");
    EXPECT_EQ(field.caret(), 5);
    // Five of six code points are used, so one of these four goes in and the rest are dropped. The
    // call still returns true because something was inserted; the next insert finds no room and
    // returns false.
    EXPECT_TRUE(field.insert("王者之王")) << "what fits goes in";
    EXPECT_EQ(field.text(), "怪兽Rex王");
    EXPECT_FALSE(field.insert("!")) << "full";
    field.moveCaret(-4);  // between 兽 and R
    field.backspace();    // removes the whole 兽
    EXPECT_EQ(field.text(), "怪Rex王");
    field.insert("龙");
    EXPECT_EQ(field.text(), "怪龙Rex王");
    field.caretEnd();
    field.deleteForward();  // nothing after the caret
    field.caretHome();
    field.deleteForward();
    EXPECT_EQ(field.text(), "龙Rex王");
    // Six edits changed the text: three inserts, the backspace, the insert of 龙 and the delete at
    // the start. The refused "!" and the delete at the end changed nothing and must not notify.
    EXPECT_EQ(changes.size(), 6u);
    EXPECT_EQ(changes.back(), "龙Rex王");

    // Invalid UTF-8 is refused whole, with one error line; control characters never enter.
    {
        LogCapture log;
        // The lone 0xC3 opens a two-byte sequence that never finishes, so even the valid "a"
        // before it is refused. The bytes in the next call encode a surrogate, which UTF-8 does
        // not allow.
        EXPECT_FALSE(field.insert("a\xC3"));
        EXPECT_FALSE(field.setText("\xED\xA0\x80"));
        EXPECT_EQ(log.errorCount(), 2);
    }
    EXPECT_EQ(field.text(), "龙Rex王");
    field.setText("a\tb\nc");
    EXPECT_EQ(field.text(), "abc");
    field.setText("1234567890");
    EXPECT_EQ(field.text(), "123456") << "setting the text keeps the limit too";

    // The label is compared after a layout pass, which brings it up to date with the field.
    ui().layout();
    EXPECT_EQ(text.text(), "123456") << "the label shows the field";
    field.submit();
    EXPECT_EQ(submitted, "123456");
}

TEST_F(InputFieldTest, TypingThroughTheInputLayer) {
    auto& root = popup();
    (void)root;
    t.frames(1);
    InputField* field = scene().findObjectOfType<InputField>();
    ASSERT_NE(field, nullptr);
    Input& in = Input::of(t.engine);
    // A press on the field focuses it and starts text input; the frame shows the focus and the
    // placeholder makes way for the caret.
    EXPECT_FALSE(field->focusFrame->enabled());
    EXPECT_TRUE(field->placeholder->enabled());
    // The rectangle is in window pixels, the same space as mouse events, so its centre can be used
    // as the press position.
    Rect r = ui().screenRect(field->gameObject());
    in.queueEvent(synthetic::mouseButton(r.center(), true));
    t.frames(1);
    in.queueEvent(synthetic::mouseButton(r.center(), false));
    t.frames(1);
    ASSERT_TRUE(field->focused());
    EXPECT_TRUE(in.textInputActive());
    EXPECT_TRUE(field->focusFrame->enabled());
    EXPECT_FALSE(field->placeholder->enabled());
    std::string submitted;
    field->addSubmitListener([&](const std::string& s) { submitted = s; });
    // Both text events are queued before one frame and must be appended in order; the backspace
    // then takes off just the final "x".
    in.queueEvent(synthetic::text("霸王龙"));
    in.queueEvent(synthetic::text("T-Rex"));
    t.frames(1);
    in.queueEvent(synthetic::key(Key::Backspace, true));
    in.queueEvent(synthetic::key(Key::Backspace, false));
    t.frames(1);
    EXPECT_EQ(field->text(), "霸王龙T-Re");
    in.queueEvent(synthetic::key(Key::Return, true));
    t.frames(1);
    EXPECT_EQ(submitted, "霸王龙T-Re");
    EXPECT_FALSE(field->focused());
    EXPECT_FALSE(in.textInputActive());
    // Focus and text input end in the frame that handles Return, but the focus frame is checked
    // one frame later.
    t.frames(1);
    EXPECT_FALSE(field->focusFrame->enabled()) << "the frame leaves with the focus";
    // The placeholder hides while there is text.
    auto* placeholder = scene().find("PopupSample/Panel/NameField/Placeholder");
    ASSERT_NE(placeholder, nullptr);
    // The field has lost its focus by now, so it is the text alone that keeps the placeholder
    // hidden.
    EXPECT_FALSE(placeholder->getComponent<Text>()->enabled());
}

}  // namespace
