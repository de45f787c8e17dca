/*
 * Places support slots, items and bonus meat on a level that already has its crowd and rival
 * points. The rules come from the defaults with the row's keys laid over them, and the support
 * templates are checked before the level is touched. The crowd points far enough from the start
 * and the rivals are shuffled into one list that the rest shares: its front becomes slots, the
 * first of those also hold an item, and the remainder carries bonus meat. One generator feeds the
 * shuffle, the kinds and the meat, so changing the order of draws changes the level.
 */
#include "Items.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/Random.h"

namespace levelgen {

namespace {

struct Point {
    double x = 0, z = 0;
};

// The values here stand in for keys that the block leaves out. support and mix run in parallel:
// entry k of mix is the weight of entry k of support.
struct ItemRules {
    double slotShare = 0.3;
    int minSlots = 6, maxSlots = 24;
    double itemShare = 0.5;
    double clearStart = 14, clearRival = 8;
    std::array<double, 2> respawn{12, 20};
    std::vector<std::pair<std::string, std::string>> support;  // kind -> template
    std::vector<double> mix;                                   // weight per kind
    std::string bonus;
    int bonusMeat = 0;
    std::vector<std::string> bonusMissions;
};

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error("items: " + what);
}

ItemRules readRules(const Json& defaults, const Json& row) {
    Json b = defaults;
    if (!b.is_object()) fail("the defaults need an \"items\" block");
    // Keys are replaced whole, not merged deeper: a row that gives "mix" drops the default weights
    // entirely, and kinds it does not name fall back to weight 1.
    if (row.is_object())
        for (auto it = row.begin(); it != row.end(); ++it) b[it.key()] = it.value();
    ItemRules r;
    // A wrong type or a missing "support" surfaces as a JSON exception, which is turned into the
    // runtime_error the caller is promised.
    try {
        r.slotShare = b.value("slotShare", r.slotShare);
        r.minSlots = b.value("minSlots", r.minSlots);
        r.maxSlots = b.value("maxSlots", r.maxSlots);
        r.itemShare = b.value("itemShare", r.itemShare);
        r.clearStart = b.value("clearStart", r.clearStart);
        r.clearRival = b.value("clearRival", r.clearRival);
        if (b.contains("respawn"))
            r.respawn = {b["respawn"].at(0).get<double>(), b["respawn"].at(1).get<double>()};
        const Json& kinds = b.at("support");
        const Json mix = b.value("mix", Json::object());
        for (auto it = kinds.begin(); it != kinds.end(); ++it) {
            r.support.emplace_back(it.key(), it.value().get<std::string>());
            r.mix.push_back(mix.value(it.key(), 1.0));
        }
        r.bonus = b.value("bonus", std::string());
        r.bonusMeat = b.value("bonusMeat", 0);
        for (const Json& m : b.value("bonusMissions", Json::array()))
            r.bonusMissions.push_back(m.get<std::string>());
    } catch (const Json::exception& e) {
        fail(std::string("bad items block: ") + e.what());
    }
    if (r.support.empty()) fail("\"support\" names no item templates");
    if (r.minSlots < 1 || r.maxSlots < r.minSlots) fail("minSlots and maxSlots must make a range from 1 up");
    if (r.respawn[0] < 0 || r.respawn[1] < r.respawn[0])
        fail("respawn must be a range [min, max] of seconds");
    return r;
}

// Takes x and z, entries 0 and 2 of the position, and drops the height. A level without the group
// gives an empty list, not an error.
std::vector<Point> positionsOf(const Json& level, const std::string& group) {
    std::vector<Point> out;
    for (const Json& child : level.at("children"))
        if (child.value("name", std::string()) == group)
            for (const Json& p : child.at("children"))
                out.push_back({p.at("position")[0].get<double>(), p.at("position")[2].get<double>()});
    return out;
}

void checkTemplate(const std::filesystem::path& contentDir, const std::string& path) {
    if (!std::filesystem::exists(contentDir / (path + ".json")))
        fail("the table names the item template '" + path + "', but " +
             (contentDir / (path + ".json")).string() + " does not exist");
}

// Without a template the object is a bare named point, which is what a slot is. The height is
// always 0.
Json at(const std::string& name, Point p, const std::string& tmpl = {}) {
    auto r = [](double v) { return std::round(v * 100.0) / 100.0; };
    Json n = Json::object();
    if (!tmpl.empty()) n["template"] = tmpl;
    n["name"] = name;
    n["position"] = Json::array({r(p.x), 0.0, r(p.z)});
    return n;
}

template <class T>
void shuffle(std::vector<T>& list, engine::Random& random) {
    // Walks down from the end, swapping each entry with one at or before it. The integer range
    // leaves out its upper end, so i itself is never drawn.
    for (size_t i = list.size(); i > 1; --i)
        std::swap(list[i - 1], list[static_cast<size_t>(random.range(0, static_cast<int>(i)))]);
}

// Weighted draw: with weights 1 and 3 the total is 4, a draw of 0.5 gives x = 2, then 1, then -2,
// so kind 1 is taken. Negative weights count as 0, and if nothing has weight the first kind is
// used without a draw.
size_t pickKind(const ItemRules& r, engine::Random& random) {
    double total = 0;
    for (double w : r.mix) total += std::max(0.0, w);
    if (total <= 0) return 0;
    double x = static_cast<double>(random.value()) * total;
    for (size_t k = 0; k < r.mix.size(); ++k) {
        x -= std::max(0.0, r.mix[k]);
        if (x < 0) return k;
    }
    // Reached when rounding leaves x at or just above zero after the last weight.
    return r.mix.size() - 1;
}

}  // namespace

void addItems(Json& level, const Json& defaults, const Json& rowItems, const std::string& mission,
              uint64_t seed, const std::filesystem::path& contentDir) {
    const ItemRules r = readRules(defaults, rowItems);
    // Checks each kind, even those this level may not draw, so a bad table fails on any level.
    for (const auto& [kind, path] : r.support) checkTemplate(contentDir, path);
    engine::Random random(seed * 7919u + 17u);

    // Open ground the crowd stands on, away from where the monsters start.
    const std::vector<Point> rivals = positionsOf(level, "RivalPosition");
    std::vector<Point> free;
    for (const Point& p : positionsOf(level, "EnemySpawn")) {
        // The player starts at the origin, so the distance from there is the distance from the
        // start. A point exactly clearStart away is kept.
        if (std::hypot(p.x, p.z) < r.clearStart) continue;
        const bool nearRival = std::any_of(rivals.begin(), rivals.end(), [&](const Point& q) {
            return std::hypot(p.x - q.x, p.z - q.z) < r.clearRival;
        });
        if (!nearRival) free.push_back(p);
    }
    shuffle(free, random);

    const int wanted = static_cast<int>(std::lround(static_cast<double>(free.size()) * r.slotShare));
    // By the default rules 40 free points give 12 slots; 10 points would give 3, are raised to 6,
    // and 4 points give only 4, as a slot needs a point of its own.
    const int slots = std::min(static_cast<int>(free.size()), std::clamp(wanted, r.minSlots, r.maxSlots));
    // At least one item as soon as there is a slot: 12 slots give 6 items, 1 slot gives 1, none
    // gives none.
    const int items =
        std::clamp(static_cast<int>(std::lround(slots * r.itemShare)), slots > 0 ? 1 : 0, slots);

    Json slotGroup = {{"name", "ItemSlots"}, {"children", Json::array()}};
    for (int i = 0; i < slots; ++i)
        slotGroup["children"].push_back(at("Slot_" + std::to_string(i), free[static_cast<size_t>(i)]));
    Json itemGroup = {{"name", "Items"}, {"children", Json::array()}};
    for (int i = 0; i < items; ++i) {
        // Every kind once before the weighted draw, so a small level still has each boost.
        const size_t kind =
            static_cast<size_t>(i) < r.support.size() ? static_cast<size_t>(i) : pickKind(r, random);
        itemGroup["children"].push_back(
            at("Support_" + std::to_string(i), free[static_cast<size_t>(i)], r.support[kind].second));
    }

    // Bonus meat on the ground left over, a little off the crowd's spawn points.
    const bool bonusLevel =
        std::find(r.bonusMissions.begin(), r.bonusMissions.end(), mission) != r.bonusMissions.end();
    Json meatGroup = {{"name", "BonusMeat"}, {"children", Json::array()}};
    if (bonusLevel && r.bonusMeat > 0) {
        if (r.bonus.empty()) fail("a bonus level needs a \"bonus\" template");
        checkTemplate(contentDir, r.bonus);
        // slots never exceeds the number of free points, so this unsigned subtraction cannot wrap.
        // With nothing left the loop does not run and the remainder by left is never taken.
        const size_t left = free.size() - static_cast<size_t>(slots);
        for (int i = 0; i < r.bonusMeat && left > 0; ++i) {
            // Goes round the leftover points again when there is more meat than ground: 5 pieces
            // on 3 points use 0, 1, 2, 0, 1.
            const Point base = free[static_cast<size_t>(slots) + static_cast<size_t>(i) % left];
            // The angle is drawn before the distance, which keeps the result repeatable. A piece
            // lands 2 to 4 away from its point.
            const double a = random.range(0.0f, 6.2831853f), d = random.range(2.0f, 4.0f);
            meatGroup["children"].push_back(at(
                "Meat_" + std::to_string(i), {base.x + d * std::cos(a), base.z + d * std::sin(a)}, r.bonus));
        }
    }

    level["components"].push_back({{"type", "LevelItemSupport"},
                                   {"Content", "@ItemSlots"},
                                   {"Times", Json::array({r.respawn[0], r.respawn[1]})}});
    level["children"].push_back(std::move(slotGroup));
    level["children"].push_back(std::move(itemGroup));
    // The group is added only when it holds something, so ordinary levels carry no empty
    // BonusMeat.
    if (!meatGroup["children"].empty()) level["children"].push_back(std::move(meatGroup));
}

}  // namespace levelgen
