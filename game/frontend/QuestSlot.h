#pragma once
// One row of the quest list: the current tier's title and progress, its meat reward and the claim
// button, the go button, or the tick of a finished quest.
//
// Content (template UI/QuestSlot): {"type": "QuestSlot", "TxtTitle": ..., "TxtProgress": ..., "TxtMeat": ...,
//           "ProgressBar": "@Bar/Fill", "ButtonClaim": ..., "ButtonGo": ..., "TickIcon": ...}
#include "core/MonoBase.h"
#include "data/QuestConfig.h"
#include "data/QuestOwner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/ui/Text.h"

class QuestSlot : public Tavrik::MonoBase {
public:
    engine::Ref<engine::ui::Text> TxtTitle;
    engine::Ref<engine::ui::Text> TxtProgress;
    engine::Ref<engine::ui::Text> TxtMeat;
    engine::Ref<engine::Transform> ProgressBar;
    engine::Ref<engine::GameObject> ButtonClaim;
    engine::Ref<engine::GameObject> ButtonGo;
    engine::Ref<engine::GameObject> TickIcon;
    // Claimable rows come to the top this long after the list is configured.
    float ClaimableToTopDelay = 0.02f;

    void Config(const QuestConfig& c);
    void HideAllUi();
    void OnClickClaim();
    void OnClickGo();
    int QuestId() const { return _c.Id; }

    // "[d]" replaced by the target everywhere in the title.
    static std::string TitleFor(const QuestConfig& c, int tier);

private:
    engine::Routine moveFirstLater();

    QuestConfig _c;
};
