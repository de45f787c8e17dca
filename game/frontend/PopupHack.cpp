/*
 * Runs the cheat panel: H opens it and stops game time, and the scene's name decides which buttons
 * are taken away. The menu's actions change saved data and then leave through leaveTo, while the
 * match's actions change live objects and keep the panel open. Show sets the time scale to 0, and
 * only Hide and leaveTo set it back to 1, so a new way out of the panel has to go through one of
 * them.
 */
#include "frontend/PopupHack.h"

#include <charconv>
#include <string>

#include "core/Constants.h"
#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "data/GameModels.h"
#include "data/GameSave.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/Light.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "monsters/DinoController.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(PopupHack, "PopupHack") {
    type.field("PopupBase", &PopupHack::PopupBase)
        .field("BtnAnUi", &PopupHack::BtnAnUi)
        .field("BtnTangLevel", &PopupHack::BtnTangLevel)
        .field("BtnTangSucManh", &PopupHack::BtnTangSucManh)
        .field("BtnTangThit", &PopupHack::BtnTangThit)
        .field("BtnTangUnlockAll", &PopupHack::BtnTangUnlockAll)
        .field("BtnShadow", &PopupHack::BtnShadow)
        .field("PanelPlay", &PopupHack::PanelPlay)
        .field("Input", &PopupHack::Input)
        .field("TxtError", &PopupHack::TxtError);
    type.method("Show", &PopupHack::Show)
        .method("Hide", &PopupHack::Hide)
        .method("OnClickPlay", &PopupHack::OnClickPlay)
        .method("OnClickTangThit", &PopupHack::OnClickTangThit)
        .method("OnClickUnlockAll", &PopupHack::OnClickUnlockAll)
        .method("OnClickTangLevel", &PopupHack::OnClickTangLevel)
        .method("OnClickTangSucManh", &PopupHack::OnClickTangSucManh)
        .method("OnClickAnUi", &PopupHack::OnClickAnUi)
        .method("OnClickShadow", &PopupHack::OnClickShadow);
}

namespace {
// The match's HUD, as the panel hides and restores it.
constexpr const char* kHudObjects[] = {"ButtonPause", "PanelLevelUp", "PanelItems", "PanelMode", "PanelRank"};
}  // namespace

void PopupHack::onUpdate() {
    const engine::Input& input = engine::Input::get();
    // An H typed into a text field (the player's name, the level entry) is a letter, not the panel.
    if (input.keyDown(engine::Key::H) && !input.textInputActive()) Show();
}

void PopupHack::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    engine().time().setTimeScale(0.0f);
    UiUtils::SetText(TxtError, "");
    // Buttons are only switched off here, never on, so those that fit the scene must already be
    // active in the content. In a scene with any other name they stay as they are.
    const std::string& name = scene().name();
    if (name == Constants::MenuScene) {
        for (const auto& b : {BtnAnUi, BtnTangLevel, BtnTangSucManh, BtnShadow}) UiUtils::SetActive(b, false);
    } else if (name == Constants::GameScene) {
        for (const auto& b : {PanelPlay, BtnTangThit, BtnTangUnlockAll}) UiUtils::SetActive(b, false);
    }
}

void PopupHack::Hide() {
    engine().time().setTimeScale(1.0f);
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}

std::optional<int> PopupHack::ParseLevel(const std::string& text) {
    // Only spaces and tabs around the number are dropped. For " 12 " begin is 1 and end is 2, so
    // the text that gets parsed is "12".
    size_t begin = text.find_first_not_of(" \t");
    size_t end = text.find_last_not_of(" \t");
    // Empty or blank text has no first character to start from; leaving here keeps the pointer
    // arithmetic below away from npos.
    if (begin == std::string::npos) return std::nullopt;
    int level = 0;
    const char* first = text.data() + begin;
    // end is the index of the last kept character, while from_chars wants the position after it,
    // hence the + 1.
    const char* last = text.data() + end + 1;
    const auto [ptr, ec] = std::from_chars(first, last, level);
    // Each test refuses something else: ec catches text without a number and values too big for an
    // int, ptr catches leftovers as in "12a", and the range catches 0, negative numbers and levels
    // past the last one.
    if (ec != std::errc() || ptr != last || level < 1 || level > Constants::MaxLevel) return std::nullopt;
    return level;
}

void PopupHack::leaveTo(const char* sceneName) {
    // Hide is not called on this way out, so the stop made by Show has to be lifted here before
    // the next scene is loaded.
    engine().time().setTimeScale(1.0f);
    engine().loadScene(sceneName);
}

void PopupHack::OnClickPlay() {
    // Input is the panel's entry field here, not engine::Input. A missing field gives empty text,
    // which ParseLevel refuses like any other bad entry.
    const std::string text = Input ? Input->text() : std::string();
    const std::optional<int> level = ParseLevel(text);
    if (!level) {
        // The panel stays open and says why; nothing is stored.
        engine::log("cheat panel: '", text, "' is no campaign level (1-", Constants::MaxLevel, ")");
        UiUtils::SetText(TxtError, "1 - " + std::to_string(Constants::MaxLevel));
        return;
    }
    {
        // The highest level and the level to play are one change of the save.
        const VumSave::WriteBatch oneWrite;
        // The entry replaces the highest level and can also lower it: with 40 stored, entering 5
        // leaves 5.
        GameModels::GetGameData().MaxLevel = *level;
        VumSave::SaveVumConfig();
        GameSave::SetCurrentLevel(*level);
    }
    GameSave::GameMode = GameEnum::GameMode::Campaign;
    leaveTo(Constants::LoadingScene);
}

void PopupHack::OnClickTangThit() {
    GameModels::SetMeat(MeatGift);
    leaveTo(Constants::MenuScene);
}

void PopupHack::OnClickUnlockAll() {
    {
        // The inner braces end the batch before leaveTo asks for the scene change.
        const VumSave::WriteBatch oneWrite;
        DinoModels::UnlockAll();
    }
    leaveTo(Constants::MenuScene);
}

void PopupHack::OnClickTangLevel() {
    DinoProfile* mine = DinoProfile::Mine();
    GameManager* match = GameManager::Find();
    // The match, its current level or the level's settings may each be missing; null is handed
    // down the chain, so the single check below covers them all.
    const LevelManager* level = match ? match->CurrentLevel.get() : nullptr;
    const LevelDinoConfig* settings = level ? level->GetDinoInfo(0) : nullptr;
    if (!mine || !settings) return;
    // Passes the whole EnemyToNextLevel of entry 0 in one call, whatever the profile has counted
    // so far.
    mine->UpdateTotalEnemy(settings->EnemyToNextLevel);
}

void PopupHack::OnClickTangSucManh() {
    GameManager* match = GameManager::Find();
    if (DinoController* dino = match ? match->Dino.get() : nullptr) dino->SetPowerAdd(PowerRatio);
}

void PopupHack::OnClickAnUi() {
    _isHideUi = !_isHideUi;
    // The HUD is shrunk instead of deactivated, so its objects stay active. Showing it again sets
    // a scale of exactly 1 and not a remembered one, so an object added to kHudObjects should
    // normally stand at scale 1.
    const float scale = _isHideUi ? HiddenHudScale : 1.0f;
    for (const char* name : kHudObjects)
        if (engine::GameObject* hud = scene().find(name)) hud->transform().setLocalScale(glm::vec3(scale));
}

void PopupHack::OnClickShadow() {
    engine::GameObject* sun = scene().find("Directional Light");
    engine::Light* light = sun ? sun->getComponent<engine::Light>() : nullptr;
    if (!light) return;
    // Any setting other than None becomes None, and the way back is always Soft, whatever the
    // light had at first.
    light->shadows = light->shadows == engine::LightShadows::None ? engine::LightShadows::Soft
                                                                  : engine::LightShadows::None;
}
