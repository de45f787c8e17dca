// What the desktop's worker threads and the browser's fetches share: reading an address, and handing
// finished requests to their callbacks.
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

namespace engine::net {

bool HttpService::splitUrl(const std::string& url, std::string& base, std::string& path) {
    const size_t scheme = url.find("://");
    if (scheme == std::string::npos) return false;
    const std::string name = url.substr(0, scheme);
    if (name != "http" && name != "https") return false;
    const size_t hostStart = scheme + 3;
    const size_t pathStart = url.find_first_of("/?#", hostStart);
    base = url.substr(0, pathStart);
    // A host, not only a port or credentials.
    if (base.size() <= hostStart || base[hostStart] == ':' || base[hostStart] == '@') return false;
    path = pathStart == std::string::npos ? "/" : url.substr(pathStart);
    if (const size_t hash = path.find('#'); hash != std::string::npos) path.erase(hash);
    if (path.empty() || path[0] != '/') path.insert(0, "/");
    return true;
}

void HttpService::callBack(std::vector<Done>& done) {
    for (Done& d : done) {
        auto it = _callbacks.find(d.id);
        if (it == _callbacks.end()) continue;
        Callback callback = std::move(it->second);
        _callbacks.erase(it);
        if (!callback) continue;
        try {
            callback(d.response);
        } catch (const std::exception& e) {
            logError("http: a request's callback failed: ", e.what());
        }
    }
}

}  // namespace engine::net
