#pragma once
// A share service for tests: keeps every request, in order.
#include <string>
#include <vector>

#include "engine/services/ShareService.h"

namespace engine {

class RecordingShareService : public ShareService {
public:
    struct Shared {
        std::string subject, text, url;
    };
    std::vector<Shared> shared;
    std::vector<std::string> opened;
    bool fail = false;  // every request reports failure

    bool share(const std::string& subject, const std::string& text, const std::string& url) override {
        shared.push_back({subject, text, url});
        return !fail;
    }
    bool openUrl(const std::string& url) override {
        opened.push_back(url);
        return !fail;
    }
};

}  // namespace engine
