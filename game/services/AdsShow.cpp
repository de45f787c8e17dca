// placeholder until the ads land
#include "services/AdsShow.h"
void AdsShow::ShowInterDirect() {}
void AdsShow::ShowInterEvent(bool) {}
void AdsShow::ShowInterInterspersed(AdsShowType, bool) {}
void AdsShow::ResetInterspersed() {}
