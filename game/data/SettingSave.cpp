/*
 * Keeps the blood switch in the preferences; both tests read the stored value afresh, so no copy
 * can go stale.
 */
#include "data/SettingSave.h"

#include "engine/store/KeyValueStore.h"

void SettingSave::BloodOn() {
    engine::Prefs::setInt("setting_blood", 1);
}
void SettingSave::BloodOff() {
    engine::Prefs::setInt("setting_blood", 0);
}
bool SettingSave::IsBloodOn() {
    return engine::Prefs::getInt("setting_blood") == 1;
}
bool SettingSave::IsBloodOff() {
    return engine::Prefs::getInt("setting_blood") == 0;
}
