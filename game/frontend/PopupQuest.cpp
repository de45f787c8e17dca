/*
 * Builds the quest rows from a template on the first successful opening and only configures them
 * again afterwards. The rows are kept in the order of the quest list, and that shared order is
 * what ties a row to its quest later.
 */
#include "frontend/PopupQuest.h"

#include "audio/SoundUtils.h"
#include "data/QuestModels.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "frontend/QuestSlot.h"

CHOMP_COMPONENT(PopupQuest, "PopupQuest") {
    type.field("PopupBase", &PopupQuest::PopupBase)
        .field("QuestSlot", &PopupQuest::QuestSlot)
        .field("Content", &PopupQuest::Content);
    type.method("Show", &PopupQuest::Show).method("Hide", &PopupQuest::Hide);
}

void PopupQuest::Show() {
    if (::PopupBase* base = PopupBase.get()) base->Show();
    SoundUtils::PopupShow();
    if (_isLoaded) {
        Reset();
        return;
    }
    const auto row = QuestSlot.get();
    // The popup is already visible here, so it stays open without new rows; _isLoaded remains
    // false and the next Show tries again.
    if (!row || !Content) {
        engine::logError("quests: the popup has no row template or no list to put rows in");
        return;
    }
    for (const QuestConfig& c : QuestModels::QuestList()) {
        engine::GameObject& made = row->instantiate(scene(), Content.get());
        ::QuestSlot* slot = made.getComponent<::QuestSlot>();
        if (!slot) {
            engine::logError("quests: the row template ", QuestSlot.path, " has no QuestSlot");
            // The row just made is of no use without its component, so it is removed before the
            // filling stops.
            made.destroy();
            return;
        }
        slot->Config(c);
        _slots.emplace_back(slot);
    }
    _isLoaded = true;
}

void PopupQuest::Reset() {
    const auto& list = QuestModels::QuestList();
    // Row i gets quest i, so the list must keep its order between openings; surplus quests get no
    // row here.
    for (size_t i = 0; i < _slots.size() && i < list.size(); ++i)
        if (::QuestSlot* slot = _slots[i].get()) slot->Config(list[i]);
}

void PopupQuest::Hide() {
    if (::PopupBase* base = PopupBase.get()) base->Hide();
}
