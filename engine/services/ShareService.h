#pragma once
// The phone's share sheet and URL opener. On the desktop sharing copies the text to the clipboard
// and the address opens in the platform's browser; tests install a recording one. Installed on the
// engine with setService<ShareService>.
#include <string>

namespace engine {

class ShareService {
public:
    virtual ~ShareService() = default;
    // Hands a subject, a text and an address (may be empty) to the share sheet. False when it failed.
    virtual bool share(const std::string& subject, const std::string& text, const std::string& url) = 0;
    // Opens the address with the platform's URL opener. False when it failed.
    virtual bool openUrl(const std::string& url) = 0;
};

}  // namespace engine
