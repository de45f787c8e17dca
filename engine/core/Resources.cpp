/*
 * Turns resource paths into files on disk and reads them as raw text or parsed templates. Both
 * loaders go through resolve for the file name and readFile for the bytes. Parsed templates are
 * kept under their resource path, while text is read from disk on every call.
 */
#include "engine/core/Resources.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Template.h"

namespace engine {

namespace fs = std::filesystem;

std::optional<std::string> readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

Resources::Resources(std::string contentDir) : root_(std::move(contentDir)) {}

std::string Resources::generatedRoot() {
#ifdef CHOMP_GENERATED_CONTENT_DIR
    return CHOMP_GENERATED_CONTENT_DIR;
#else
    return {};
#endif
}

std::string Resources::resolve(const std::string& path, const std::string& extension) const {
    // Resource paths never climb out of the content folder.
    if (path.empty() || path.find("..") != std::string::npos || path[0] == '/') return {};
    for (const std::string& root : {root_, generatedRoot()}) {
        // An empty root would leave the path relative to the working directory, so it is skipped.
        if (root.empty()) continue;
        fs::path base = fs::path(root) / path;
        std::error_code ec;
        fs::path withExt = base;
        // Appends to the name and replaces nothing: "Level_1.5" with ".json" becomes
        // "Level_1.5.json".
        withExt += extension;
        if (!extension.empty() && fs::is_regular_file(withExt, ec)) return withExt.string();
        if (fs::is_regular_file(base, ec)) return base.string();
    }
    return {};
}

std::optional<std::string> Resources::loadText(const std::string& path) const {
    for (const char* ext : {".txt", ".json", ""}) {
        std::string file = resolve(path, ext);
        if (!file.empty()) return readFile(file);
    }
    return std::nullopt;
}

std::shared_ptr<const Template> Resources::loadTemplate(const std::string& path) {
    auto it = templates_.find(path);
    if (it != templates_.end()) return it->second;
    std::string file = resolve(path, ".json");
    if (file.empty()) return nullptr;
    auto text = readFile(file);
    if (!text) return nullptr;
    // A parse that throws leaves the cache untouched, as does a missing file above, so the next
    // call looks on disk again.
    auto t = Template::parse(path + ".json", *text);
    templates_[path] = t;
    return t;
}

}  // namespace engine
