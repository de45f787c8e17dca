/*
 * Picks the match music from the saved game mode and the level's type. Multiplayer ignores the
 * type, so even Bonus gets CrowdChaos there.
 */
#include "play/MatchHub.h"

#include "audio/SoundUtils.h"
#include "data/GameSave.h"

void MatchHub::PlayMatchMusic(GameEnum::GameType type) {
    const bool multiPlayer = GameSave::GameMode == GameEnum::GameMode::MultiPlayer;
    if (!multiPlayer && type == GameEnum::GameType::Bonus)
        SoundUtils::Bonus();
    else if (!multiPlayer && type == GameEnum::GameType::HumanRevenge)
        SoundUtils::Human();
    else
        SoundUtils::CrowdChaos();
}
