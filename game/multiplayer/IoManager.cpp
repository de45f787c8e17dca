#include "multiplayer/IoManager.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Engine.h"

namespace {
std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}
// A sprite's name is its resource path ("Flags/vn"); the flag's name is its last part.
std::string lastPart(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

engine::SpritePtr IoManager::GetFlagSprite(const std::string& countryCode) {
    const std::string code = lower(countryCode);
    for (const engine::SpritePtr& flag : FlagRivalList)
        if (flag && lower(lastPart(flag->name)) == code) return flag;
    return nullptr;
}

int IoManager::GetEnemyToNextLevel() {
    if (IoUserEnemyNextLevels.empty()) return 0;
    engine::Engine* e = engine::Engine::currentOrNull();
    const int index = e ? e->random().range(0, static_cast<int>(IoUserEnemyNextLevels.size())) : 0;
    return IoUserEnemyNextLevels[static_cast<size_t>(index)];
}
