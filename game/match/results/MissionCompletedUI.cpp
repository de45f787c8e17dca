/*
 * Plays the interlude between a won level and its win popup. Show starts two timers that do not
 * wait for each other: a delayed scale tween on the panel, whose completion calls PlayEffects, and
 * WinRoutine, which hides the panel and opens PopupWin. The _shown flag lets the sequence start
 * once per instance, and PlayEffects depends on that.
 */
#include "match/results/MissionCompletedUI.h"

#include "engine/core/ComponentRegistry.h"
#include "engine/core/Transform.h"
#include "engine/core/Tween.h"
#include "engine/text/Strings.h"
#include "engine/ui/Text.h"
#include "match/missions/PopupMission.h"
#include "match/results/PopupWin.h"
#include "monsters/DinoController.h"
#include "play/MatchHub.h"

CHOMP_COMPONENT(MissionCompletedUI, "MissionCompletedUI") {
    type.field("Panel", &MissionCompletedUI::Panel)
        .field("TxtMission", &MissionCompletedUI::TxtMission)
        .field("Curve", &MissionCompletedUI::Curve)
        .field("EffectList", &MissionCompletedUI::EffectList);
}

std::string MissionCompletedUI::MissionText(GameEnum::GameType type, int maxValue) {
    switch (type) {
        case GameEnum::GameType::Bonus:
            return engine::Strings::text("mission.bonus");
        case GameEnum::GameType::HumanRevenge:
            return engine::Strings::text("mission.human_revenge");
        default:
            // The counting missions read as in the mission popup that opened the level.
            return PopupMission::MissionText(static_cast<int>(type), maxValue);
    }
}

void MissionCompletedUI::Show() {
    if (_shown) return;
    _shown = true;
    if (engine::GameObject* panel = Panel.get()) {
        panel->setActive(true);
        engine::Transform& t = panel->transform();
        // The tween waits ScaleDelay before it moves, so the active panel would stand at its
        // authored size until then if it were not shrunk first.
        t.setLocalScale(glm::vec3(0.0f));
        engine::TweenHandle pop = engine::tween::scale(t, glm::vec3(1.0f), ScaleTime).delay(ScaleDelay);
        if (Curve.empty())
            pop.ease(engine::Ease::OutBack);
        else
            pop.curve(Curve);
        pop.onComplete([self = engine::Ref<MissionCompletedUI>(this)] {
            if (self) self->PlayEffects();
        });
    }
    // Started outside the panel branch, so the win popup still opens when Panel is unset.
    startRoutine(WinRoutine());
    if (engine::ui::Text* label = TxtMission.get()) {
        if (const auto mission = MatchHub::Instance().CurrentMission())
            label->setText(MissionText(mission->type, mission->maxValue));
    }
}

void MissionCompletedUI::PlayEffects() {
    const DinoController* dino = MatchHub::Instance().Player();
    for (const engine::Ref<engine::ParticleSystem>& ref : EffectList) {
        engine::ParticleSystem* effect = ref.get();
        if (!effect) continue;
        // With the monster at (10, 0, 5) and a local offset of (-2, 3, 0) the effect goes to (8,
        // 3, 5). The move overwrites the local position, so the authored offset can be read only
        // on the first run.
        engine::Transform& t = effect->transform();
        // The authored local position is the offset from the monster.
        if (dino) t.setPosition(dino->transform().position() + t.localPosition());
        effect->gameObject().setActive(true);
        effect->play(true);
    }
}

engine::Routine MissionCompletedUI::WinRoutine() {
    co_await engine::WaitSeconds{WinPopupDelay};
    if (engine::GameObject* panel = Panel.get()) panel->setActive(false);
    PopupWin::Instance().Show();
}
