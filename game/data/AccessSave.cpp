/*
 * Keeps each accessibility choice in the key-value store and passes it on to the part of the
 * engine that acts on it. A setter stores first and then applies, while ApplyAll reads the stored
 * choices back through the getters and applies them again. Pausing on lost focus has no engine
 * switch here: it is stored, and read when asked for.
 */
#include "data/AccessSave.h"

#include "engine/core/Engine.h"
#include "engine/fx/ReducedFlashes.h"
#include "engine/input/Input.h"
#include "engine/store/KeyValueStore.h"
#include "engine/ui/TargetIndicatorLayer.h"
#include "engine/ui/Text.h"

namespace {
constexpr const char* kReduceFlashes = "setting_reduce_flashes";
constexpr const char* kTextSize = "setting_text_size";
constexpr const char* kJoystick = "setting_joystick";
constexpr const char* kColourSafe = "setting_colour_safe";
constexpr const char* kFocusPause = "setting_focus_pause";

// Without an engine or its input module nothing is placed; the stored choice stays for a later
// ApplyAll.
void applyJoystick(engine::JoystickPlacement placement) {
    if (engine::Engine* e = engine::Engine::currentOrNull())
        if (engine::Input* input = e->module<engine::Input>()) input->joystick().setPlacement(placement);
}
}  // namespace

bool AccessSave::IsReducedFlashes() {
    return engine::Prefs::getInt(kReduceFlashes) == 1;
}
void AccessSave::SetReducedFlashes(bool on) {
    engine::Prefs::setInt(kReduceFlashes, on ? 1 : 0);
    engine::fx::ReducedFlashes::set(on);
}

bool AccessSave::IsLargeText() {
    return engine::Prefs::getInt(kTextSize) == 1;
}
void AccessSave::SetLargeText(bool on) {
    engine::Prefs::setInt(kTextSize, on ? 1 : 0);
    engine::ui::Text::setGlobalScale(on ? LargeTextScale : 1.0f);
}

engine::JoystickPlacement AccessSave::Joystick() {
    switch (engine::Prefs::getInt(kJoystick)) {
        case 1:
            return engine::JoystickPlacement::FixedLeft;
        case 2:
            return engine::JoystickPlacement::FixedRight;
        default:
            return engine::JoystickPlacement::Floating;
    }
}
void AccessSave::SetJoystick(engine::JoystickPlacement placement) {
    // Stored as the enumerator's number, which Joystick() maps back through 1 and 2, so
    // renumbering the enum would change what saved choices mean.
    engine::Prefs::setInt(kJoystick, static_cast<int>(placement));
    applyJoystick(placement);
}

bool AccessSave::IsColourSafe() {
    return engine::Prefs::getInt(kColourSafe) == 1;
}
void AccessSave::SetColourSafe(bool on) {
    engine::Prefs::setInt(kColourSafe, on ? 1 : 0);
    engine::ui::TargetIndicatorLayer::setColourSafe(on);
}

bool AccessSave::IsFocusPause() {
    // The key test tells a choice that was never set, which counts as on, from a stored 0.
    return !engine::Prefs::hasKey(kFocusPause) || engine::Prefs::getInt(kFocusPause) == 1;
}
void AccessSave::SetFocusPause(bool on) {
    engine::Prefs::setInt(kFocusPause, on ? 1 : 0);
}

void AccessSave::ApplyAll() {
    engine::fx::ReducedFlashes::set(IsReducedFlashes());
    engine::ui::Text::setGlobalScale(IsLargeText() ? LargeTextScale : 1.0f);
    engine::ui::TargetIndicatorLayer::setColourSafe(IsColourSafe());
    applyJoystick(Joystick());
}
