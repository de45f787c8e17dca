/*
 * Sends each log line to up to three places: stderr, an optional file and the registered sinks.
 * All calls meet in write, which reads one shared LogState; quiet holds back info lines on stderr
 * but not errors, and has no effect on the file or sinks. LogCapture is a sink tied to an object's
 * lifetime.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <memory>

namespace engine {
namespace {

struct LogState {
    std::unique_ptr<std::ofstream> file;
    std::map<int, Log::Sink> sinks;
    int nextSink = 1;
    bool quiet = false;
};

// Built on first use, so logging also works from code that runs during static initialisation.
LogState& state() {
    static LogState s;
    return s;
}

std::string timestamp() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M:%S", &tm);
    return buf;
}

void write(LogLevel level, std::string_view line) {
    auto& s = state();
    const char* prefix = level == LogLevel::Error ? "error: " : "";
    if (!s.quiet || level == LogLevel::Error) {
        // The view need not end in a null character, hence the explicit length.
        std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(line.size()), line.data());
    }
    if (s.file && *s.file) {
        *s.file << timestamp() << ' ' << prefix << line << '\n';
        // Flushed per line so that the lines before a crash are in the file.
        s.file->flush();
    }
    // Copy: a sink may remove itself.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(level, line);
}

}  // namespace

void Log::info(std::string_view line) {
    write(LogLevel::Info, line);
}
void Log::error(std::string_view line) {
    write(LogLevel::Error, line);
}

void Log::setFile(const std::string& path) {
    auto& s = state();
    s.file.reset();
    if (path.empty()) return;
    s.file = std::make_unique<std::ofstream>(path, std::ios::app);
    if (!*s.file) {
        s.file.reset();
        std::fprintf(stderr, "error: cannot open log file %s\n", path.c_str());
    }
}

void Log::setQuiet(bool quiet) {
    state().quiet = quiet;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextSink++;
    s.sinks[id] = std::move(sink);
    return id;
}

void Log::removeSink(int id) {
    state().sinks.erase(id);
}

LogCapture::LogCapture() {
    // The sink holds this, so the capture must stay at one address and unregister before it goes.
    id_ = Log::addSink([this](LogLevel level, std::string_view line) {
        auto& target = level == LogLevel::Error ? errors_ : infos_;
        target.append(line);
        target.push_back('\n');
        if (level == LogLevel::Error) ++errorCount_;
    });
}

LogCapture::~LogCapture() {
    Log::removeSink(id_);
}

}  // namespace engine
