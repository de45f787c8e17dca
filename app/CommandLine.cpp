/*
 * Turns the argument list into a filled CommandLine, or into one line of error text that main
 * prints before it exits with code 2. The parser walks the arguments once: a name in the flag
 * table sets its bool, while a name in the valued list takes the next argument and hands it to a
 * reader that checks and stores it. Rules between options are tested after the walk, so their
 * order on the command line does not matter. Throughout, an empty optional means success.
 */
#include "CommandLine.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <limits>
#include <set>
#include <string_view>
#include <utility>

#include "engine/net/HttpService.h"

namespace {

// Digits only: no sign, no blanks (strtoll alone would take " 5" and "+3").
bool parseInt(const std::string& text, long long min, long long max, long long& out) {
    // The largest long long, 9223372036854775807, has 19 digits, so a longer text is refused
    // before conversion, even one padded with zeros. Empty text has to be stopped here, since the
    // digit loop would let it pass.
    if (text.empty() || text.size() > 19) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would look like a failure. Overflow is still possible with 19 digits:
    // "9999999999999999999" passes the digit check and is caught through errno.
    errno = 0;
    long long v = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < min || v > max) return false;
    // Written only after all the checks, so a refused text leaves the caller's variable untouched.
    out = v;
    return true;
}

// The options that take no value, and the flag each sets.
const std::pair<std::string_view, bool CommandLine::*> kFlags[] = {
    {"--help", &CommandLine::help},
    {"-h", &CommandLine::help},
    {"--headless", &CommandLine::headless},
    {"--stats", &CommandLine::stats},
    {"--no-frame-cap", &CommandLine::noFrameCap},
    {"--autoplay", &CommandLine::autoplay},
    {"--multiplayer", &CommandLine::multiplayer},
    {"--showcase", &CommandLine::showcase},
    {"--analytics-dump", &CommandLine::analyticsDump},
    {"--notifications", &CommandLine::notifications},
    {"--no-ads", &CommandLine::noAds},
};

// The options followed by a value.
const std::string_view kValued[] = {"--frames",     "--seed",    "--data-dir",     "--content-dir",
                                    "--screenshot", "--quality", "--language",     "--level",
                                    "--map",        "--monster", "--remote-config"};

// Returns a pointer to member that parse applies to the CommandLine it fills. Null means the
// option is not a flag, and parse then looks in kValued.
bool CommandLine::*flagOf(const std::string& option) {
    for (const auto& [name, flag] : kFlags)
        if (option == name) return flag;
    return nullptr;
}

// Chooses between the two readers. Each reader ends in an else that takes whatever name is left
// (--monster and --remote-config), so a new valued option needs its own branch there, and a
// numeric one its name here as well.
bool isNumberOption(const std::string& a) {
    return a == "--frames" || a == "--seed" || a == "--level" || a == "--map" || a == "--monster";
}

std::optional<std::string> readNumber(const std::string& a, const std::string& v, CommandLine& out) {
    long long n;
    if (a == "--frames") {
        // With 0 as the lower bound, the field's default of -1 can only mean that no limit was
        // given. The upper bound makes the cast to int lossless.
        if (!parseInt(v, 0, std::numeric_limits<int>::max(), n))
            return "--frames needs a whole number >= 0, got '" + v + "'";
        out.frames = static_cast<int>(n);
    } else if (a == "--seed") {
        if (!parseInt(v, 0, std::numeric_limits<long long>::max(), n))
            return "--seed needs a whole number >= 0, got '" + v + "'";
        out.seed = static_cast<uint64_t>(n);
        // Zero is a valid seed, so this flag, not the value, tells main whether to draw a random
        // one.
        out.seedGiven = true;
    } else if (a == "--level") {
        if (!parseInt(v, 1, 70, n)) return "--level needs a campaign level from 1 to 70, got '" + v + "'";
        out.level = static_cast<int>(n);
    } else if (a == "--map") {
        if (!parseInt(v, 1, 2, n)) return "--map needs a multiplayer map, 1 or 2, got '" + v + "'";
        out.map = static_cast<int>(n);
    } else {
        // Roster ids start at 0, so "not given" is -1 here, unlike level and map, where 0 has that
        // meaning.
        if (!parseInt(v, 0, 18, n))
            return "--monster needs a monster of the roster, 0 to 18, got '" + v + "'";
        out.monster = static_cast<int>(n);
    }
    return std::nullopt;
}

std::optional<std::string> readText(const std::string& a, const std::string& v, CommandLine& out) {
    if (a == "--data-dir") {
        if (v.empty()) return "--data-dir needs a directory";
        out.dataDir = v;
    } else if (a == "--content-dir") {
        if (v.empty()) return "--content-dir needs a directory";
        // With an error code is_directory returns false instead of throwing, so a missing path, a
        // plain file and a failed lookup share one message. --data-dir has no such test because
        // main creates that directory.
        std::error_code ec;
        if (!std::filesystem::is_directory(v, ec)) return "--content-dir: no such folder '" + v + "'";
        out.contentDir = v;
    } else if (a == "--screenshot") {
        auto dot = v.rfind('.');
        std::string ext = dot == std::string::npos ? "" : v.substr(dot);
        // Only the copy is lowercased: "Shot.PNG" passes and is stored as typed. The cast matters
        // because tolower is undefined for most negative values, which a char of a non-ASCII name
        // can hold.
        for (auto& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        // The length test refuses a bare ".png", which is all extension and no name.
        if (v.size() <= 4 || ext != ".png") return "--screenshot needs a .png file name, got '" + v + "'";
        out.screenshot = v;
    } else if (a == "--quality") {
        if (v != "low" && v != "high" && v != "auto")
            return "--quality needs low, high or auto, got '" + v + "'";
        out.quality = v;
    } else if (a == "--language") {
        if (v != "default" && v != "en" && v != "zh")
            return "--language needs default, en or zh, got '" + v + "'";
        out.language = v;
    } else {
        std::string base, path;
        // splitUrl serves only as a check here: both parts are dropped and the whole address is
        // kept.
        if (v != "none" && !engine::net::HttpService::splitUrl(v, base, path))
            return "--remote-config needs an http:// or https:// address with a host, or 'none', got '" + v +
                   "'";
        // "none" becomes the empty string, which is also the field's default. remoteConfigGiven
        // tells the two apart, so main overwrites the stored address only when the option was
        // used.
        out.remoteConfig = v == "none" ? "" : v;
        out.remoteConfigGiven = true;
    }
    return std::nullopt;
}

}  // namespace

// Built on each call because the default directory comes from the environment: the help shows the
// path this user would get.
std::string CommandLine::usage() {
    return "usage: chompcity [options]\n"
           "  --help              show this help and exit\n"
           "  --headless          run without a window at a fixed step, as fast as possible\n"
           "  --frames N          stop after N frames\n"
           "  --seed N            seed the random source (a run replays exactly)\n"
           "  --data-dir DIR      where the save and the log live (default: " +
           defaultDataDir() +
           ")\n"
           "  --content-dir DIR   where the game's content is (default: the build's content folder)\n"
           "  --screenshot FILE.png\n"
           "                      write the last frame drawn as PNG (with --frames N: frame N);\n"
           "                      without a display it draws offscreen\n"
           "  --stats             print frame-time percentiles, draw calls and the quality tier at exit\n"
           "                      (each frame then waits for the GPU: its true cost)\n"
           "  --no-frame-cap      draw as fast as possible in every scene (no 60 fps cap, no vsync)\n"
           "  --quality low|high|auto\n"
           "                      drawing quality (auto: low on a software renderer or weak GPU);\n"
           "                      stored as the setting 'quality' for the next runs\n"
           "  --language default|en|zh\n"
           "                      the texts' language (kept as the setting 'language'); the first\n"
           "                      start takes it from the system's locale\n"
           "  --level N           start straight into campaign level N (1-70); a headless or autoplay\n"
           "                      match plays the highest level reached when none is given\n"
           "  --multiplayer       start straight into a multiplayer match of ten (a room drawn as the\n"
           "                      lobby draws it); with --autoplay or --headless the bot plays it\n"
           "  --map N             the multiplayer map, 1 or 2 (default 1)\n"
           "  --monster N         play with monster N of the roster (0-18), equipped and, if not owned,\n"
           "                      added with both tracks at step 0 (kept in the save)\n"
           "  --autoplay          a bot plays one match (chases citizens, smashes, avoids stronger rivals)\n"
           "                      and the program ends after its result popup, with a summary line\n"
           "  --showcase          show the engine's showcase scene instead of the game\n"
           "  --analytics-dump    print the recorded analytics and attribution events\n"
           "                      (time, event, parameter, value; one a line) and exit\n"
           "  --no-ads            show no ads (development; rewarded offers then do nothing)\n"
           "  --notifications     list the pending notifications (due time, channel, title, text) and exit\n"
           "  --remote-config URL take remote configuration from this http:// or https:// address from now\n"
           "                      on (kept as a setting); 'none' turns it off\n"
           "A match played with --headless prints a one-line summary when it ends.\n"
           "Keys in the window: F11 or Alt+Enter toggles fullscreen.\n";
}

std::string CommandLine::defaultDataDir() {
    // A variable that is set but empty counts as unset; otherwise the path would become
    // "/chompcity" at the root of the file system. The last fallback is relative, so it depends on
    // the working directory.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::string(xdg) + "/chompcity";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::string(home) + "/.local/share/chompcity";
    return ".chompcity";
}

// On an error, out keeps the options read before it, so the caller must not go on with it. "--help
// --bogus" is an error too, because main looks at help only after a successful parse.
std::optional<std::string> CommandLine::parse(const std::vector<std::string>& args, CommandLine& out) {
    std::set<std::string> seen;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // A second value would silently win over the first: which one was meant is not ours to guess.
        if (!seen.insert(a == "-h" ? "--help" : a).second) return "option " + a + " is given twice";
        if (bool CommandLine::*flag = flagOf(a)) {
            out.*flag = true;
            continue;
        }
        // Tested before the missing value, so an unknown option at the end is reported as unknown.
        if (std::find(std::begin(kValued), std::end(kValued), a) == std::end(kValued))
            return "unknown option '" + a + "' (see --help)";
        if (i + 1 >= args.size()) return "option " + a + " needs a value";
        // The next argument is the value whatever it looks like: "--seed --stats" offers "--stats"
        // to readNumber, which refuses it. Stepping over it also keeps values out of the duplicate
        // test.
        const std::string& v = args[++i];
        if (auto e = isNumberOption(a) ? readNumber(a, v, out) : readText(a, v, out)) return e;
    }
    // The readers accept maps and levels from 1 up, so 0 here means not given.
    if (out.map > 0 && !out.multiplayer) return "--map chooses the map of --multiplayer";
    if (out.multiplayer && out.level > 0) return "--multiplayer and --level start different matches";
    if (out.headless && !out.screenshot.empty())
        return "--screenshot draws a frame and cannot be used with --headless";
    return std::nullopt;
}
