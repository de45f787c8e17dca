#pragma once
// Holds the save document for the whole run and writes all of it back after every change.
// The document lives under the store key "vumConfig". A stored document keeps every member it can
// read: a token no record can hold (a number past a double's range, a text that is not UTF-8) or a
// member of the wrong type takes its default, and a value out of range (an equipped monster not
// owned, a level past the campaign, negative meat, unknown or repeated owners, a name past the name
// field's 16 characters, a country code that is not two letters) is repaired, each with one error line
// (at most ten a start, then one line counting the rest). A stored value that cannot be read at all
// (not JSON, not an object, nested absurdly deep, an empty text or a number) starts a fresh document.
// Either way the text as it was is first copied to "vumConfig_unreadable" (or
// "vumConfig_unreadable_2", ...), and the repaired document is saved in the same commit. A document
// that existed is never taken for a first run.
#include <memory>
#include <string>

#include "data/VumConfig.h"
#include "engine/store/KeyValueStore.h"

class VumSave {
public:
    static inline const std::string Key = "vumConfig";
    static inline const std::string UnreadableKey = "vumConfig_unreadable";

    // The document in memory; none until LoadVumConfig runs.
    static inline std::shared_ptr<::VumConfig> VumConfig;

    // Loads the document from the store and fills in missing sub-records.
    static void LoadVumConfig();
    // Creates the missing sub-records (a present record with an absent list keeps it absent). No save.
    static void InitData();
    // Writes the whole document under "vumConfig" (inside a WriteBatch: once, when the batch ends).
    static void SaveVumConfig();

    // Folds the saves of one logical change (a claim that pays meat and advances a tier, a purchase
    // that charges and buys) into one write, so a crash can never keep half of it. Batches nest; the
    // outermost one writes, and only when something asked to save. Plain keys set meanwhile go
    // into the same store commit.
    class WriteBatch {
    public:
        WriteBatch();
        ~WriteBatch();
        WriteBatch(const WriteBatch&) = delete;
        WriteBatch& operator=(const WriteBatch&) = delete;

    private:
        engine::Prefs::Batch storeBatch_;
    };
    static void SetFirst();
    static void SetSecond();

    // The document, loaded on first need: the models never see a missing document.
    static ::VumConfig& Config();
    // Drops the document in memory; the next access loads it again from the store (tests, a new store).
    static void Unload();
};
