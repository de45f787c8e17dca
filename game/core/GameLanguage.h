#pragma once
// The player's language: kept as the setting "language" ("default", "en" or "zh"); the first start
// takes it from the system's preferred locales. Applying one switches every screen at once.
#include <string>
#include <vector>

namespace GameLanguage {

inline constexpr const char* PrefKey = "language";

// Where the tables are (the content's Strings folder).
void SetStringsDir(std::string dir);
// At start: `given` (the command line) when set, else the stored setting, else the system's pick;
// the result is kept as the setting. A broken table of that language logs one error line and the
// default table is used; a broken default table throws ContentError.
void Start(const std::string& given, const std::vector<std::string>& locales);
// Switches to `code` and keeps it; false (nothing changes) when its table cannot be read.
bool Apply(const std::string& code);
// The language after the current one in the settings row's cycle.
std::string Next();

}  // namespace GameLanguage
