#pragma once
// A pressable element. It reacts to presses on its own graphic or any graphic of its children
// (the topmost element under the pointer wins; see UiSystem). Looks: the target graphic is tinted
// by the state colour and, for images, may swap sprites when pressed or disabled. A click runs the
// content's actions (OnClick, in order), then the callbacks added from code.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

class Button : public Component {
public:
    Ref<Graphic> targetGraphic;  // defaults to the graphic on the button's object
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    glm::vec4 disabledColor{0.6f, 0.6f, 0.6f, 0.7f};
    std::string pressedSprite;   // optional
    std::string disabledSprite;  // optional
    std::vector<ActionRef> onClick;

    bool interactable() const { return interactable_; }
    void setInteractable(bool on) { interactable_ = on; }
    bool pressed() const { return pressed_; }

    // Returns an id for removeListener.
    int addListener(std::function<void()> fn);
    void removeListener(int id);
    void removeAllListeners() { listeners_.clear(); }

    // Runs the click when the button is active and interactable; false otherwise.
    bool click();

    // Every click of every button (a click sound, analytics); set once by the game.
    static void setClickObserver(std::function<void(Button&)> fn);

    // Called by the UI every frame; ownGraphic is the first graphic on the button's object (the
    // target when none is set), which the UI has at hand.
    void setPressed(bool pressed) { pressed_ = pressed; }
    void applyLook(Graphic* ownGraphic);

    void onDisable() override { pressed_ = false; }

private:
    bool interactable_ = true;
    bool pressed_ = false;
    std::vector<std::pair<int, std::function<void()>>> listeners_;
    int nextListener_ = 1;
    std::string normalSprite_;  // remembered on the first swap
    bool swapped_ = false;
};

}  // namespace engine::ui
