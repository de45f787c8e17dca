/*
 * Counts the activations of this installation in one JSON record in the store. init must have
 * delivered its callback before activateApp has any effect, since the flag is set there and not in
 * the call itself. Each activation reads the record, raises the count and writes it back; nothing
 * of it is kept in memory between calls.
 */
#include "engine/services/DesktopSocialService.h"

#include <chrono>
#include <random>
#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/services/FrameService.h"
#include "engine/store/KeyValueStore.h"

namespace engine {
namespace {

std::string newInstallId() {
    std::random_device device;
    static const char* hex = "0123456789abcdef";
    std::string id;
    for (int i = 0; i < 32; ++i) id += hex[device() % 16];
    return id;
}

int64_t nowSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace

DesktopSocialService::DesktopSocialService(Engine& engine) : engine_(engine) {
    FrameService::prepare(engine_);
}

// May be called again: the log line comes once, but each call's done runs. If the service is gone
// by then, done is dropped too.
void DesktopSocialService::init(std::function<void()> done) {
    std::weak_ptr<bool> alive = alive_;
    FrameService::later(engine_, [this, alive, done = std::move(done)] {
        if (!alive.lock()) return;
        if (!initialized_) log("social: SDK initialised (desktop: activations are kept in the store)");
        initialized_ = true;
        if (done) done();
    });
}

DesktopSocialService::Record DesktopSocialService::storedRecord() {
    Record r;
    const std::string text = Prefs::getString(kRecordKey);
    if (text.empty()) return r;
    try {
        const Json j = Json::parse(text);
        // Filled apart from r, so a record that fails halfway leaves r empty instead of half read.
        Record read;
        read.installId = j.at("install_id").get<std::string>();
        read.count = j.at("count").get<int>();
        read.first = j.at("first").get<int64_t>();
        read.last = j.at("last").get<int64_t>();
        if (read.installId.empty() || read.count < 0)
            throw std::runtime_error("no install id or a negative count");
        r = read;
    } catch (const std::exception& e) {
        logError("social: the activation record (", kRecordKey,
                 ") cannot be read and starts anew: ", e.what());
    }
    return r;
}

void DesktopSocialService::activateApp() {
    if (!initialized_) {
        logError("social: an app activation before the SDK is initialised is dropped");
        return;
    }
    Record r = storedRecord();
    const int64_t now = nowSeconds();
    // An empty id stands for no usable record. The first activation then stores count 1 with first
    // equal to last; the next stores count 2, moves last and keeps first and the id.
    if (r.installId.empty()) {
        r = Record{newInstallId(), 0, now, now};
    }
    ++r.count;
    r.last = now;
    const Json j = {{"install_id", r.installId}, {"count", r.count}, {"first", r.first}, {"last", r.last}};
    Prefs::setString(kRecordKey, j.dump());
    log("social: app activation ", r.count, " of this installation");
}

}  // namespace engine
