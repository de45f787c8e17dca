#pragma once
// What both multiplayer result popups do when a match ends: pay the meat and count the match, once
// per match, whichever of them opens first.
class DinoProfile;

namespace IoMatchEnd {

// Pays the player's eaten count as meat and counts one play and the kills (and the win when
// win is set), in one save; nothing when this match has been counted already. True when it counted.
bool CountOnce(const DinoProfile* mine, bool win);

}  // namespace IoMatchEnd
