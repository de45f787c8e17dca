// placeholder until the popups land
#include "match/PopupWin.h"
void PopupWin::Show() {}
