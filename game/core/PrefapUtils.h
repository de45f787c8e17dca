#pragma once
// Makes objects from templates stored in the content under a path ("Level_12", "UI/PanelMeat").
// The new object is named after the last part of the path. Malformed content throws ContentError.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Tavrik {

class PrefapUtils {
public:
    // None when there is no template at path. parent none = the scene root.
    static engine::GameObject* LoadTemplate(const std::string& path, bool setActive,
                                            engine::Transform* parent);
    // As above, then the local scale is set to scale on all three axes and the world position to position.
    static engine::GameObject* LoadTemplate(const std::string& path, bool setActive,
                                            engine::Transform* parent, float scale, glm::vec3 position);
    // The component T of the new object. A missing template (a fault of the build) gives none and an
    // error line naming the path.
    template <class T>
    static T* LoadTemplate(const std::string& path, bool setActive, engine::Transform* parent) {
        engine::GameObject* made = LoadTemplate(path, setActive, parent);
        if (!made) {
            reportMissing(path);
            return nullptr;
        }
        return made->getComponent<T>();
    }

    // The text after the last "/", empty parts skipped: "Levels/Level_3/" -> "Level_3".
    static std::string LastPathPart(const std::string& path);

private:
    static void reportMissing(const std::string& path);
};

}  // namespace Tavrik
