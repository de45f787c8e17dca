#pragma once
// Keyboard, pointer (mouse and touch), text entry, gamepads and the on-screen joystick, as state for
// the frame. The loop hands every SDL event to queueEvent(); the events are applied at the start of
// the frame (FramePhase::Input), so that everything the frame's hooks read is stable.
//
//   auto& in = engine::Input::get();
//   if (in.keyDown(engine::Key::H)) openPanel();
//   glm::vec2 dir = in.joystick().direction();     // -1..1, y up the screen
//
// The UI claims the pointer through setPointerBlocker(): a press that the blocker accepts never
// starts the joystick, and its events carry overUi.
#include <SDL2/SDL_events.h>

#include <bitset>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Gamepad.h"
#include "engine/input/Key.h"
#include "engine/input/PointerEvent.h"
#include "engine/input/VirtualJoystick.h"

namespace engine {

class Input : public EngineModule {
public:
    Input();
    ~Input() override;

    // The running engine's input. The app adds it; of() adds one when missing (headless runs get one
    // that only ever sees synthetic events). Do not call it first from an EngineModule's onFrame:
    // adding a module while the engine walks its modules is not safe.
    static Input& get();
    static Input& of(Engine& engine);

    // ---- events ----
    void queueEvent(const SDL_Event& e) { queue_.push_back(e); }
    // Moves SDL's own event queue (SDL_PushEvent) into this one; the windowed loop polls instead.
    void pumpSdlEvents();
    void onFrame(FramePhase phase, Scene& scene) override;
    // Applies the queued events now (what the Input phase does); for tools without an engine loop.
    void processEvents();

    // ---- keyboard ----
    bool key(Key k) const { return held_[index(k)]; }
    bool keyDown(Key k) const { return down_[index(k)]; }  // pressed this frame (repeats excluded)
    bool keyUp(Key k) const { return up_[index(k)]; }
    bool anyKeyDown() const { return down_.any(); }
    bool ctrl() const { return key(Key::LeftCtrl) || key(Key::RightCtrl); }
    bool shift() const { return key(Key::LeftShift) || key(Key::RightShift); }
    bool alt() const { return key(Key::LeftAlt) || key(Key::RightAlt); }

    // ---- pointers (drawable pixels, origin top-left) ----
    const std::vector<PointerEvent>& pointerEvents() const { return events_; }
    // The mouse (button held) or the first finger down.
    bool pointerHeld() const;
    glm::vec2 pointerPosition() const { return lastPointer_; }
    glm::vec2 mouseWheel() const { return wheel_; }
    size_t activePointerCount() const { return pointers_.size(); }

    // True when a point is over the UI: such presses never start the joystick.
    using PointerBlocker = std::function<bool(glm::vec2 screenPixel)>;
    void setPointerBlocker(PointerBlocker blocker) { blocker_ = std::move(blocker); }
    bool isOverUi(glm::vec2 screenPixel) const { return blocker_ && blocker_(screenPixel); }

    // ---- text entry ----
    // While active, typed text arrives as UTF-8 in textInput() (the IME's composition in textComposition()).
    void startTextInput();
    void stopTextInput();
    bool textInputActive() const { return textActive_; }
    // Where the edited field is, so an on-screen keyboard or IME window does not cover it (pixels).
    void setTextInputRect(int x, int y, int w, int h);
    const std::string& textInput() const { return text_; }
    const std::string& textComposition() const { return composition_; }
    // Key presses of this frame including auto-repeat (backspace held deletes on): for editing.
    const std::vector<Key>& editKeys() const { return editKeys_; }

    // ---- gamepads ----
    // The controller used last; null when none is connected.
    const Gamepad* gamepad() const;
    size_t gamepadCount() const { return pads_.size(); }

    // ---- the joystick ----
    VirtualJoystick& joystick() { return joystick_; }
    const VirtualJoystick& joystick() const { return joystick_; }

    // Forgets everything held (focus lost, scene change): keys up, pointers cancelled.
    void releaseAll();

private:
    static size_t index(Key k) {
        int i = static_cast<int>(k);
        return i > 0 && i < kKeyCount ? static_cast<size_t>(i) : 0;
    }
    void beginFrame();
    void apply(const SDL_Event& e);
    void setKey(Key k, bool pressed, bool repeat);
    void pointer(PointerPhase phase, int64_t id, glm::vec2 pos, int button, bool touch);
    Gamepad& pad(int instanceId);
    // A controller plugged in (SDL's device index) or pulled out (its instance id).
    void padAdded(int deviceIndex);
    void padRemoved(int instanceId);
    void updateJoystick();

    std::vector<SDL_Event> queue_;
    std::bitset<kKeyCount> held_, down_, up_;
    std::vector<Key> editKeys_;

    struct Pointer {
        glm::vec2 position{0.0f};
        bool overUi = false;
        bool touch = false;
    };
    std::unordered_map<int64_t, Pointer> pointers_;
    std::vector<PointerEvent> events_;
    glm::vec2 lastPointer_{0.0f};
    glm::vec2 wheel_{0.0f};
    PointerBlocker blocker_;

    bool textActive_ = false;
    std::string text_;
    std::string composition_;

    struct Pad {
        std::unique_ptr<Gamepad> state;
        SDL_GameController* handle = nullptr;  // opened by us; null for synthetic devices
    };
    std::vector<Pad> pads_;
    int lastPad_ = -1;

    VirtualJoystick joystick_;
};

}  // namespace engine
