/*
 * Maps each game event to a fixed clip name and hands it to the current SoundManager. Music cues
 * pass through music(), effect cues through effect() or, for footsteps, straight to PlaySound. No
 * state is kept here, and the preferences are checked by the manager. A clip name has to be listed
 * in the manager's content as well, or the cue stays silent.
 */
#include "audio/SoundUtils.h"

#include <string>

#include "audio/SoundManager.h"

namespace {

using Tavrik::SoundManager;

// Passing false for isReload makes a new track replace the one playing, while asking again for the
// current track leaves it running.
void music(const std::string& name) {
    if (SoundManager* m = SoundManager::Instance()) m->PlayMusic(name, m->volumeMusic, false);
}

// Each call asks for a pooled source and stops nothing, so effects can overlap one another and the
// music.
void effect(const std::string& name) {
    if (SoundManager* m = SoundManager::Instance()) m->PlaySound(name, m->volume);
}

}  // namespace

void SoundUtils::Menu() {
    music("mfx_menu");
}
void SoundUtils::Bonus() {
    music("mfx_bonus");
}
void SoundUtils::Human() {
    music("mfx_human");
}
void SoundUtils::CrowdChaos() {
    music("mfx_crowd_chaos");
}

void SoundUtils::Click() {
    effect("sfx_click");
}
void SoundUtils::DinoScream() {
    effect("sfx_dinosaur");
}
void SoundUtils::DinoEat() {
    effect("sfx_eat");
}
void SoundUtils::Bomb() {
    effect("sfx_bomb");
}
void SoundUtils::Destruction() {
    effect("sfx_destruction");
}
void SoundUtils::LevelUp() {
    effect("sfx_level_up");
}
// The only cue played at the caller's volume rather than the manager's.
void SoundUtils::FootStep(float volume) {
    if (SoundManager* m = SoundManager::Instance()) m->PlaySound("sfx_footstep", volume);
}
void SoundUtils::PopupShow() {
    effect("sfx_popup");
}
void SoundUtils::BuyOrUpgrade() {
    effect("sfx_buy_upgrade");
}
void SoundUtils::SpaceShipFly() {
    effect("sfx_spaceship_fly");
}
void SoundUtils::DeployBrontak() {
    effect("sfx_deploy");
}
void SoundUtils::AtomBombDrop() {
    effect("sfx_bomb_drop");
}
void SoundUtils::AtomBombExplosion() {
    effect("sfx_bomb_explosion");
}
void SoundUtils::Win() {
    effect("sfx_win");
}
void SoundUtils::InAppBuy() {
    effect("sfx_iap");
}
void SoundUtils::DinoDeath() {
    effect("sfx_dino_death");
}
void SoundUtils::Lose() {
    effect("sfx_lose");
}
void SoundUtils::GodzillaScream() {
    effect("sfx_godzilla_scream");
}
void SoundUtils::DogScream() {
    effect("sfx_dog_scream");
}
void SoundUtils::GodzillaDeath() {
    effect("sfx_godzilla_death");
}
void SoundUtils::DrillWarning() {
    effect("sfx_drill_warning");
}
void SoundUtils::Drill() {
    effect("sfx_drill");
}
