#pragma once
// Content loaded by resource path ("Level_12", "Flags/default"), relative to the content folder.
// Templates are parsed once and cached.
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class Template;

class Resources {
public:
    explicit Resources(std::string contentDir);

    const std::string& root() const { return root_; }
    // Where the build puts the content it makes (synthesised sounds); searched after the root.
    static std::string generatedRoot();
    // The file for path with one of the extensions (".json", ".png"...), or empty when there is none.
    std::string resolve(const std::string& path, const std::string& extension) const;
    bool exists(const std::string& path, const std::string& extension) const {
        return !resolve(path, extension).empty();
    }

    // Text of "path.txt" (or "path.json", or the exact file); nothing when missing.
    std::optional<std::string> loadText(const std::string& path) const;
    // The template "path.json"; null when missing, ContentError when malformed.
    std::shared_ptr<const Template> loadTemplate(const std::string& path);
    void clearCache() { templates_.clear(); }

private:
    std::string root_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
};

// Reads a whole file; nothing when it cannot be read.
std::optional<std::string> readFile(const std::string& path);

}  // namespace engine
