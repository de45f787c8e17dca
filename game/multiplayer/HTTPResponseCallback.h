#pragma once
// What a finished request hands its callback, whether it succeeded or not.
#include <string>

#include "engine/net/HttpResponse.h"

namespace VumGame {

struct HTTPResponseCallback {
    engine::net::HttpResponse data;
    // The body of the answer as text (empty when none came).
    const std::string& text() const { return data.body; }
};

}  // namespace VumGame
