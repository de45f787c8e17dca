#pragma once
// The sprite sets spritegen writes. Each returns how many files it wrote.
#include <string>

#include "Painter.h"

namespace spritegen {

// Icons/<name>.png (128 x 128 round icons) and UI/<piece>.png under the sprites folder.
int writeIcons(const std::string& spritesDir);
// <code>.png (96 x 64) for common country codes, and default.png.
int writeFlags(const std::string& flagsDir);
// dino_<id>.png (192 x 192) portraits of the nineteen monsters.
int writeMonsters(const std::string& monstersDir);

}  // namespace spritegen
