#pragma once
// The win popup of a campaign level: pays the meat, raises the highest level, shows the progress
// toward the next monster unlocked by level, offers tripling for a rewarded ad, and leads on.
#include "core/SingletonGame.h"

class PopupWin : public Tavrik::SingletonGame<PopupWin> {
  public:
    void Show();
};
