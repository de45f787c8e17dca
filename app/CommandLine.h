#pragma once
// The command line of chompcity. Unknown options and bad values are errors (exit code 2).
#include <optional>
#include <string>
#include <vector>

struct CommandLine {
    bool help = false;
    bool headless = false;
    int frames = -1;  // -1: until the window closes (headless: until the game quits)
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;
    std::string contentDir;
    std::string screenshot;    // write the last frame drawn as PNG (windowed only)
    bool stats = false;        // print frame-time percentiles at exit
    bool noFrameCap = false;   // draw as fast as possible in every scene
    int level = 0;             // campaign level to play; 0: the highest level reached
    bool autoplay = false;     // a bot steers the player's monster
    bool multiplayer = false;  // straight into a multiplayer match of ten
    int map = 0;               // its map (1 or 2); 0: map 1
    int monster = -1;          // roster id to equip for the run (bought at step 0 if not owned); -1: as saved
    bool showcase = false;     // the engine's showcase scene instead of the game
    // Print the recorded analytics and attribution events and exit.
    bool analyticsDump = false;
    // List the pending notifications and exit.
    bool notifications = false;
    // Where remote configuration comes from from now on (stored as the setting); "none" clears it.
    std::string remoteConfig;
    bool remoteConfigGiven = false;
    // No ads at all (development): every ad load fails, nothing is shown.
    bool noAds = false;
    // Drawing quality: "low", "high" or "auto" (picked from the GPU); empty: the stored setting.
    std::string quality;
    // Texts' language: "default", "en" or "zh"; empty: the stored setting (or the system's).
    std::string language;

    // Fills out or returns an error line.
    static std::optional<std::string> parse(const std::vector<std::string>& args, CommandLine& out);
    static std::string usage();
    // $XDG_DATA_HOME/chompcity, else ~/.local/share/chompcity.
    static std::string defaultDataDir();
};
