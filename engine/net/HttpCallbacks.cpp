// The delivery of finished requests to their callbacks, shared by the desktop's worker threads and
// the browser's fetches.
#include "engine/core/Log.h"
#include "engine/net/HttpService.h"

namespace engine::net {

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
