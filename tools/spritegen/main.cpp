// spritegen: draws the game's generated sprites (round icons, UI pieces, country flags) into the
// content folder. The PNGs are kept in the repository; run this after changing a drawing:
//   spritegen [--content DIR]
#include <cstdio>
#include <string>

#include "Sprites.h"

#ifndef CHOMP_CONTENT_DIR
#define CHOMP_CONTENT_DIR "content"
#endif

int main(int argc, char** argv) {
    std::string content = CHOMP_CONTENT_DIR;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--content" && i + 1 < argc)
            content = argv[++i];
        else {
            std::printf("usage: spritegen [--content DIR]\n");
            return a == "--help" ? 0 : 2;
        }
    }
    int icons = spritegen::writeIcons(content + "/Sprites");
    int flags = spritegen::writeFlags(content + "/Flags");
    int monsters = spritegen::writeMonsters(content + "/Sprites/Monsters");
    std::printf("spritegen: wrote %d icons and UI pieces, %d flags, %d monster portraits\n", icons, flags,
                monsters);
    return 0;
}
