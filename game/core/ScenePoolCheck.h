#pragma once
// Checks the object pools a scene's content sets up before the scene is built: every template a pool
// names loads, and no pool makes more instances ahead than is sane. Bad pool content ends with one
// ContentError naming the file and the place, not a runaway allocation or a half-built match. Every
// way into the game scene runs it (the loading scene, and a match started from the command line).
#include <string>

class ScenePoolCheck {
public:
    // Most instances a pool may make ahead.
    static constexpr int MaxPreload = 1000;

    // Throws engine::ContentError for the first bad pool of the content scene "Scenes/<sceneName>";
    // a scene built in code has nothing to check.
    static void Check(const std::string& sceneName);
};
