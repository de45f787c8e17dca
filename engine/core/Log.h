#pragma once
// The engine's one logging facade: a log line and an error line. Lines go to stderr and, once a
// file is set, to that file as well. Tests can attach a sink to read what was logged.
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Error };

class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view line);
    static void error(std::string_view line);

    // Appends every line to this file too (the data directory's log). Empty path closes it.
    static void setFile(const std::string& path);
    // Silences stderr (the file and sinks still receive lines); used by noisy tests and benchmarks.
    static void setQuiet(bool quiet);
    // Returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

namespace detail {
template <class... Args>
std::string concat(Args&&... args) {
    std::ostringstream out;
    (out << ... << std::forward<Args>(args));
    return out.str();
}
}  // namespace detail

template <class... Args>
void log(Args&&... args) {
    Log::info(detail::concat(std::forward<Args>(args)...));
}

template <class... Args>
void logError(Args&&... args) {
    Log::error(detail::concat(std::forward<Args>(args)...));
}

// Collects the lines logged while it lives; for tests that check an error was reported.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::string& errors() const { return errors_; }
    const std::string& infos() const { return infos_; }
    bool hasError(std::string_view fragment) const { return errors_.find(fragment) != std::string::npos; }
    int errorCount() const { return errorCount_; }

private:
    int id_;
    std::string errors_;
    std::string infos_;
    int errorCount_ = 0;
};

}  // namespace engine
