#pragma once
// Sprites by resource path: "Flags/default" is content/Flags/default.png. Each picture is read once
// (stb_image), premultiplied and packed into 1024 x 1024 RGBA atlas pages; a larger one gets a page
// of its own. A missing picture gives a magenta-and-black checker and one error line naming it.
//
//   auto flag = SpriteLibrary::of(engine).get("Flags/vn");
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/Sprite.h"
#include "engine/platform/Image.h"

namespace engine {

class Engine;

class SpriteLibrary {
public:
    explicit SpriteLibrary(std::string contentDir);

    // The running engine's library (made on first use, kept as an engine service).
    static SpriteLibrary& of(Engine& engine);
    static SpriteLibrary& current();

    // Loads on first use; never null (a placeholder stands in for a missing file).
    SpritePtr get(const std::string& path);
    // Null, and no error line, when there is no such picture.
    SpritePtr find(const std::string& path);
    bool exists(const std::string& path) const;
    // Every picture directly inside a content folder ("Flags"), sorted by name; names are the
    // file names without extension ("Flags/vn").
    std::vector<SpritePtr> loadFolder(const std::string& folder);
    // A sprite made from pixels in memory (straight alpha); replaces one of the same name.
    SpritePtr add(const std::string& name, const Image& pixels);

    const std::vector<std::unique_ptr<AtlasPage>>& pages() const { return pages_; }
    size_t spriteCount() const { return sprites_.size(); }

    static constexpr int kPageSize = 1024;

private:
    std::string fileFor(const std::string& path) const;
    SpritePtr pack(const std::string& name, const Image& pixels, bool placeholder);
    SpritePtr placeholder(const std::string& name);

    std::string root_;
    std::map<std::string, SpritePtr> sprites_;
    std::vector<std::unique_ptr<AtlasPage>> pages_;
};

}  // namespace engine
