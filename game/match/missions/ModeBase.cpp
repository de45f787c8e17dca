/*
 * Counts toward a mission target and draws the result as a bar and a label. UpdateValue adds to
 * the running total, while UpdateValueDirect draws the value it is given and leaves that total
 * alone. Both call FinishCallback again on each call at or past the target, so a listener must
 * cope with repeats.
 */
#include "match/missions/ModeBase.h"

#include <algorithm>
#include <string>

#include "engine/core/ComponentRegistry.h"
#include "engine/ui/Text.h"
#include "match/missions/TooltipMissionLeft.h"

CHOMP_COMPONENT(ModeBase, "ModeBase") {
    type.field("Bar", &ModeBase::Bar).field("TxtValue", &ModeBase::TxtValue);
}

bool ModeBase::IsFlashValue(int maxValue, int left) {
    // The match is exact, so a count worth several can jump over a flash: with a target of 30,
    // going from 11 left to 8 skips the one at 10.
    if (maxValue >= 10) return left == 10 || left == 5 || left == 1;
    if (maxValue >= 5) return left == 6 || left == 3 || left == 1;
    return left == 4 || left == 2 || left == 1;
}

void ModeBase::Init(int maxValue) {
    _maxValue = maxValue;
    _total = 0;
    setFill(0.0f);
    showValue(0);
}

void ModeBase::UpdateValue(int val) {
    _total += val;
    showValue(_total);
    // A target of 0 or less is met from the start.
    setFill(_maxValue > 0 ? static_cast<float>(_total) / static_cast<float>(_maxValue) : 1.0f);
    const int left = _maxValue - _total;
    if (IsFlashValue(_maxValue, left)) TooltipMissionLeft::Instance().Show(left);
    if (_total >= _maxValue) FinishCallback.Invoke();
}

void ModeBase::UpdateValueDirect(int val) {
    // Level 3 of a target of 5 gives (3 - 1) / (5 - 1), a half-full bar.
    showValue(val);
    // With a target of 1 the bar has no steps: it is full once the target is met.
    const float part = _maxValue > 1 ? static_cast<float>(val - 1) / static_cast<float>(_maxValue - 1)
                                     : (val >= _maxValue ? 1.0f : 0.0f);
    setFill(part);
    if (val >= _maxValue) FinishCallback.Invoke();
}

void ModeBase::showValue(int value) {
    if (engine::ui::Text* label = TxtValue.get())
        label->setText(std::to_string(value) + "/" + std::to_string(_maxValue));
}

void ModeBase::setFill(float part) {
    if (engine::Transform* bar = Bar.get())
        bar->setLocalScale(glm::vec3(std::clamp(part, 0.0f, 1.0f), 1.0f, 1.0f));
}
