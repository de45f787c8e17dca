#pragma once
// The click cue of a menu button: put next to a Button, every press plays "sfx_click".
//
// Content: {"type": "ButtonSound"} on the button's object.
#include "core/MonoBase.h"

class ButtonSound : public Tavrik::MonoBase {
public:
    void onStart() override;
};
