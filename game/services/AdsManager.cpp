// placeholder until the ads land
#include "services/AdsManager.h"
void AdsManager::ShowRewardVideo(int, std::function<void(int)>) {}
void AdsManager::ShowInter() {}
