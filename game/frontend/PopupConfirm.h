#pragma once
// The general-purpose confirmation: a title, a message and two buttons whose labels and callbacks
// the caller supplies. The builder calls return the popup, so they chain:
//
//   PopupConfirm::Instance().Show("", "怪物尚未解锁", openShop, play).EditTextNo("SHOP").EditTextYes("开始");
//
// Content: {"type": "PopupConfirm", "PopupBase": "@", "TxtMessage": "@Panel/Message", ...}; the
// buttons call PopupConfirm.OnClickYes, OnClickNo and OnClickExit.
//
// It keeps its callbacks only while it is open, and closes at once (no animation). A button's
// callback runs while the popup is still open; when that callback opens the confirmation again,
// the new one stays open instead of being closed by the click that led to it, and keeps none of the
// callbacks of the answered one.
#include <functional>
#include <string>

#include "core/SingletonGame.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "ui/PopupBase.h"

class PopupConfirm : public Tavrik::SingletonGame<PopupConfirm> {
public:
    using Callback = std::function<void()>;

    engine::Ref<::PopupBase> PopupBase;
    engine::Ref<engine::ui::Text> TxtMessage;
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::ui::Text> TxtNo;
    engine::Ref<engine::ui::Text> TxtYes;
    engine::Ref<engine::GameObject> ButtonYes;
    engine::Ref<engine::GameObject> ButtonNo;
    // The title bar: an empty title leaves no empty bar over the message.
    engine::Ref<engine::GameObject> Header;
    // What the buttons do besides closing; may be empty.
    Callback YesCallback;
    Callback NoCallback;

    // Opens with both buttons and the labels "No" and "Yes"; an empty callback keeps the stored one.
    PopupConfirm& Show(const std::string& title, const std::string& text, Callback yes = {},
                       Callback no = {});
    PopupConfirm& HideYes();
    PopupConfirm& HideNo();
    // After Show, which resets the labels.
    PopupConfirm& EditTextNo(const std::string& text);
    PopupConfirm& EditTextYes(const std::string& text);
    // Forgets both callbacks and closes at once.
    void Hide();

    void OnClickYes();
    void OnClickNo();
    // The close control: closes without calling back.
    void OnClickExit();

private:
    void answer(const Callback& callback);

    // Counts the Shows, so that a click can tell whether its callback opened the popup again.
    unsigned _openCount = 0;
};
