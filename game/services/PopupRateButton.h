#pragma once
// A button of the rating popup: passes its id to PopupRate.OnClick (a star's number, 0 to close).
//
// Content: {"type": "PopupRateButton", "Id": 3}, with the button's OnClick calling
//          "PopupRateButton.Click" on it.
#include "engine/core/Component.h"

class PopupRateButton : public engine::Component {
public:
    int Id = 0;
    void Click();
};
