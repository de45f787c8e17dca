#pragma once
// One row of the live ranking: a player's flag, name and level on the player's room colour, and
// with colour-safe markers the rival's marker shape, so rows that differ only in colour still read.
//
// Content: {"type": "RankSlot", "TxtName": "@Name", "TxtLevel": "@Level", "Flag": "@Flag",
//           "LineColor": "@Line", "TxtRank": "@Rank", "Shape": "@Shape"}
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/ShapeMark.h"
#include "engine/ui/Text.h"

class DinoProfile;

class RankSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtName;
    engine::Ref<engine::ui::Text> TxtLevel;
    engine::Ref<engine::ui::Image> Flag;
    engine::Ref<engine::ui::Image> LineColor;
    // The place as a number ("1" for the leader); may be unset.
    engine::Ref<engine::ui::Text> TxtRank;
    // A rival's marker shape on its colour, shown with colour-safe markers on; may be unset.
    engine::Ref<engine::ui::ShapeMark> Shape;

    // Position in the ranking, 0 = first.
    int RankIndex = 0;
    engine::Ref<::DinoProfile> DinoProfile;

    // Shows p's name, level, room colour and flag, and gives p the flag the row shows.
    void Config(::DinoProfile& p);
    // Puts the row at this place (display order), shows it only in the top four, and hands the
    // profile its rank and the crown when it leads.
    void Sort(int index, int level);
    // Follows the colour-safe setting at once, even when it changes during the match.
    void onUpdate() override;
};
