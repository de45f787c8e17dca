#pragma once
// The rivals' identities: the flag sprites and the name list, loaded once per run of the app, drawn
// at random for a room; flags by country code; and the player's own country, asked of an IP
// geolocation service while none is stored.
//
// Content: {"type": "VumExecute", "GeoUrl": "http://ip-api.com/json"} beside an HTTPClientMain.
// The first set-up of a run also reports the app's activation to the social network's SDK (the
// engine's SocialService), starting the SDK first unless it already runs.
// The environment's CHOMP_GEO_URL, when set, replaces GeoUrl (a test server, another service).
//
// The engine keeps no object across scene loads, so what must outlive a scene is static here: the
// lists, IsInit and IsOpenGame. Any VumExecute object (or the first use of a list) loads them.
#include <optional>
#include <string>
#include <vector>

#include "core/SingletonGame.h"
#include "engine/assets/Sprite.h"

namespace VumGame {

class VumExecute : public Tavrik::SingletonGame<VumExecute> {
public:
    // The geolocation service: a plain HTTP GET answering JSON with "countryCode".
    std::string GeoUrl;

    static inline bool IsInit = false;
    // True from the first set-up until the first match of the run starts.
    static inline bool IsOpenGame = false;
    // The geolocation lookup was made in this run (it is made once a start, not at every menu).
    static inline bool IsGeoAsked = false;

    void onCreate() override;
    void onStart() override;

    // Every sprite of the folder "Flags", by name; the lines of the text "names" (empty ones left out).
    static std::vector<engine::SpritePtr> FlagList();
    static const std::vector<std::string>& NameList();

    // numberRival entries in a random order without repetition (fewer if the list is shorter).
    static std::vector<std::string> GetRivalNames(int numberRival);
    // The flags are drawn among the countries' flags (not the default globe).
    static std::vector<engine::SpritePtr> GetRivalFlags(int numberRival);
    // "Flags/default" for an empty code; else the FlagList sprite named by the code in lower case, or none.
    static engine::SpritePtr GetFlagByCountryCode(const std::string& code);
    // The sprite of the stored country code, else "Flags/default".
    static engine::SpritePtr GetMyFlag();
    // The text without carriage returns, split at line feeds; empty lines (a trailing one too) stay.
    static std::vector<std::string> TextAssetToList(const std::string& text);

    // A geolocation answer: the code it carries, lower-cased, when it is two ASCII letters;
    // otherwise none, with the reason in *error.
    static std::optional<std::string> CountryCodeFromAnswer(const std::string& body, std::string* error);
    // The address to ask: CHOMP_GEO_URL when set, else GeoUrl.
    std::string GeoServiceUrl() const;

    // Forgets the lists and the flags, as a new run of the app starts (tests).
    static void Reset();

private:
    // Starts the social network's SDK if need be and reports this activation of the app to it.
    void ReportActivation();
    static void loadLists();
    void OnGeoAnswer(bool ok, const std::string& error, const std::string& body);
};

}  // namespace VumGame
