/*
 * Keeps the run's flag paths and rival names, draws random rivals from them and finds out the
 * player's country. The lists sit in one function-local static that loadLists fills on first use,
 * so the static getters work without any VumExecute object. onCreate does the once-per-run set-up;
 * onStart then sends the country lookup if none is stored. The answer travels through OnGeoAnswer
 * and CountryCodeFromAnswer into GameModels, where GetMyFlag reads it.
 */
#include "multiplayer/VumExecute.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "data/GameModels.h"
#include "engine/assets/SpriteLibrary.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/services/SocialService.h"
#include "multiplayer/GeoIP.h"
#include "multiplayer/HTTPClientMain.h"

CHOMP_COMPONENT(VumGame::VumExecute, "VumExecute") {
    type.field("GeoUrl", &VumGame::VumExecute::GeoUrl);
}

namespace VumGame {

namespace {

struct Lists {
    bool loaded = false;
    // Flag paths, not sprites: a sprite belongs to its engine's library, the list to the run.
    std::vector<std::string> flags;
    std::vector<std::string> names;
};
// Built on the first call, so it does not depend on the order in which the program's static
// objects are set up.
Lists& lists() {
    static Lists l;
    return l;
}

std::string lower(std::string s) {
    // Shifts only A to Z and ignores the locale; other bytes, such as those of UTF-8 letters, pass
    // unchanged.
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

// The size is tested first, so an empty string fails, although all_of alone would accept it.
bool isTwoLetters(const std::string& s) {
    return s.size() == 2 && std::all_of(s.begin(), s.end(), [](char c) {
               return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
           });
}

// The part after the last slash: "Flags/fr" gives "fr", and a name without a slash comes back
// whole.
std::string flagName(const engine::SpritePtr& s) {
    const size_t slash = s->name.rfind('/');
    return slash == std::string::npos ? s->name : s->name.substr(slash + 1);
}

// Each entry gets a fresh random 128-bit key from the engine's seeded source; sorted by key, the
// first n are a uniform draw without repetition that a seed replays.
template <class T>
std::vector<T> drawDistinct(const std::vector<T>& from, int n) {
    struct Keyed {
        uint64_t hi, lo;
        size_t index;
    };
    engine::Random& random = engine::Engine::current().random();
    // The first draw becomes the upper half: draws of 1 and then 2 give 4294967298.
    auto next64 = [&] {
        const uint64_t hi = random.next();  // first: the operands of | have no set order
        return (hi << 32) | random.next();
    };
    std::vector<Keyed> keyed;
    keyed.reserve(from.size());
    // Every entry takes four draws, however many are wanted: ten names use up 40. Changing that
    // number would shift whatever a seeded run draws afterwards.
    for (size_t i = 0; i < from.size(); ++i) {
        const uint64_t hi = next64();
        keyed.push_back({hi, next64(), i});
    }
    // The low half decides only when the high halves are equal. Sorting small records with an
    // index avoids moving the entries themselves.
    std::sort(keyed.begin(), keyed.end(),
              [](const Keyed& a, const Keyed& b) { return a.hi != b.hi ? a.hi < b.hi : a.lo < b.lo; });
    std::vector<T> out;
    // A count of zero or less yields an empty list, and one above the list's size yields every
    // entry, shuffled.
    for (size_t i = 0; i < keyed.size() && static_cast<int>(i) < n; ++i) out.push_back(from[keyed[i].index]);
    return out;
}

}  // namespace

void VumExecute::onCreate() {
    MonoBase::onCreate();
    // The flag is static, so later objects of the same run stop here and do not report the
    // activation again.
    if (IsInit) return;
    IsInit = true;
    ReportActivation();
    loadLists();
    IsOpenGame = true;
}

void VumExecute::onStart() {
    const std::optional<std::string>& stored = GameModels::GetGameData().CountryCode;
    if (stored && !stored->empty()) return;
    // A failed lookup waits for the next start: every menu of this run would ask again.
    if (IsGeoAsked) return;
    // Set before the address is checked and before the answer is known, so neither a missing
    // address nor a failed request leads to a second attempt in this run.
    IsGeoAsked = true;
    const std::string url = GeoServiceUrl();
    if (url.empty()) {
        engine::logError("VumExecute: no geolocation service is set (GeoUrl, CHOMP_GEO_URL)");
        return;
    }
    // A client on the same object is preferred; the shared instance serves when there is none.
    HTTPClientMain* client = gameObject().getComponent<HTTPClientMain>();
    if (!client) client = &HTTPClientMain::Instance();
    // The answer may come after a scene change has removed this object, so the callback holds a
    // Ref and tests it before use.
    client->GETFullUrl(url, [self = engine::Ref<VumExecute>(this)](const HTTPResponseCallback& answer) {
        if (self) self->OnGeoAnswer(answer.data.ok, answer.data.error, answer.text());
    });
}

void VumExecute::ReportActivation() {
    engine::SocialService* social = engine().service<engine::SocialService>();
    if (!social) {
        engine::log("VumExecute: no social-network SDK on this platform; the activation is not reported");
        return;
    }
    // An SDK that already runs is told at once; otherwise the report waits for init to call back.
    if (social->isInitialized()) {
        social->activateApp();
        return;
    }
    // The engine's service when the SDK is ready (the one asked may have been replaced meanwhile).
    social->init([&e = engine()] {
        if (engine::SocialService* s = e.service<engine::SocialService>()) s->activateApp();
    });
}

std::string VumExecute::GeoServiceUrl() const {
    // A variable that is set but empty counts as unset.
    if (const char* env = std::getenv("CHOMP_GEO_URL"); env && *env) return env;
    return GeoUrl;
}

void VumExecute::OnGeoAnswer(bool ok, const std::string& error, const std::string& body) {
    if (!ok) {
        engine::log("VumExecute: the geolocation lookup failed: ", error);
        return;
    }
    std::string why;
    // The code is already checked and in lower case here, so it is stored as it stands.
    std::optional<std::string> code = CountryCodeFromAnswer(body, &why);
    if (!code) {
        engine::log("VumExecute: the geolocation lookup failed: ", why);
        return;
    }
    GameModels::SetCountryCode(*code);
    engine::log("VumExecute: country ", *code);
}

std::optional<std::string> VumExecute::CountryCodeFromAnswer(const std::string& body, std::string* error) {
    // Every refusal goes through here, so a caller that passes a null error simply gets no reason.
    auto fail = [&](std::string reason) -> std::optional<std::string> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    GeoIP answer;
    try {
        // Unreadable JSON is reported by an exception; it is turned into an ordinary refusal so
        // that it does not escape into the HTTP callback.
        answer = JsonUtils::ParserDataFromJsonString<GeoIP>(body);
    } catch (const std::exception& e) {
        return fail(std::string("the answer cannot be read: ") + e.what());
    }
    // The code becomes a sprite path: only two letters may pass.
    if (!isTwoLetters(answer.countryCode))
        return fail("the answer's countryCode is not a two-letter code (" +
                    std::to_string(answer.countryCode.size()) + " characters)");
    return lower(answer.countryCode);
}

void VumExecute::loadLists() {
    Lists& l = lists();
    // Called by onCreate and by both list getters; after the first load it returns at once.
    if (l.loaded) return;
    engine::Engine& e = engine::Engine::current();
    l.flags.clear();
    for (const engine::SpritePtr& flag : engine::SpriteLibrary::of(e).loadFolder("Flags"))
        l.flags.push_back(flag->name);
    l.names.clear();
    if (std::optional<std::string> text = e.resources().loadText("names")) {
        // A blank line (the file's last one, say) is no one's name.
        for (std::string& line : TextAssetToList(*text))
            if (!line.empty()) l.names.push_back(std::move(line));
    } else {
        engine::logError("VumExecute: the name list 'names' (names.txt) is missing");
    }
    // Set even when the names are missing, so the file is not looked for again and the error is
    // logged once, until Reset.
    l.loaded = true;
}

std::vector<engine::SpritePtr> VumExecute::FlagList() {
    loadLists();
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::of(engine::Engine::current());
    std::vector<engine::SpritePtr> flags;
    // Sprites are fetched afresh from the current engine's library on each call, since only their
    // paths are kept.
    for (const std::string& path : lists().flags) flags.push_back(sprites.get(path));
    return flags;
}

const std::vector<std::string>& VumExecute::NameList() {
    loadLists();
    return lists().names;
}

std::vector<std::string> VumExecute::GetRivalNames(int numberRival) {
    return drawDistinct(NameList(), numberRival);
}

std::vector<engine::SpritePtr> VumExecute::GetRivalFlags(int numberRival) {
    // The neutral globe stands for "no country known": a rival always shows a country's flag.
    std::vector<engine::SpritePtr> countries = FlagList();
    // Removed before the draw rather than after it, so the globe cannot use up one of the
    // requested places.
    std::erase_if(countries, [](const engine::SpritePtr& f) { return flagName(f) == "default"; });
    return drawDistinct(countries, numberRival);
}

engine::SpritePtr VumExecute::GetFlagByCountryCode(const std::string& code) {
    if (code.empty()) return engine::SpriteLibrary::of(engine::Engine::current()).get("Flags/default");
    const std::string wanted = lower(code);
    // Only the wanted code is put in lower case, so flag files must have lower-case names to
    // match: "FR" finds "Flags/fr". Unlike GetMyFlag, an unknown code gives null, not the globe.
    for (const engine::SpritePtr& flag : FlagList())
        if (flag && flagName(flag) == wanted) return flag;
    return nullptr;
}

engine::SpritePtr VumExecute::GetMyFlag() {
    engine::SpriteLibrary& sprites = engine::SpriteLibrary::of(engine::Engine::current());
    const std::string code = GameModels::GetGameData().CountryCode.value_or("");
    // The stored code becomes part of a path, so it is checked again here; a two-letter code
    // without a sprite also ends at the default flag.
    if (isTwoLetters(code))
        if (engine::SpritePtr flag = sprites.find("Flags/" + lower(code))) return flag;
    return sprites.get("Flags/default");
}

std::vector<std::string> VumExecute::TextAssetToList(const std::string& text) {
    // Starts with one empty line, so back() is valid from the first character. "a\r\nb\n" gives
    // "a", "b" and "", and an empty text gives a single empty line.
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\r') continue;
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

void VumExecute::Reset() {
    lists() = Lists{};
    IsInit = false;
    IsOpenGame = false;
    IsGeoAsked = false;
}

}  // namespace VumGame
