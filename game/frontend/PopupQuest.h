#pragma once
// The quest list of the menu: one row per quest, made from the row template the first time the
// popup opens and configured again on every later opening.
//
// Content: {"type": "PopupQuest", "PopupBase": "@", "QuestSlot": "UI/QuestSlot", "Content":
// "@Panel/List/Content"}
#include <vector>

#include "core/SingletonGame.h"
#include "engine/core/Template.h"
#include "ui/PopupBase.h"

class QuestSlot;

class PopupQuest : public Tavrik::SingletonGame<PopupQuest> {
public:
    engine::Ref<::PopupBase> PopupBase;
    engine::TemplateRef QuestSlot;
    engine::Ref<engine::Transform> Content;

    void Show();
    void Reset();
    void Hide();
    const std::vector<engine::Ref<::QuestSlot>>& Slots() const { return _slots; }

private:
    bool _isLoaded = false;
    std::vector<engine::Ref<::QuestSlot>> _slots;
};
