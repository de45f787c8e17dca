/*
 * Runs a button's click callbacks and gives its graphic the look of the current state. The UI sets
 * the pressed flag and calls applyLook each frame, while click works independently of that flag.
 * The sprite swap keeps state between calls so that the normal sprite can be put back.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"

namespace engine::ui {

namespace {
std::function<void(Button&)>& clickObserver() {
    // Shared by all buttons and built on first use, so it can be set at any point of start-up. An
    // empty function turns it off.
    static std::function<void(Button&)> fn;
    return fn;
}
}  // namespace

void Button::setClickObserver(std::function<void(Button&)> fn) {
    clickObserver() = std::move(fn);
}

int Button::addListener(std::function<void()> fn) {
    listeners_.emplace_back(nextListener_, std::move(fn));
    // Ids only grow, even after removeAllListeners, so an old id cannot remove a newer listener.
    return nextListener_++;
}

void Button::removeListener(int id) {
    std::erase_if(listeners_, [id](auto& l) { return l.first == id; });
}

bool Button::click() {
    if (!interactable_ || !isActiveAndEnabled()) return false;
    Ref<Button> self(this);
    // Copies: a callback may close the popup, destroy the button or change the listeners.
    auto actions = onClick;
    // A listener removed by an earlier callback still runs in this click, and one added waits for
    // the next.
    auto listeners = listeners_;
    if (auto& obs = clickObserver()) obs(*this);
    for (auto& a : actions) a.invoke();
    for (auto& [id, fn] : listeners)
        if (fn) fn();
    (void)self;
    return true;
}

void Button::applyLook(Graphic* ownGraphic) {
    Graphic* g = targetGraphic.get();
    if (!g) g = ownGraphic;
    if (!g) return;
    const bool disabled = !interactable_;
    g->setTint(disabled ? disabledColor : (pressed_ ? pressedColor : normalColor));
    auto* img = dynamic_cast<Image*>(g);
    if (!img) return;
    // Disabled wins over pressed. An empty path means the state has no sprite of its own and the
    // normal one returns.
    const std::string& want = disabled ? disabledSprite : (pressed_ ? pressedSprite : std::string());
    if (!want.empty()) {
        // Saved only on the first swap. Going from pressed straight to disabled would otherwise
        // record the pressed sprite as the normal one.
        if (!swapped_) {
            normalSprite_ = img->spritePath();
            swapped_ = true;
        }
        if (img->spritePath() != want) img->setSprite(want);
    } else if (swapped_) {
        img->setSprite(normalSprite_);
        swapped_ = false;
    }
}

CHOMP_COMPONENT(Button, "Button") {
    type.property<bool>(
            "Interactable", [](const Button& b) { return b.interactable(); },
            [](Button& b, const bool& on) { b.setInteractable(on); })
        .field("TargetGraphic", &Button::targetGraphic)
        .field("NormalColor", &Button::normalColor)
        .field("PressedColor", &Button::pressedColor)
        .field("DisabledColor", &Button::disabledColor)
        .field("PressedSprite", &Button::pressedSprite)
        .field("DisabledSprite", &Button::disabledSprite)
        .field("OnClick", &Button::onClick);
}

}  // namespace engine::ui
