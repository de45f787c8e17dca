#pragma once
// One operation per music or effect cue of the game; all audio goes through here. Each fetches
// SoundManager::Instance() and does nothing when the scene has no manager.
class SoundUtils {
public:
    // Music.
    static void Menu();
    static void Bonus();
    static void Human();
    static void CrowdChaos();
    // Effects.
    static void Click();
    static void DinoScream();
    static void DinoEat();
    static void Bomb();
    static void Destruction();
    static void LevelUp();
    static void FootStep(float volume);
    static void PopupShow();
    static void BuyOrUpgrade();
    static void SpaceShipFly();
    static void DeployBrontak();
    static void AtomBombDrop();
    static void AtomBombExplosion();
    static void Win();
    static void InAppBuy();
    static void DinoDeath();
    static void Lose();
    static void GodzillaScream();
    static void DogScream();
    static void GodzillaDeath();
    static void DrillWarning();
    static void Drill();
};
