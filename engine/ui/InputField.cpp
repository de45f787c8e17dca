/*
 * Keeps the text of an entry field, its caret and its listeners, and mirrors them into the label
 * each frame. Edits from code or typing are validated, stripped of control characters and cut to
 * the limit before they reach text_, then announced through changed(). The caret counts code
 * points while the string is indexed in bytes, so each edit converts with utf8::offsetOf. Focus is
 * not stored here: the scene's UiSystem holds it, and focused() asks there.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Utf8.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui {

std::string InputField::clean(std::string_view text) const {
    // Control characters never enter a field (a line break only into a multi-line one).
    std::string out;
    size_t pos = 0;
    char32_t cp;
    // Decoding stops at the first invalid byte and would drop the rest, so callers check
    // utf8::valid first. A pasted "a\r\nb" becomes "a\nb" in a multi-line field and "ab"
    // otherwise.
    while (utf8::next(text, pos, cp))
        if ((cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0)) || (multiLine && cp == U'\n'))
            utf8::append(out, cp);
    return out;
}

bool InputField::replace(std::string_view text, bool notify) {
    if (!utf8::valid(text)) {
        logError("input field '", gameObject().name(), "': refused text that is not valid UTF-8");
        return false;
    }
    std::string t = clean(text);
    // The limit is in code points but resize takes bytes; going through offsetOf keeps a
    // multi-byte character from being split.
    if (characterLimit > 0 && utf8::length(t) > static_cast<size_t>(characterLimit))
        t.resize(utf8::offsetOf(t, static_cast<size_t>(characterLimit)));
    // Compared after cleaning and cutting, so input that ends up as the same text notifies nobody,
    // though the caret still goes to the end.
    bool differs = t != text_;
    text_ = std::move(t);
    caret_ = static_cast<int>(utf8::length(text_));
    if (differs && notify) changed();
    return true;
}

bool InputField::setText(std::string_view text) {
    return replace(text, true);
}
bool InputField::setTextWithoutNotify(std::string_view text) {
    return replace(text, false);
}

bool InputField::insert(std::string_view utf8In) {
    if (utf8In.empty()) return false;
    if (!utf8::valid(utf8In)) {
        logError("input field '", gameObject().name(), "': refused typed text that is not valid UTF-8");
        return false;
    }
    std::string add = clean(utf8In);
    size_t have = utf8::length(text_);
    if (characterLimit > 0) {
        // With a limit of 10 and 8 held, 5 typed characters leave room for 2. If the limit was
        // lowered below the present length, room is 0 instead of an unsigned wrap-around.
        size_t room = have >= static_cast<size_t>(characterLimit) ? 0 : characterLimit - have;
        if (utf8::length(add) > room) add.resize(utf8::offsetOf(add, room));
    }
    if (add.empty()) return false;
    size_t at = utf8::offsetOf(text_, static_cast<size_t>(caret_));
    text_.insert(at, add);
    caret_ += static_cast<int>(utf8::length(add));
    changed();
    return true;
}

void InputField::backspace() {
    if (caret_ <= 0) return;
    // Erases the bytes of one whole code point: with a three-byte character after "a" and the
    // caret at 2, the range is 1 to 4.
    size_t a = utf8::offsetOf(text_, static_cast<size_t>(caret_ - 1));
    size_t b = utf8::offsetOf(text_, static_cast<size_t>(caret_));
    text_.erase(a, b - a);
    --caret_;
    changed();
}

void InputField::deleteForward() {
    size_t n = utf8::length(text_);
    if (static_cast<size_t>(caret_) >= n) return;
    size_t a = utf8::offsetOf(text_, static_cast<size_t>(caret_));
    size_t b = utf8::offsetOf(text_, static_cast<size_t>(caret_ + 1));
    text_.erase(a, b - a);
    changed();
}

void InputField::moveCaret(int delta) {
    int n = static_cast<int>(utf8::length(text_));
    caret_ = std::clamp(caret_ + delta, 0, n);
    focusTime_ = Engine::current().time().unscaledTime();  // the caret shows while it moves
}

void InputField::caretEnd() {
    caret_ = static_cast<int>(utf8::length(text_));
}

void InputField::changed() {
    if (auto* e = Engine::currentOrNull()) focusTime_ = e->time().unscaledTime();
    // Callbacks may edit this field or its listener lists, so the loops run on copies. A listener
    // removed during the round is still called, and a nested edit leaves the outer round passing
    // the older value.
    std::string value = text_;
    auto actions = onValueChanged;
    auto listeners = changeListeners_;
    for (auto& a : actions) a.invoke();
    for (auto& [id, fn] : listeners) fn(value);
}

void InputField::submit() {
    std::string value = text_;
    auto actions = onSubmit;
    auto listeners = submitListeners_;
    // Focus is given up before the callbacks run, so that one of them can focus this field again
    // and have it last.
    blur();
    for (auto& a : actions) a.invoke();
    for (auto& [id, fn] : listeners) fn(value);
}

void InputField::focus() {
    if (!interactable || !isActiveAndEnabled()) return;
    UiSystem::of(scene()).setFocus(this);
    focusTime_ = engine().time().unscaledTime();
    caretEnd();
}

void InputField::blur() {
    // Checked first so that blurring this field cannot take the focus from another one.
    if (focused()) UiSystem::of(scene()).setFocus(nullptr);
}

bool InputField::focused() const {
    auto* sys = scene().findSystem<UiSystem>();
    return sys && sys->focus() == this;
}

int InputField::addChangeListener(std::function<void(const std::string&)> fn) {
    // Both lists draw ids from one counter, which lets removeListener search both without hitting
    // a stranger.
    changeListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

int InputField::addSubmitListener(std::function<void(const std::string&)> fn) {
    submitListeners_.emplace_back(nextListener_, std::move(fn));
    return nextListener_++;
}

void InputField::removeListener(int id) {
    std::erase_if(changeListeners_, [id](auto& l) { return l.first == id; });
    std::erase_if(submitListeners_, [id](auto& l) { return l.first == id; });
}

void InputField::refresh(double unscaledTime) {
    Text* t = textComponent.get();
    if (t && t->text() != text_) t->setText(text_);
    const bool on = focused();
    // While editing, the caret stands where the placeholder was and the frame shows the focus.
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty() && !on);
    if (Graphic* f = focusFrame.get()) f->setEnabled(on);
    if (t) {
        // Blinks at 2 Hz, solid for half a second after each edit.
        double since = unscaledTime - focusTime_;
        // On and off for half a second each: 0.7 s after an edit the caret is hidden, at 1.2 s it
        // shows again.
        bool visible = on && (since < 0.5 || std::fmod(since, 1.0) < 0.5);
        t->setCaret(on ? caret_ : -1, visible);
    }
}

void InputField::onDisable() {
    // Otherwise a disabled field would go on holding the focus.
    blur();
}

// Text is set without notifying, so filling it in as a property does not run OnValueChanged; it is
// still cleaned and cut by the MultiLine and CharacterLimit values in force then.
CHOMP_COMPONENT(InputField, "InputField") {
    type.field("TextComponent", &InputField::textComponent)
        .field("Placeholder", &InputField::placeholder)
        .field("FocusFrame", &InputField::focusFrame)
        .field("CharacterLimit", &InputField::characterLimit)
        .field("Interactable", &InputField::interactable)
        .field("MultiLine", &InputField::multiLine)
        .field("OnValueChanged", &InputField::onValueChanged)
        .field("OnSubmit", &InputField::onSubmit)
        .property<std::string>(
            "Text", [](const InputField& f) { return f.text(); },
            [](InputField& f, const std::string& s) { f.setTextWithoutNotify(s); });
}

}  // namespace engine::ui
