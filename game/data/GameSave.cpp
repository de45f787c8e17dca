/*
 * Stores small progress and settings values as integers in the key-value store, apart from the
 * save document. A setter and its getter are tied only by the key text, so change both together;
 * renaming a key also loses the values already stored under it.
 */
#include "data/GameSave.h"

#include "core/Constants.h"
#include "engine/store/KeyValueStore.h"

using engine::Prefs;

void GameSave::SetCurrentLevel(int level) {
    Prefs::setInt("current_level", level);
}
int GameSave::GetCurrentLevel() {
    return Prefs::getInt("current_level");
}
void GameSave::SetCurrentBrontakId(int id) {
    Prefs::setInt("current_brontak", id);
}
int GameSave::GetCurrentBrontak() {
    return Prefs::getInt("current_brontak");
}
void GameSave::SaveFps(int val) {
    Prefs::setInt("fps_rate", val);
}
int GameSave::GetFps() {
    return Prefs::getInt("fps_rate");
}
void GameSave::SaveRateLevel(int level) {
    Prefs::setInt("rate_level", level);
}
int GameSave::GetRateLevel() {
    // Asks for the key first, so a stored 0 counts as a real level and is not replaced by the
    // default.
    return Prefs::hasKey("rate_level") ? Prefs::getInt("rate_level") : Constants::RateLevel;
}
void GameSave::Rated() {
    Prefs::setInt("rate_success", 1);
}
bool GameSave::IsHasRate() {
    return Prefs::getInt("rate_success") == 1;
}
