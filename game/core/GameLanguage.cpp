#include "core/GameLanguage.h"

#include <algorithm>

#include "engine/core/ContentError.h"
#include "engine/core/Log.h"
#include "engine/store/KeyValueStore.h"
#include "engine/text/Strings.h"

namespace GameLanguage {

namespace {
std::string& stringsDir() {
    static std::string dir;
    return dir;
}
}  // namespace

void SetStringsDir(std::string dir) {
    stringsDir() = std::move(dir);
}

void Start(const std::string& given, const std::vector<std::string>& locales) {
    std::string code = given;
    if (code.empty()) code = engine::Prefs::getString(PrefKey);
    if (!engine::Strings::known(code)) code = engine::Strings::pickForLocales(locales);
    try {
        engine::Strings::loadOrThrow(stringsDir(), code);
        engine::Prefs::setString(PrefKey, code);
    } catch (const engine::ContentError& e) {
        // Without the game's own table no screen can be read: that is bad content like any other.
        if (code == "default" || e.file() == stringsDir() + "/default.json") throw;
        // The setting stays, so that a mended table is taken again at the next start.
        engine::logError("language: ", e.what(), "; the texts stay in the default table");
        engine::Strings::loadOrThrow(stringsDir(), "default");
    }
}

bool Apply(const std::string& code) {
    std::string error;
    if (!engine::Strings::load(stringsDir(), code, error)) {
        engine::logError("language: ", error);
        return false;
    }
    engine::Prefs::setString(PrefKey, code);
    return true;
}

std::string Next() {
    const auto& all = engine::Strings::languages();
    auto it = std::find(all.begin(), all.end(), engine::Strings::language());
    if (it == all.end() || ++it == all.end()) return all.front();
    return *it;
}

}  // namespace GameLanguage
