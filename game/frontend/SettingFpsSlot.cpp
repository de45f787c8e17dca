/*
 * Shows the stored frame rate and, on a press, stores the other one, reports it and applies it to
 * the engine's clock.
 */
#include "frontend/SettingFpsSlot.h"

#include <string>

#include "core/UiUtils.h"
#include "data/GameSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "services/GameAnalytic.h"

CHOMP_COMPONENT(SettingFpsSlot, "SettingFpsSlot") {
    type.field("TxtFps", &SettingFpsSlot::TxtFps);
    type.method("Show", &SettingFpsSlot::Show).method("OnClick", &SettingFpsSlot::OnClick);
}

namespace {
constexpr int kHighRate = 60;
constexpr int kLowRate = 30;
}  // namespace

void SettingFpsSlot::Show() {
    UiUtils::SetKey(TxtFps, "settings.fps", {{"n", GameSave::GetFps()}});
}

void SettingFpsSlot::OnClick() {
    const int rate = GameSave::GetFps() == kHighRate ? kLowRate : kHighRate;
    GameSave::SaveFps(rate);
    GameAnalytic::SettingFps(rate);
    // Read back from the save, the same source GameManager uses when a match is created, so both
    // set the same rate.
    engine().time().setTargetFrameRate(GameSave::GetFps());
    Show();
}
