#pragma once
// Animation clips and animator controllers loaded from content by path, parsed once per engine and
// shared by every animator that names them.
#include <map>
#include <memory>
#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace engine {

class Engine;

class ClipLibrary {
public:
    explicit ClipLibrary(Engine& engine) : engine_(engine) {}
    // The engine's library, made on first use.
    static ClipLibrary& of(Engine& engine);

    // "Anim/Robot/Run" -> content/Anim/Robot/Run.json. Null (and an error line) when missing;
    // ContentError (file, place, reason) when malformed.
    std::shared_ptr<const AnimationClip> clip(const std::string& path);
    // Controllers are compiled once; owner names the asker in error lines.
    std::shared_ptr<const AnimatorController> controller(const std::string& path);
    // Adds a clip made in code under a path (tools, tests).
    void add(const std::string& path, std::shared_ptr<const AnimationClip> clip) {
        clips_[path] = std::move(clip);
    }

private:
    template <class T>
    bool read(const std::string& path, T& out);

    Engine& engine_;
    std::map<std::string, std::shared_ptr<const AnimationClip>> clips_;
    std::map<std::string, std::shared_ptr<const AnimatorController>> controllers_;
};

}  // namespace engine
