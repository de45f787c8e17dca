/*
 * Draws one row of the quest list and handles its two buttons. Config starts with the buttons and
 * the tick hidden and then shows just one of them: Go for a quest still running or not yet
 * started, Claim for a reached tier, the tick for a finished quest. It also moves the row within
 * the list. A claim pays the meat, records the tier and then calls Config again, so the row shows
 * the new state; Go leads to the deploy popup.
 */
#include "frontend/QuestSlot.h"

#include <algorithm>
#include <string>

#include "core/UiUtils.h"
#include "data/QuestModels.h"
#include "data/VumSave.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/text/Strings.h"
#include "frontend/BrontakUI.h"
#include "frontend/NotifyQuestUI.h"
#include "frontend/PanelMeatUI.h"
#include "frontend/PopupDeployMode.h"
#include "frontend/PopupQuest.h"
#include "frontend/PopupReward.h"

CHOMP_COMPONENT(QuestSlot, "QuestSlot") {
    type.field("TxtTitle", &QuestSlot::TxtTitle)
        .field("TxtProgress", &QuestSlot::TxtProgress)
        .field("TxtMeat", &QuestSlot::TxtMeat)
        .field("ProgressBar", &QuestSlot::ProgressBar)
        .field("ButtonClaim", &QuestSlot::ButtonClaim)
        .field("ButtonGo", &QuestSlot::ButtonGo)
        .field("TickIcon", &QuestSlot::TickIcon)
        .field("ClaimableToTopDelay", &QuestSlot::ClaimableToTopDelay);
    type.method("OnClickClaim", &QuestSlot::OnClickClaim).method("OnClickGo", &QuestSlot::OnClickGo);
}

std::string QuestSlot::TitleFor(const QuestConfig& c, int tier) {
    // tier must be a valid index into Values; Config passes either 0 or an index it has clamped.
    const std::string target = std::to_string(c.Values[static_cast<size_t>(tier)]);
    // A translated title needs both a key and a language other than "default"; otherwise the title
    // from the config is used and its [d] marks are filled in below.
    if (!c.TitleKey.empty() && engine::Strings::language() != "default")
        return engine::Strings::text(c.TitleKey, {{"n", target}});
    std::string title = c.Title;
    // The search goes on behind the inserted number, so the new text is not scanned again. "Kill
    // [d]" with target 50 has its mark at 5, becomes "Kill 50", and the next search starts at 7.
    for (size_t at = title.find("[d]"); at != std::string::npos; at = title.find("[d]", at + target.size()))
        title.replace(at, 3, target);
    return title;
}

void QuestSlot::HideAllUi() {
    UiUtils::SetActive(ButtonClaim, false);
    UiUtils::SetActive(ButtonGo, false);
    UiUtils::SetActive(TickIcon, false);
}

void QuestSlot::Config(const QuestConfig& c) {
    HideAllUi();
    _c = c;
    const QuestOwner* owner = QuestModels::GetQuestOwner(c.Id);
    engine::Transform* bar = ProgressBar.get();
    // A quest without a stored record is drawn as its first tier with no progress. This reads
    // entry 0 of Values and MeatRewards, so a quest needs at least one tier.
    if (!owner) {
        UiUtils::SetText(TxtTitle, TitleFor(c, 0));
        UiUtils::SetText(TxtProgress, "0/" + std::to_string(c.Values[0]));
        if (bar) bar->setLocalScale(glm::vec3(0.0f, 1.0f, 1.0f));
        UiUtils::SetActive(ButtonGo, true);
        UiUtils::SetText(TxtMeat, std::to_string(c.MeatRewards[0]));
        return;
    }
    // A stored tier outside the table (a damaged save) shows the nearest one.
    const int i = std::clamp(owner->Index, 0, static_cast<int>(c.Values.size()) - 1);
    const int target = c.Values[static_cast<size_t>(i)];
    UiUtils::SetText(TxtTitle, TitleFor(c, i));
    UiUtils::SetText(TxtProgress, std::to_string(owner->Amount) + "/" + std::to_string(target));
    // The cast avoids integer division, which would give 0 for 5/20 instead of 0.25. The cap holds
    // the bar at full length when the amount passes the target, while the text still shows the
    // real numbers, such as 30/20.
    float progress = std::min(static_cast<float>(owner->Amount) / static_cast<float>(target), 1.0f);
    // Started quests move ahead of untouched ones. A finished quest has progress too, but the
    // branch below then sends it to the end, so this move has to come first.
    if (progress > 0.0f) trans->setAsFirstSibling();
    // Tested before the claimable case, so a finished quest shows the tick and not the Claim
    // button.
    if (QuestModels::IsEndQuest(c.Id)) {
        UiUtils::SetActive(TickIcon, true);
        trans->setAsLastSibling();
        progress = 1.0f;
    } else if (QuestModels::IsCanReceiveQuest(c.Id)) {
        UiUtils::SetActive(ButtonClaim, true);
        // Other started rows also put themselves first when they are configured, and one
        // configured after this row would land above it. The delayed move is meant to come after
        // theirs.
        startRoutine(moveFirstLater());
    } else {
        UiUtils::SetActive(ButtonGo, true);
    }
    if (bar) bar->setLocalScale(glm::vec3(progress, 1.0f, 1.0f));
    UiUtils::SetText(TxtMeat, std::to_string(c.MeatRewards[static_cast<size_t>(i)]));
}

engine::Routine QuestSlot::moveFirstLater() {
    co_await engine::WaitSeconds{ClaimableToTopDelay};
    trans->setAsFirstSibling();
}

void QuestSlot::OnClickClaim() {
    // Only a claimable tier pays: a second press on a stale row pays nothing.
    if (!QuestModels::IsCanReceiveQuest(_c.Id) || QuestModels::IsEndQuest(_c.Id)) return;
    const QuestOwner* owner = QuestModels::GetQuestOwner(_c.Id);
    // Read before ReceivedQuest runs, so the amount is that of the tier being claimed.
    const int meat = _c.MeatRewards[static_cast<size_t>(owner->Index)];
    PopupReward::Instance().Show(GameEnum::RewardType::Meat, meat);
    {
        const VumSave::WriteBatch oneWrite;  // the meat and the tier go together
        PanelMeatUI::Instance().UpdateMeat(meat);
        QuestModels::ReceivedQuest(_c.Id);
    }
    // Comes after the batch has closed, so the row is drawn from the progress as it stands after
    // the claim.
    Config(_c);
    PopupQuest::Instance().Reset();
    NotifyQuestUI::Instance().Check();
}

void QuestSlot::OnClickGo() {
    BrontakUI::Instance().ShowCurrentDino();
    PopupQuest::Instance().Hide();
    PopupDeployMode::Instance().Show();
}
