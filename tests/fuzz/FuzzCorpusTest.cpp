// Replays the fuzz targets' committed corpora (seeds and the cases fuzzing found) through the same
// bodies libFuzzer runs, so the normal and sanitizer suites keep every case without clang.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Resources.h"
#include "tools/fuzz/NavReading.h"
#include "tools/fuzz/SaveReading.h"
#include "tools/fuzz/TemplateLoading.h"

namespace {

namespace fs = std::filesystem;

std::vector<fs::path> corpus(const char* target) {
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(fs::path(CHOMP_SOURCE_DIR) / "tools/fuzz/corpus" / target))
        if (e.is_regular_file()) files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

template <class Body>
void replay(const char* target, Body body) {
    const auto files = corpus(target);
    ASSERT_FALSE(files.empty()) << target;
    for (const fs::path& f : files) {
        SCOPED_TRACE(f.string());
        auto text = engine::readFile(f.string());
        ASSERT_TRUE(text);
        body(reinterpret_cast<const uint8_t*>(text->data()), text->size());
    }
}

TEST(FuzzCorpusTest, EverySavedCaseReadsIntoASoundDocument) {
    replay("save", fuzz::readSave);
}

TEST(FuzzCorpusTest, EveryTemplateCaseLoadsOrIsRefusedAsBadContent) {
    replay("template", fuzz::loadTemplate);
}

TEST(FuzzCorpusTest, EveryNavigationCaseIsRefusedOrAnswersQueries) {
    replay("nav", fuzz::readNav);
}

}  // namespace
