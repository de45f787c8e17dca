/*
 * Turns PNG files and in-memory images into sprites on atlas pages, cached by name. get() tries
 * the cache, then find(), then a placeholder; find() loads a file and hands it to pack(), which
 * premultiplies, reserves space, copies the pixels and stores the sprite. Sprites hold raw page
 * pointers, which stay valid as pages_ grows because each page is its own allocation and none is
 * removed.
 */
#include "engine/assets/SpriteLibrary.h"

#include <algorithm>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace engine {

namespace fs = std::filesystem;

SpriteLibrary::SpriteLibrary(std::string contentDir) : root_(std::move(contentDir)) {}

SpriteLibrary& SpriteLibrary::of(Engine& engine) {
    if (auto* lib = engine.service<SpriteLibrary>()) return *lib;
    auto lib = std::make_shared<SpriteLibrary>(engine.resources().root());
    // Taken before the move, which leaves lib empty.
    SpriteLibrary& ref = *lib;
    engine.setService<SpriteLibrary>(std::move(lib));
    return ref;
}

SpriteLibrary& SpriteLibrary::current() {
    return of(Engine::current());
}

std::string SpriteLibrary::fileFor(const std::string& path) const {
    // A path that is empty, starts with '/' or contains ".." gives no file, the same answer as a
    // missing picture.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
    std::error_code ec;
    fs::path file = fs::path(root_) / (path + ".png");
    if (fs::is_regular_file(file, ec)) return file.string();
    return {};
}

bool SpriteLibrary::exists(const std::string& path) const {
    return sprites_.count(path) ? !sprites_.at(path)->placeholder : !fileFor(path).empty();
}

SpritePtr SpriteLibrary::find(const std::string& path) {
    auto it = sprites_.find(path);
    // A cached placeholder still counts as missing here, so find() returns null even after get()
    // has handed out the checker.
    if (it != sprites_.end()) return it->second->placeholder ? nullptr : it->second;
    std::string file = fileFor(path);
    if (file.empty()) return nullptr;
    auto pixels = Image::loadPng(file);
    if (!pixels) {
        logError("sprite '", path, "': ", file, " is not a readable PNG");
        return nullptr;
    }
    return pack(path, *pixels, false);
}

SpritePtr SpriteLibrary::get(const std::string& path) {
    if (auto it = sprites_.find(path); it != sprites_.end()) return it->second;
    if (auto s = find(path)) return s;
    logError("sprite not found: '", path, "' (looked for ", (fs::path(root_) / (path + ".png")).string(),
             ")");
    // Packing the checker caches it under this path, so later calls return it without another
    // search or error line.
    return placeholder(path);
}

std::vector<SpritePtr> SpriteLibrary::loadFolder(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    fs::path dir = fs::path(root_) / folder;
    if (folder.find("..") == std::string::npos)
        for (auto& entry : fs::directory_iterator(dir, ec))
            if (entry.is_regular_file() && entry.path().extension() == ".png")
                names.push_back(folder + "/" + entry.path().stem().string());
    // Directory order is unspecified; sorting makes the result, and the packing order, repeatable.
    std::sort(names.begin(), names.end());
    std::vector<SpritePtr> out;
    for (auto& n : names)
        if (auto s = find(n)) out.push_back(s);
    return out;
}

SpritePtr SpriteLibrary::add(const std::string& name, const Image& pixels) {
    return pack(name, pixels, false);
}

SpritePtr SpriteLibrary::pack(const std::string& name, const Image& image, bool isPlaceholder) {
    // The UI blends premultiplied colour: filtering then never darkens the edges of a cut-out.
    std::vector<uint8_t> pixels(image.data());
    for (size_t i = 0; i < pixels.size(); i += 4) {
        unsigned a = pixels[i + 3];
        // Adding 127 rounds to nearest: 200 at alpha 128 gives 25727 / 255 = 100. Alpha itself is
        // left as it is.
        for (int k = 0; k < 3; ++k) pixels[i + k] = static_cast<uint8_t>((pixels[i + k] * a + 127) / 255);
    }
    auto sprite = std::make_shared<Sprite>();
    sprite->name = name;
    sprite->size = {image.width(), image.height()};
    sprite->placeholder = isPlaceholder;
    const int w = image.width(), h = image.height();
    // With the 2-pixel gutter, 1022 is the largest side that fits a shared page.
    if (w + 2 > kPageSize || h + 2 > kPageSize) {
        // Too big to share: a page of its own, with its gutter.
        pages_.push_back(std::make_unique<AtlasPage>(w + 2, h + 2, 4, 2));
        AtlasPage& page = *pages_.back();
        // The page was made exactly this size, so the insert succeeds and can be dereferenced.
        glm::ivec2 at = *page.insert(w, h);
        page.write(at.x, at.y, w, h, pixels.data(), w * 4);
        sprite->page = &page;
        sprite->position = at;
    } else {
        std::optional<glm::ivec2> at;
        AtlasPage* page = nullptr;
        // The width test comes first because a successful insert() reserves space at once.
        for (auto& p : pages_)
            if (p->width() == kPageSize && (at = p->insert(w, h))) {
                page = p.get();
                break;
            }
        if (!page) {
            pages_.push_back(std::make_unique<AtlasPage>(kPageSize, kPageSize, 4, 2));
            page = pages_.back().get();
            at = page->insert(w, h);
        }
        page->write(at->x, at->y, w, h, pixels.data(), w * 4);
        sprite->page = page;
        sprite->position = *at;
    }
    // Replacing a name leaves the old sprite and its pixels in place for whoever still holds it.
    sprites_[name] = sprite;
    return sprite;
}

SpritePtr SpriteLibrary::placeholder(const std::string& name) {
    // A loud checker, so a missing picture is seen at once on screen.
    Image b(16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            b.setPixel(x, y,
                       ((x / 4 + y / 4) % 2) ? glm::u8vec4(255, 0, 255, 255) : glm::u8vec4(0, 0, 0, 255));
    return pack(name, b, true);
}

}  // namespace engine
