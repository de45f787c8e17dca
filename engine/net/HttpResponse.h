#pragma once
// What came back for one HttpRequest; delivered on the main thread.
#include <cstddef>
#include <string>

namespace engine::net {

struct HttpResponse {
    // A whole answer with a 2xx status.
    bool ok = false;
    // The HTTP status, 0 when no answer came.
    int status = 0;
    std::string body;
    // Why it failed (no connection, time-out, too long, bad status), empty when ok.
    std::string error;
    // Bytes read from the connection, status line and headers included.
    size_t received = 0;
};

}  // namespace engine::net
