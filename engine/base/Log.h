#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace eng {

// Android log priorities; on the desktop lines go to standard error as
// "D/tag: text".
enum class LogPriority : int { Verbose = 2, Debug = 3, Info = 4, Warn = 5, Error = 6, Fatal = 7 };

char logPriorityLetter(LogPriority priority);

void logWrite(LogPriority priority, const char* tag, const std::string& text);
void logPrint(LogPriority priority, const char* tag, const char* format, ...)
    __attribute__((format(printf, 3, 4)));

// A fault in the game's wiring rather than in its data: a notification or
// callback with a payload of the wrong type, a callback without its target.
// It goes out as an Error line beginning with kFaultPrefix; the scene tests
// fail on such lines they did not expect.
inline constexpr const char* kFaultPrefix = "fault: ";
void logFault(const char* tag, const char* format, ...) __attribute__((format(printf, 2, 3)));

using LogSink = std::function<void(LogPriority, const std::string& tag, const std::string& text)>;
// Replaces the destination of every line; an empty sink restores standard error.
void setLogSink(LogSink sink);

// Records every log line while it lives (tests read them); lines still reach
// the previous sink.
class LogCapture {
public:
    struct Line {
        LogPriority priority;
        std::string tag;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> lines() const;
    bool contains(const std::string& fragment) const;
    size_t count(const std::string& fragment) const;
    void clear();

private:
    friend struct LogCaptureAccess;
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    LogCapture* m_previous;
};

}  // namespace eng
