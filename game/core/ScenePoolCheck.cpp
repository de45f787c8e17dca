/*
 * Walks a scene's json and checks its SpawnPool components before anything is built from them. An
 * explicit stack holds the objects still to visit, each with its path so far, and that path
 * becomes the place named in the error. The first bad value throws and ends the walk.
 */
#include "core/ScenePoolCheck.h"

#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/ContentError.h"
#include "engine/core/Engine.h"
#include "engine/core/Template.h"

void ScenePoolCheck::Check(const std::string& sceneName) {
    engine::Resources& resources = engine::Engine::current().resources();
    const std::string path = "Scenes/" + sceneName;
    auto scene = resources.loadTemplate(path);
    if (!scene) return;  // built in code
    const std::string file = path + ".json";
    // The member key of node when it is a list, else an empty list.
    static const engine::Json kNone = engine::Json::array();
    // Returns a reference into the document, not a copy, because the walk stores pointers to the
    // children it finds. The shared empty list is static for the same reason: it must outlive the
    // call.
    auto list = [](const engine::Json& node, const char* key) -> const engine::Json& {
        if (!node.is_object()) return kNone;
        auto it = node.find(key);
        return it != node.end() && it->is_array() ? *it : kNone;
    };
    std::vector<std::pair<const engine::Json*, std::string>> todo{{&scene->json(), ""}};
    while (!todo.empty()) {
        // Copied out, since pop_back destroys the entry and the pushes below may move the rest.
        auto [node, place] = todo.back();
        todo.pop_back();
        const engine::Json& components = list(*node, "components");
        for (size_t c = 0; c < components.size(); ++c) {
            const engine::Json& pool = components[c];
            if (!pool.is_object() || pool.find("type") == pool.end() || pool["type"] != "SpawnPool") continue;
            const engine::Json& items = list(pool, "Items");
            for (size_t i = 0; i < items.size(); ++i) {
                const engine::Json& item = items[i];
                if (!item.is_object()) continue;  // the field reader names that one
                const std::string at =
                    place + "/components/" + std::to_string(c) + "/Items/" + std::to_string(i);
                if (auto n = item.find("Preload"); n != item.end() && n->is_number()) {
                    // Compared as a double, so a huge number is caught before any narrowing to
                    // int; 1000 passes, 1001 and -1 throw.
                    const double preload = n->get<double>();
                    if (!std::isfinite(preload) || preload < 0 || preload > MaxPreload)
                        throw engine::ContentError(
                            file, at + "/Preload",
                            "Preload is " + n->dump() + ", outside 0 to " + std::to_string(MaxPreload));
                }
                auto t = item.find("Template");
                if (t == item.end() || !t->is_string()) continue;
                const std::string name = t->get<std::string>();
                if (!resources.loadTemplate(name))  // a malformed one throws with its own file and place
                    throw engine::ContentError(file, at + "/Template", "there is no template '" + name + "'");
            }
        }
        const engine::Json& children = list(*node, "children");
        // The stack is last in, first out, so the last child is visited first.
        for (size_t i = 0; i < children.size(); ++i)
            todo.emplace_back(&children[i], place + "/children/" + std::to_string(i));
    }
}
