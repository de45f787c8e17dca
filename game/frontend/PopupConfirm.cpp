#include "frontend/PopupConfirm.h"

#include "engine/core/ComponentRegistry.h"

CHOMP_COMPONENT(PopupConfirm, "PopupConfirm") {
    type.field("PopupBase", &PopupConfirm::PopupBase)
        .field("TxtMessage", &PopupConfirm::TxtMessage)
        .field("TxtTitle", &PopupConfirm::TxtTitle)
        .field("TxtNo", &PopupConfirm::TxtNo)
        .field("TxtYes", &PopupConfirm::TxtYes)
        .field("ButtonYes", &PopupConfirm::ButtonYes)
        .field("ButtonNo", &PopupConfirm::ButtonNo);
    type.method("OnClickYes", &PopupConfirm::OnClickYes)
        .method("OnClickNo", &PopupConfirm::OnClickNo)
        .method("OnClickExit", &PopupConfirm::OnClickExit);
}

PopupConfirm& PopupConfirm::Show(const std::string& title, const std::string& text, Callback yes,
                                 Callback no) {
    ++_openCount;
    if (::PopupBase* base = PopupBase.get()) base->Show();
    setText(TxtMessage, text);
    setText(TxtTitle, title);
    setActive(ButtonYes, true);
    setActive(ButtonNo, true);
    setText(TxtNo, "No");
    setText(TxtYes, "Yes");
    if (yes) YesCallback = std::move(yes);
    if (no) NoCallback = std::move(no);
    return *this;
}

PopupConfirm& PopupConfirm::HideYes() {
    setActive(ButtonYes, false);
    return *this;
}

PopupConfirm& PopupConfirm::HideNo() {
    setActive(ButtonNo, false);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextNo(const std::string& text) {
    setText(TxtNo, text);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextYes(const std::string& text) {
    setText(TxtYes, text);
    return *this;
}

void PopupConfirm::Hide() {
    YesCallback = nullptr;
    NoCallback = nullptr;
    if (::PopupBase* base = PopupBase.get()) base->Exit();
}

void PopupConfirm::OnClickYes() {
    answer(YesCallback);
}

void PopupConfirm::OnClickNo() {
    answer(NoCallback);
}

void PopupConfirm::OnClickExit() {
    Hide();
}

void PopupConfirm::answer(const Callback& callback) {
    // A copy: the callback may open the popup again, which replaces the stored one while it runs.
    const Callback run = callback;
    const unsigned openedAs = _openCount;
    if (run) run();
    if (_openCount == openedAs) Hide();
}

void PopupConfirm::setText(const engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.get()) t->setText(text);
}

void PopupConfirm::setActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (engine::GameObject* o = object.get()) o->setActive(active);
}
