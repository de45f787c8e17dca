/*
 * Builds scene objects from templates found by path. The basic form instantiates, names and
 * activates or deactivates the object inside one construction scope; the other forms build on it,
 * adding scale and position or a component lookup.
 */
#include "core/PrefapUtils.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Template.h"

namespace Tavrik {

// For "Levels/Level_3/", end is 13 and the slash before it is at 6, so start is 7 and 7 characters
// are taken: "Level_3". An empty path or one of slashes only gives an empty string.
std::string PrefapUtils::LastPathPart(const std::string& path) {
    size_t end = path.find_last_not_of('/');
    if (end == std::string::npos) return {};
    size_t start = path.rfind('/', end);
    start = (start == std::string::npos) ? 0 : start + 1;
    return path.substr(start, end + 1 - start);
}

engine::GameObject* PrefapUtils::LoadTemplate(const std::string& path, bool setActive,
                                              engine::Transform* parent) {
    engine::Engine& e = engine::Engine::current();
    auto tmpl = e.resources().loadTemplate(path);
    if (!tmpl) return nullptr;
    engine::GameObject* made = nullptr;
    {
        // Named before its created hooks run, so they see the name it keeps.
        engine::Scene::ConstructionScope naming(e.scene());
        made = &tmpl->instantiate(e.scene(), parent, setActive);
        made->setName(LastPathPart(path));
        // The template's own "active" gives way to what the caller asked for.
        made->setActive(setActive);
    }
    return made;
}

engine::GameObject* PrefapUtils::LoadTemplate(const std::string& path, bool setActive,
                                              engine::Transform* parent, float scale, glm::vec3 position) {
    engine::GameObject* made = LoadTemplate(path, setActive, parent);
    if (!made) return nullptr;
    // Applied after the naming scope has closed, so created hooks that ran at its end saw the
    // template's own scale and position. The scale replaces the template's rather than multiplying
    // it.
    made->transform().setLocalScale(glm::vec3(scale));
    made->transform().setPosition(position);
    return made;
}

void PrefapUtils::reportMissing(const std::string& path) {
    engine::logError("no template '", path, "'");
}

}  // namespace Tavrik
