#include "scenes/SplashScene.h"

#include "audio/SoundManager.h"
#include "core/Constants.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/SettingSave.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"

CHOMP_COMPONENT(SplashScene, "SplashScene") {}

namespace {
engine::Routine LoadMenu(float delay) {
    co_await engine::WaitSeconds{delay};
    engine::Engine::current().loadScene(Constants::MenuScene);
}
}  // namespace

void SplashScene::onStart() {
    VumSave::LoadVumConfig();
    ApplyDefaults();
    engine().time().setTargetFrameRate(GameSave::GetFps());
    startRoutine("LoadMenu", LoadMenu(TimeToMenu));
}

void SplashScene::ApplyDefaults() {
    // Each set of defaults is one commit: a kill halfway must not leave half of it to be run again.
    engine::Prefs::Batch batch;
    if (!VumSave::Config().IsFirst) {
        if (Tavrik::SoundManager* sound = Tavrik::SoundManager::Instance()) {
            sound->SoundOn();
            sound->MusicOn();
            sound->VibrationOn();
        } else {
            engine::logError("splash: the scene has no SoundManager; sound, music and vibration stay off");
        }
        GameSave::SetCurrentBrontakId(-1);
        SettingSave::BloodOff();
        GameModels::SetMaxLevel();
        GameModels::SetUserName("");
        DinoModels::Buy(0);
        VumSave::SetFirst();
    }
    // A document written before the frame-rate setting existed gets it here, on its next start.
    if (!VumSave::Config().IsSecond) {
        GameSave::SaveFps(60);
        VumSave::SetSecond();
    }
}
