#pragma once
// One counting display of the mission panel: a progress bar with a counter "total/target". Counts
// add up with UpdateValue; the level-up mission shows the monster's level directly instead. Every
// count that leaves the total at or above the target calls FinishCallback.
//
// Content: {"type": "ModeBase", "Bar": "@Bar/Track/Fill", "TxtValue": "@Count"}
#include <cstdint>

#include "core/DinoCallback.h"
#include "core/MonoBase.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace engine::ui {
class Text;
}

class ModeBase : public Tavrik::MonoBase {
public:
    // The bar's fill: its local x scale is the progress, 0 to 1.
    engine::Ref<engine::Transform> Bar;
    engine::Ref<engine::ui::Text> TxtValue;
    DinoCallback<> FinishCallback;

    // Stores the target and shows an empty bar with "0/<target>".
    void Init(int maxValue);
    // Adds val to the count; flashes what is left when it comes close to the target.
    void UpdateValue(int val);
    // Shows val of the target (levels start at 1: level 1 is an empty bar) without counting or flashing.
    void UpdateValueDirect(int val);

    int GetTotal() const { return _total; }
    int GetMaxValue() const { return _maxValue; }

    // Whether `left` counts still to go flash the tooltip for this target.
    static bool IsFlashValue(int maxValue, int left);

private:
    void showValue(int value);
    void setFill(float part);

    int32_t _maxValue = 0;
    int32_t _total = 0;
};
