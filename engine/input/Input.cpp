/*
 * Turns queued SDL events into input state that stays put for the frame. In the Input phase the
 * one-frame state (presses, releases, text, wheel, pointer events) is cleared, the queued batch is
 * applied in order, and the joystick is then fed from the resulting keys and gamepad. Held keys,
 * live pointers and gamepads carry over between frames. Losing window focus goes through the same
 * key and pointer routines as real events, so readers see ordinary releases and cancels.
 */
#include "engine/input/Input.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

Input::Input() = default;

// Handles are closed only while SDL's controller subsystem is still up; once it has been shut down
// they must not be touched.
Input::~Input() {
    for (auto& p : pads_)
        if (p.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(p.handle);
}

Input& Input::get() {
    return of(Engine::current());
}

Input& Input::of(Engine& engine) {
    if (Input* in = engine.module<Input>()) return *in;
    return engine.addModule(std::make_unique<Input>());
}

// Only fills the queue: nothing readable changes until processEvents() runs. Without SDL's event
// subsystem, as in a headless run, it does nothing.
void Input::pumpSdlEvents() {
    if (!SDL_WasInit(SDL_INIT_EVENTS)) return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) queueEvent(e);
}

void Input::onFrame(FramePhase phase, Scene&) {
    if (phase == FramePhase::Input) processEvents();
}

void Input::processEvents() {
    beginFrame();
    // Events queued by the hooks of this frame (rare) wait for the next one.
    std::vector<SDL_Event> batch;
    // Swapping leaves queue_ empty and keeps the loop below off a vector that could grow, for
    // instance from the pointer blocker called while an event is applied.
    batch.swap(queue_);
    for (const SDL_Event& e : batch) apply(e);
    // Must follow the events, since it reads the held keys and the gamepad they have just changed.
    updateJoystick();
}

// Clears only what lasts one frame. held_, pointers_ and composition_ stay, because they describe
// things still going on.
void Input::beginFrame() {
    down_.reset();
    up_.reset();
    editKeys_.clear();
    events_.clear();
    text_.clear();
    wheel_ = glm::vec2(0.0f);
    for (auto& p : pads_) p.state->beginFrame();
}

bool Input::pointerHeld() const {
    return !pointers_.empty();
}

void Input::setKey(Key k, bool pressed, bool repeat) {
    size_t i = index(k);
    // index() maps every key outside the table to 0, so slot 0 means unknown and is never set.
    if (i == 0) return;
    if (pressed) {
        editKeys_.push_back(k);
        // editKeys_ has already taken the key, so repeats reach text editing but not keyDown(). A
        // repeat that arrives after releaseAll() does not hold the key again either.
        if (repeat || held_[i]) return;
        held_[i] = true;
        down_[i] = true;
    } else if (held_[i]) {
        // A press and release in one batch leave both down_ and up_ set with held_ false, so a
        // quick tap is not lost. A release without a known press is ignored.
        held_[i] = false;
        up_[i] = true;
    }
}

void Input::pointer(PointerPhase phase, int64_t id, glm::vec2 pos, int button, bool touch) {
    PointerEvent ev;
    ev.phase = phase;
    ev.id = id;
    ev.position = pos;
    ev.button = button;
    ev.touch = touch;
    auto it = pointers_.find(id);
    // Only the left mouse button (and every finger) makes a pointer; other buttons are plain events.
    bool primary = touch || button == 1;
    switch (phase) {
        case PointerPhase::Down:
            if (primary && it == pointers_.end()) {
                // overUi is decided once, at the press, and kept for the whole drag: sliding off a
                // panel does not hand the pointer to the joystick.
                Pointer p{pos, isOverUi(pos), touch};
                pointers_[id] = p;
                ev.overUi = p.overUi;
                if (!p.overUi) joystick_.pointerDown(id, pos);
            } else if (it != pointers_.end()) {
                // Another button pressed during a left drag, or a repeated press of the same id,
                // takes the running pointer's overUi.
                ev.overUi = it->second.overUi;
            } else {
                ev.overUi = isOverUi(pos);
            }
            ev.pressed = true;
            break;
        case PointerPhase::Move:
            if (it != pointers_.end()) {
                ev.delta = pos - it->second.position;
                it->second.position = pos;
                ev.overUi = it->second.overUi;
                ev.pressed = true;
                joystick_.pointerMove(id, pos);
            } else {
                // A hovering mouse has no entry in pointers_, so its movement is measured from the
                // last event's position.
                ev.delta = pos - lastPointer_;
            }
            break;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!primary) {
                // Releasing another button leaves a left press running, and pressed reports
                // whether there is one.
                ev.pressed = it != pointers_.end();
                break;
            }
            if (it != pointers_.end()) {
                // Read before the erase, which invalidates the iterator.
                ev.overUi = it->second.overUi;
                pointers_.erase(it);
            }
            joystick_.pointerUp(id);
            break;
    }
    // Set last, because the hover delta above needs the previous position.
    lastPointer_ = pos;
    events_.push_back(ev);
}

// Finds the gamepad or creates it without an SDL handle, which lets synthetic events drive one.
// Either way it becomes the last used. The state sits behind a unique_ptr, so the reference
// survives growth of pads_, but not removal of that gamepad.
Gamepad& Input::pad(int instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i)
        if (pads_[i].state->instanceId() == instanceId) {
            lastPad_ = static_cast<int>(i);
            return *pads_[i].state;
        }
    pads_.push_back(Pad{std::make_unique<Gamepad>(instanceId), nullptr});
    lastPad_ = static_cast<int>(pads_.size() - 1);
    return *pads_.back().state;
}

const Gamepad* Input::gamepad() const {
    if (lastPad_ < 0 || lastPad_ >= static_cast<int>(pads_.size())) return nullptr;
    return pads_[lastPad_].state.get();
}

void Input::apply(const SDL_Event& e) {
    // Mouse positions arrive in window points: at a ratio of 2, (100, 50) becomes pixel (200,
    // 100).
    const float ratio = Screen::pixelRatio();
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            setKey(static_cast<Key>(e.key.keysym.scancode), e.type == SDL_KEYDOWN, e.key.repeat != 0);
            break;
        case SDL_TEXTINPUT:
            // Several commits in one frame are joined; committed text ends the composition.
            text_ += e.text.text;
            composition_.clear();
            break;
        case SDL_TEXTEDITING:
            composition_ = e.edit.text;
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // Touch screens also report as a mouse; those copies are handled as fingers.
            if (e.button.which == SDL_TOUCH_MOUSEID) break;
            pointer(e.type == SDL_MOUSEBUTTONDOWN ? PointerPhase::Down : PointerPhase::Up,
                    PointerEvent::kMouse, glm::vec2(e.button.x, e.button.y) * ratio, e.button.button, false);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointer(PointerPhase::Move, PointerEvent::kMouse, glm::vec2(e.motion.x, e.motion.y) * ratio, 1,
                    false);
            break;
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
            wheel_ += glm::vec2(static_cast<float>(e.wheel.x), static_cast<float>(e.wheel.y));
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions arrive as fractions of the window, so 0.5 on an 800 pixel width is
            // 400.
            glm::vec2 pos(e.tfinger.x * static_cast<float>(Screen::width()),
                          e.tfinger.y * static_cast<float>(Screen::height()));
            PointerPhase ph = e.type == SDL_FINGERDOWN ? PointerPhase::Down
                              : e.type == SDL_FINGERUP ? PointerPhase::Up
                                                       : PointerPhase::Move;
            pointer(ph, static_cast<int64_t>(e.tfinger.fingerId), pos, 1, true);
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // Here which is a device index, while in the removal event it is an instance id; the
            // two must not be mixed.
            padAdded(e.cdevice.which);
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            padRemoved(e.cdevice.which);
            break;
        case SDL_CONTROLLERAXISMOTION:
            pad(e.caxis.which).setAxis(e.caxis.axis, e.caxis.value);
            break;
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP:
            pad(e.cbutton.which).setButton(e.cbutton.button, e.type == SDL_CONTROLLERBUTTONDOWN);
            break;
        case SDL_WINDOWEVENT:
            // Keys released while another window had focus never arrive: forget what is held.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) releaseAll();
            break;
        default:
            break;
    }
}

void Input::padAdded(int deviceIndex) {
    if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;
    SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
    if (!c) return;
    int id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
    pad(id);
    for (auto& p : pads_)
        if (p.state->instanceId() == id) {
            // SDL counts opens of the same controller, so the extra one is closed to keep a single
            // close enough later.
            if (p.handle)
                SDL_GameControllerClose(c);  // already open
            else
                p.handle = c;
        }
}

void Input::padRemoved(int instanceId) {
    for (size_t i = 0; i < pads_.size(); ++i) {
        if (pads_[i].state->instanceId() != instanceId) continue;
        if (pads_[i].handle) SDL_GameControllerClose(pads_[i].handle);
        bool wasLast = static_cast<int>(i) == lastPad_;
        pads_.erase(pads_.begin() + static_cast<long>(i));
        if (wasLast) {
            lastPad_ = pads_.empty() ? -1 : 0;
            joystick_.gamepadLost();
        } else if (lastPad_ > static_cast<int>(i)) {
            // Later entries have moved down by one: with lastPad_ 2, removing entry 0 makes it 1,
            // still the same gamepad.
            --lastPad_;
        }
        return;
    }
}

void Input::updateJoystick() {
    glm::vec2 keys(0.0f);
    // Opposite keys cancel out, and A together with Left still counts once.
    if (key(Key::A) || key(Key::Left)) keys.x -= 1.0f;
    if (key(Key::D) || key(Key::Right)) keys.x += 1.0f;
    if (key(Key::W) || key(Key::Up)) keys.y += 1.0f;
    if (key(Key::S) || key(Key::Down)) keys.y -= 1.0f;
    joystick_.setKeyboard(keys);
    if (const Gamepad* g = gamepad()) {
        glm::vec2 stick = g->leftStick();
        glm::vec2 dpad = g->dpad();
        // A pressed d-pad overrides the stick rather than adding to it.
        joystick_.setGamepad(dpad != glm::vec2(0.0f) ? dpad : stick);
    } else {
        joystick_.setGamepad(glm::vec2(0.0f));
    }
    joystick_.update();
}

void Input::releaseAll() {
    for (size_t i = 1; i < held_.size(); ++i)
        if (held_[i]) setKey(static_cast<Key>(i), false, false);
    // Cancelling erases from pointers_, so the ids are collected before any pointer is cancelled.
    std::vector<int64_t> ids;
    for (auto& [id, p] : pointers_) ids.push_back(id);
    std::sort(ids.begin(), ids.end());  // the map's order differs between standard libraries
    for (int64_t id : ids) pointer(PointerPhase::Cancel, id, pointers_[id].position, 1, pointers_[id].touch);
    for (auto& p : pads_) p.state->releaseAll();
}

void Input::startTextInput() {
    // The flag is set even without SDL video, so headless code sees the same state.
    textActive_ = true;
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StartTextInput();
}

void Input::stopTextInput() {
    textActive_ = false;
    composition_.clear();
    if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_StopTextInput();
}

void Input::setTextInputRect(int x, int y, int w, int h) {
    if (!SDL_WasInit(SDL_INIT_VIDEO)) return;
    // SDL wants window points.
    float r = Screen::pixelRatio();
    SDL_Rect rect{static_cast<int>(x / r), static_cast<int>(y / r), static_cast<int>(w / r),
                  static_cast<int>(h / r)};
    SDL_SetTextInputRect(&rect);
}

}  // namespace engine
