/*
 * Fills and opens the shared confirmation popup and passes its button presses back to the caller.
 * Show sets the texts, buttons and callbacks and returns the popup, so changes such as HideNo or
 * EditTextYes are chained after it; made before it they are lost, because Show turns both buttons
 * on and resets both labels. Yes and No both end in answer, which runs the matching callback and
 * then closes the popup, while the close control goes straight to Hide.
 */
#include "frontend/PopupConfirm.h"

#include "core/UiUtils.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Strings.h"

CHOMP_COMPONENT(PopupConfirm, "PopupConfirm") {
    type.field("PopupBase", &PopupConfirm::PopupBase)
        .field("TxtMessage", &PopupConfirm::TxtMessage)
        .field("TxtTitle", &PopupConfirm::TxtTitle)
        .field("TxtNo", &PopupConfirm::TxtNo)
        .field("TxtYes", &PopupConfirm::TxtYes)
        .field("ButtonYes", &PopupConfirm::ButtonYes)
        .field("ButtonNo", &PopupConfirm::ButtonNo)
        .field("Header", &PopupConfirm::Header);
    type.method("OnClickYes", &PopupConfirm::OnClickYes)
        .method("OnClickNo", &PopupConfirm::OnClickNo)
        .method("OnClickExit", &PopupConfirm::OnClickExit);
}

PopupConfirm& PopupConfirm::Show(const std::string& title, const std::string& text, Callback yes,
                                 Callback no) {
    // Raised on every Show, even while the popup is already open, because answer compares the
    // count from before and after a callback.
    ++_openCount;
    if (::PopupBase* base = PopupBase.get()) base->Show();
    UiUtils::SetText(TxtMessage, text);
    UiUtils::SetText(TxtTitle, title);
    UiUtils::SetActive(Header, !title.empty());
    UiUtils::SetActive(ButtonYes, true);
    UiUtils::SetActive(ButtonNo, true);
    UiUtils::SetText(TxtNo, engine::Strings::text("confirm.no"));
    UiUtils::SetText(TxtYes, engine::Strings::text("confirm.yes"));
    if (yes) YesCallback = std::move(yes);
    if (no) NoCallback = std::move(no);
    return *this;
}

PopupConfirm& PopupConfirm::HideYes() {
    UiUtils::SetActive(ButtonYes, false);
    return *this;
}

PopupConfirm& PopupConfirm::HideNo() {
    UiUtils::SetActive(ButtonNo, false);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextNo(const std::string& text) {
    UiUtils::SetText(TxtNo, text);
    return *this;
}

PopupConfirm& PopupConfirm::EditTextYes(const std::string& text) {
    UiUtils::SetText(TxtYes, text);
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
    // The answer is given: the stored callbacks go before it runs, so a confirmation that the
    // callback opens again starts with none of them (a "buy?" whose Yes opens a notice must not buy
    // again when the notice is closed).
    const Callback run = callback;
    // The parameter refers to one of these two members, so it is empty once they are cleared; only
    // the copy in run can still be called.
    YesCallback = nullptr;
    NoCallback = nullptr;
    const unsigned openedAs = _openCount;
    if (run) run();
    // If the click found the count at 3 and the callback called Show, the count is now 4 and the
    // popup stays open; an unchanged 3 closes it.
    if (_openCount == openedAs) Hide();
}
