// placeholder until the sound manager lands
#include "audio/SoundUtils.h"
void SoundUtils::Menu() {}
void SoundUtils::Bonus() {}
void SoundUtils::Human() {}
void SoundUtils::CrowdChaos() {}
void SoundUtils::Click() {}
void SoundUtils::DinoScream() {}
void SoundUtils::DinoEat() {}
void SoundUtils::Bomb() {}
void SoundUtils::Destruction() {}
void SoundUtils::LevelUp() {}
void SoundUtils::FootStep(float) {}
void SoundUtils::PopupShow() {}
void SoundUtils::BuyOrUpgrade() {}
void SoundUtils::SpaceShipFly() {}
void SoundUtils::DeployBrontak() {}
void SoundUtils::AtomBombDrop() {}
void SoundUtils::AtomBombExplosion() {}
void SoundUtils::Win() {}
void SoundUtils::InAppBuy() {}
void SoundUtils::DinoDeath() {}
void SoundUtils::Lose() {}
void SoundUtils::GodzillaScream() {}
void SoundUtils::DogScream() {}
void SoundUtils::GodzillaDeath() {}
void SoundUtils::DrillWarning() {}
void SoundUtils::Drill() {}
