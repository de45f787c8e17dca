/*
 * Ties a ranking row to a player's profile and keeps the two in step. Config binds the profile and
 * fills in the name, colour, shape and flag; Sort then moves the row and writes the rank and crown
 * back to the bound profile. onUpdate only switches the marker shape. Config has to come first,
 * since an unbound row has no profile to hand a rank to.
 */
#include "multiplayer/RankSlot.h"

#include <string>

#include "core/UiUtils.h"
#include "data/AccessSave.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "monsters/DinoProfile.h"
#include "multiplayer/IoManager.h"
#include "multiplayer/RankUI.h"
#include "multiplayer/RoomManager.h"
#include "multiplayer/VumExecute.h"
#include "play/RivalShape.h"

CHOMP_COMPONENT(RankSlot, "RankSlot") {
    type.field("TxtName", &RankSlot::TxtName)
        .field("TxtLevel", &RankSlot::TxtLevel)
        .field("Flag", &RankSlot::Flag)
        .field("LineColor", &RankSlot::LineColor)
        .field("TxtRank", &RankSlot::TxtRank)
        .field("Shape", &RankSlot::Shape);
}

void RankSlot::Config(::DinoProfile& p) {
    // Bound first because the onUpdate call below reads it.
    DinoProfile = &p;
    UiUtils::SetText(TxtName, IoManager::ShownName(p.UserInfo.UserId, p.UserInfo.UserName));
    UiUtils::SetText(TxtLevel, std::to_string(p.CurrentLevel));
    const glm::vec4 color = RoomManager::Instance().GetColor(p.UserInfo.UserId);
    if (engine::ui::Image* line = LineColor.get()) line->color = color;
    if (engine::ui::ShapeMark* shape = Shape.get()) {
        shape->shape = RivalShape(p.UserInfo.UserId);
        shape->color = color;
    }
    // Sets the marker's visibility now instead of leaving it to the next update.
    onUpdate();
    engine::SpritePtr flag = VumGame::VumExecute::GetFlagByCountryCode(p.UserInfo.CountryCode);
    // Only the player falls back to the globe; a rival whose code finds nothing stays without a
    // flag.
    if (!flag && p.IsMine) flag = engine::SpriteLibrary::of(engine()).get("Flags/default");
    // Without an image the profile still gets the sprite that was found, as the knock-out screen
    // takes the killer's flag from there.
    if (engine::ui::Image* image = Flag.get()) {
        image->setSprite(flag);
        p.Flag = image->sprite();
    } else {
        p.Flag = flag;
    }
}

void RankSlot::Sort(int index, int level) {
    RankIndex = index;
    transform().setSiblingIndex(index);
    UiUtils::SetText(TxtLevel, std::to_string(level));
    UiUtils::SetText(TxtRank, std::to_string(index + 1));
    // With four visible rows, indexes 0 to 3 are shown and 4 is hidden.
    gameObject().setActive(index < RankUI::VisibleRows);
    if (::DinoProfile* p = DinoProfile.get()) {
        p->RankIndex = index;
        p->ShowCrown(index == 0);
    }
}

void RankSlot::onUpdate() {
    engine::ui::ShapeMark* shape = Shape.get();
    if (!shape) return;
    // The player has no rival marker to match; its row is the one with its own name.
    const ::DinoProfile* p = DinoProfile.get();
    const bool show = p && !p->IsMine && AccessSave::IsColourSafe();
    // Touches the object only when its state differs, as this runs on every update.
    if (shape->gameObject().activeSelf() != show) shape->gameObject().setActive(show);
}
