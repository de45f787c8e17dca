#pragma once
// A one-line (or multi-line) text entry. A press focuses it, which starts the platform's text input;
// typed UTF-8 is inserted at the caret, editing keys move and delete by code point, Enter submits.
// It never holds invalid UTF-8 (such input is refused whole, with one error line) and never more
// than characterLimit code points (what does not fit is dropped). The text shows in textComponent,
// the placeholder graphic while the text is empty.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace engine::ui {

class InputField : public Component {
public:
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;  // hidden while the field is focused, so the caret shows alone
    Ref<Graphic> focusFrame;   // shown only while the field is focused
    int characterLimit = 0;    // code points; 0: no limit
    bool interactable = true;
    bool multiLine = false;                 // Enter inserts a line break instead of submitting
    std::vector<ActionRef> onValueChanged;  // content actions, after each change
    std::vector<ActionRef> onSubmit;        // content actions, on Enter

    const std::string& text() const { return text_; }
    // Replaces the text (refused when not valid UTF-8, cut to the limit); notifies when it changed.
    bool setText(std::string_view text);
    bool setTextWithoutNotify(std::string_view text);

    // Editing at the caret (what typing does). insert returns false when nothing was inserted.
    bool insert(std::string_view utf8);
    void backspace();
    void deleteForward();
    void moveCaret(int delta);
    void caretHome() { caret_ = 0; }
    void caretEnd();
    int caret() const { return caret_; }
    void submit();

    void focus();
    void blur();
    bool focused() const;

    int addChangeListener(std::function<void(const std::string&)> fn);
    int addSubmitListener(std::function<void(const std::string&)> fn);
    void removeListener(int id);

    // Called by the UI every frame: shows the text, the placeholder and the blinking caret.
    void refresh(double unscaledTime);

    void onDisable() override;

private:
    using Listener = std::pair<int, std::function<void(const std::string&)>>;
    bool replace(std::string_view text, bool notify);
    void changed();
    std::string clean(std::string_view text) const;

    std::string text_;
    int caret_ = 0;  // code points
    double focusTime_ = 0.0;
    std::vector<Listener> changeListeners_;
    std::vector<Listener> submitListeners_;
    int nextListener_ = 1;
};

}  // namespace engine::ui
