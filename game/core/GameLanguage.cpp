#include "core/GameLanguage.h"

#include <algorithm>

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
    if (!Apply(code) && code != "default") Apply("default");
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
