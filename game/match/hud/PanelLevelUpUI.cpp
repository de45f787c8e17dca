#include "match/hud/PanelLevelUpUI.h"

#include <string>

#include "engine/core/ComponentRegistry.h"
#include "monsters/DinoProfile.h"

CHOMP_COMPONENT(PanelLevelUpUI, "PanelLevelUpUI") {
    type.field("Bar", &PanelLevelUpUI::Bar).field("TxtMeat", &PanelLevelUpUI::TxtMeat);
}

namespace {
void setFill(const engine::Ref<engine::Transform>& bar, float part) {
    if (engine::Transform* t = bar.get()) t->setLocalScale(glm::vec3(part, 1.0f, 1.0f));
}
}  // namespace

void PanelLevelUpUI::Init() {
    setFill(Bar, 0.0f);
    if (engine::ui::Text* label = TxtMeat.get()) label->setText("0");
    // A second Init (a replayed start) must not count every meal twice.
    if (DinoProfile* old = _profile.get()) old->OnTotalEnemyCallback.Remove(_subscription);
    _profile = nullptr;
    DinoProfile* mine = DinoProfile::Mine();
    if (!mine) return;
    _profile = mine;
    _subscription = mine->OnTotalEnemyCallback.Add(
        [self = engine::Ref<PanelLevelUpUI>(this)](int total, int toNext, const LevelDinoConfig& config) {
            if (!self) return;
            if (engine::ui::Text* label = self->TxtMeat.get()) label->setText(std::to_string(total));
            self->ShowProgress(toNext, config.EnemyToNextLevel);
        },
        this);
}

// A meal that reaches the step grows the monster right after this event and starts the count
// again, so a full step shows as empty.
void PanelLevelUpUI::ShowProgress(int toNext, int step) {
    const bool counting = step > 0 && toNext >= 0 && toNext < step;
    setFill(Bar, counting ? static_cast<float>(toNext) / static_cast<float>(step) : 0.0f);
}
