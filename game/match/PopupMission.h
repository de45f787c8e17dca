#pragma once
// The mission popup that opens a campaign level: the level, the mission's picture and sentence; the
// match goes on in slow motion (time scale 0.05) behind it until its button closes it.
#include "core/SingletonGame.h"

class PopupMission : public Tavrik::SingletonGame<PopupMission> {
  public:
    void Show(int type, int maxValue);
    void Hide();
};
