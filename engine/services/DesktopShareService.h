#pragma once
// Sharing on the desktop: the text (and the address, when there is one) goes to the clipboard, and
// addresses open with the system's URL opener (SDL). Needs SDL's video to be initialised.
#include "engine/services/ShareService.h"

namespace engine {

class DesktopShareService : public ShareService {
public:
    bool share(const std::string& subject, const std::string& text, const std::string& url) override;
    bool openUrl(const std::string& url) override;
};

}  // namespace engine
