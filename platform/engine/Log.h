#pragma once
// Diagnostics: information and error lines, written to stderr and to the log file in the data
// folder. Tests capture the lines to check what was reported.
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Error };

struct LogLine {
    LogLevel level;
    std::string text;
};

class Log {
public:
    // A line longer than this is cut (on a character boundary) and says how much was left out,
    // so that no text from a file or an answer can make a line of unbounded length.
    static constexpr size_t kMaxLineBytes = 2048;
    // The text as it is written: whole when short enough, else cut with "... (N more bytes)".
    static std::string Bounded(std::string_view text);

    static void Info(std::string_view text) { Write(LogLevel::Info, text); }
    static void Error(std::string_view text) { Write(LogLevel::Error, text); }
    static void Write(LogLevel level, std::string_view text);

    // Builds a line from any streamable parts: Log::InfoParts("lives ", 3).
    template <class... Parts>
    static void InfoParts(const Parts&... parts) { Info(Join(parts...)); }
    template <class... Parts>
    static void ErrorParts(const Parts&... parts) { Error(Join(parts...)); }

    // Where lines go. The file is opened in append mode (made with mode 0600); an empty path
    // closes it. Something other than a regular file in its place (a FIFO, a device, a folder)
    // is never opened in a way that blocks: it is refused with one error line, and lines go to
    // stderr only.
    static void SetFile(const std::string& path);
    static void SetStderr(bool enabled);
    // Capture keeps every line in memory (tests read them back).
    static void StartCapture();
    static void StopCapture();
    static std::vector<LogLine> Captured();
    static bool CapturedContains(std::string_view fragment);
    static void ClearCaptured();

    template <class... Parts>
    static std::string Join(const Parts&... parts) {
        std::ostringstream out;
        (out << ... << parts);
        return out.str();
    }
};

}  // namespace Engine
