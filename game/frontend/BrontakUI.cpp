/*
 * Keeps one index into the display models and redraws the whole lab from it: model, name, lock
 * overlay, light and deploy button. Start-up, the arrows and refreshes all end in Show(int), which
 * also equips the monster when it is owned. The arrows store the new index before raising
 * NavigateCallback, because PanelUpgradeUI listens to it and reads the index back through IndexId.
 * Deploying depends on the monster shown being owned; a locked one leads to a choice between the
 * equipped monster and the shop.
 */
#include "frontend/BrontakUI.h"

#include "core/UiUtils.h"
#include "data/DinoModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/text/Strings.h"
#include "frontend/PanelUpgradeUI.h"
#include "frontend/PopupConfirm.h"
#include "frontend/PopupDeployMode.h"

CHOMP_COMPONENT(BrontakUI, "BrontakUI") {
    type.field("PanelLocked", &BrontakUI::PanelLocked)
        .field("LightLocked", &BrontakUI::LightLocked)
        .field("ColorUnlock", &BrontakUI::ColorUnlock)
        .field("ColorLock", &BrontakUI::ColorLock)
        .field("ButtonDeploy", &BrontakUI::ButtonDeploy)
        .field("ButtonDeployMask", &BrontakUI::ButtonDeployMask)
        .field("ActiveSprite", &BrontakUI::ActiveSprite)
        .field("NoActiveSprite", &BrontakUI::NoActiveSprite)
        .field("ColorActive", &BrontakUI::ColorActive)
        .field("ColorNotActive", &BrontakUI::ColorNotActive)
        .field("DinoList", &BrontakUI::DinoList)
        .field("TxtDinoName", &BrontakUI::TxtDinoName)
        .field("DinoNameKeys", &BrontakUI::DinoNameKeys);
    type.method("OnClickNext", &BrontakUI::OnClickNext)
        .method("OnClickPrev", &BrontakUI::OnClickPrev)
        .method("OnClickDeploy", &BrontakUI::OnClickDeploy)
        .method("ShowCurrentDino", &BrontakUI::ShowCurrentDino);
}

void BrontakUI::onStart() {
    Show(DinoModels::GetData().DinoEquipId);
}

// Does not raise NavigateCallback, so PanelUpgradeUI::Buy can call it without having its own panel
// redrawn again.
void BrontakUI::Show(int id) {
    const int count = static_cast<int>(DinoList.size());
    if (id < 0 || id >= count) {
        // A stored id outside the lab (a damaged save) shows the first monster instead.
        engine::logError("lab: no display model for monster ", id, "; showing monster 0");
        id = 0;
    }
    _indexId = id;
    // Hiding every model first leaves one visible whatever was shown before. With an empty list id
    // is 0 here, and the count check keeps it from being used as an index.
    for (const auto& model : DinoList) UiUtils::SetActive(model, false);
    if (count > 0) UiUtils::SetActive(DinoList[static_cast<size_t>(id)], true);
    if (static_cast<size_t>(id) < DinoNameKeys.size())
        UiUtils::SetKey(TxtDinoName, DinoNameKeys[static_cast<size_t>(id)]);
    else
        UiUtils::SetText(TxtDinoName, "");
    const bool owned = DinoModels::IsBuy(id);
    UiUtils::SetActive(PanelLocked, !owned);
    if (engine::Light* light = LightLocked.get()) light->color = owned ? ColorUnlock : ColorLock;
    // Passing a locked monster leaves the equipped one as it was, which is what ShowCurrentDino
    // returns to.
    if (owned) DinoModels::Equip(id);
    paintDeploy(owned ? ActiveSprite : NoActiveSprite, owned ? ColorActive : ColorNotActive);
}

void BrontakUI::paintDeploy(const std::string& sprite, glm::vec4 color) {
    for (const auto& ref : {ButtonDeploy, ButtonDeployMask}) {
        engine::ui::Image* image = ref.get();
        if (!image) continue;
        // An empty sprite name keeps the picture the image already has, and only the tint changes.
        if (!sprite.empty()) image->setSprite(sprite);
        image->color = color;
    }
}

void BrontakUI::Show() {
    NavigateCallback.Invoke();
    Show(_indexId);
}

void BrontakUI::OnClickNext() {
    const int count = static_cast<int>(DinoList.size());
    if (count == 0) return;
    // Wraps at the end: with 5 models, index 4 gives (4 + 1) % 5 = 0.
    _indexId = (_indexId + 1) % count;
    NavigateCallback.Invoke();
    Show(_indexId);
}

void BrontakUI::OnClickPrev() {
    const int count = static_cast<int>(DinoList.size());
    if (count == 0) return;
    // Adding count keeps the left side from going negative, since % in C++ keeps the sign: with 5
    // models, index 0 gives (0 - 1 + 5) % 5 = 4.
    _indexId = (_indexId - 1 + count) % count;
    NavigateCallback.Invoke();
    Show(_indexId);
}

void BrontakUI::ShowCurrentDino() {
    Show(DinoModels::GetData().DinoEquipId);
}

void BrontakUI::OnClickDeploy() {
    if (DinoModels::IsBuy(_indexId)) {
        PopupDeployMode::Instance().Show();
        return;
    }
    // The answer comes later, when the viewer may be gone, so the callback holds a Ref and tests
    // it.
    const engine::Ref<BrontakUI> self(this);
    PopupConfirm::Instance()
        .Show(
            "", engine::Strings::text("lab.monster_locked"),
            [self] {
                if (!self) return;
                // Leaves the locked monster for the equipped one before the deploy popup opens;
                // the other answer keeps the locked one shown, so the upgrade panel opens on its
                // offer.
                self->ShowCurrentDino();
                PopupDeployMode::Instance().Show();
            },
            [] { PanelUpgradeUI::Instance().Show(); })
        .EditTextNo(engine::Strings::text("common.shop"))
        .EditTextYes(engine::Strings::text("lab.locked_start"));
}
