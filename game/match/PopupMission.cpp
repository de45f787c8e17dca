// placeholder until the popups land
#include "match/PopupMission.h"
void PopupMission::Show(int, int) {}
void PopupMission::Hide() {}
