/*
 * Formats log lines and sends each to the installed sink, or to standard error when there is none.
 * logPrint() and logFault() build the text and pass it to logWrite(), which first records it in
 * the open captures. One global mutex guards the sink and the head of the capture chain. It stays
 * held while the sink runs, so a sink must not log, replace the sink, or open or close a capture.
 * Each capture guards its own lines with a second mutex, taken after the global one.
 */
#include "engine/base/Log.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>

namespace eng {
namespace {

// Built on first use, so logging works even from the static initialisers of other files.
std::mutex& logMutex() {
    static std::mutex m;
    return m;
}

LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

// Innermost live capture; each one links to the capture it was opened in.
LogCapture*& innermostCapture() {
    static LogCapture* capture = nullptr;
    return capture;
}

}  // namespace

char logPriorityLetter(LogPriority priority) {
    switch (priority) {
        case LogPriority::Verbose: return 'V';
        case LogPriority::Debug: return 'D';
        case LogPriority::Info: return 'I';
        case LogPriority::Warn: return 'W';
        case LogPriority::Error: return 'E';
        case LogPriority::Fatal: return 'F';
    }
    // Reached only by a value cast from outside the enum.
    return '?';
}

// LogCapture names this struct as a friend, which lets logWrite() reach its private lines and
// link.
struct LogCaptureAccess {
    static void record(LogCapture* capture, LogPriority priority, const std::string& tag,
                       const std::string& text) {
        // An inner capture does not hide lines from outer ones: with two open, both get a copy.
        for (; capture; capture = capture->m_previous) {
            std::lock_guard<std::mutex> lock(capture->m_mutex);
            capture->m_lines.push_back({priority, tag, text});
        }
    }
};

void logWrite(LogPriority priority, const char* tag, const std::string& text) {
    std::lock_guard<std::mutex> lock(logMutex());
    // A std::string cannot be built from null, so a null tag becomes empty.
    const std::string tagText = tag ? tag : "";
    LogCaptureAccess::record(innermostCapture(), priority, tagText, text);
    if (currentSink()) {
        currentSink()(priority, tagText, text);
    } else {
        std::fprintf(stderr, "%c/%s: %s\n", logPriorityLetter(priority), tagText.c_str(), text.c_str());
    }
}

namespace {

std::string formatted(const char* format, va_list args) {
    // The measuring pass uses up its va_list, so it works on a copy and args stays fresh for the
    // writing pass.
    va_list copy;
    va_copy(copy, args);
    const int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A formatting error gives a negative length, which becomes empty text instead of a huge size.
    std::string text(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    // The length leaves out the terminator but the limit must include it: "abc" has length 3 and
    // needs a limit of 4. The extra byte lands on the string's own terminator.
    if (length > 0) std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

}  // namespace

void logPrint(LogPriority priority, const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = formatted(format, args);
    va_end(args);
    logWrite(priority, tag, text);
}

void logFault(const char* tag, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const std::string text = kFaultPrefix + formatted(format, args);
    va_end(args);
    logWrite(LogPriority::Error, tag, text);
}

void setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(logMutex());
    currentSink() = std::move(sink);
}

LogCapture::LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    m_previous = innermostCapture();
    innermostCapture() = this;
}

LogCapture::~LogCapture() {
    std::lock_guard<std::mutex> lock(logMutex());
    // Captures close in reverse order of opening.
    innermostCapture() = m_previous;
}

std::vector<LogCapture::Line> LogCapture::lines() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // The copy is made under the lock, so the caller can read it while other threads go on
    // logging.
    return m_lines;
}

size_t LogCapture::count(const std::string& fragment) const {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Counts lines, not occurrences: a text holding the fragment twice adds 1. The text may match
    // in part but the tag only as a whole, and an empty fragment matches every line.
    return static_cast<size_t>(std::count_if(m_lines.begin(), m_lines.end(), [&](const Line& line) {
        return line.text.find(fragment) != std::string::npos || line.tag == fragment;
    }));
}

bool LogCapture::contains(const std::string& fragment) const { return count(fragment) > 0; }

void LogCapture::clear() {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_lines.clear();
}

}  // namespace eng
