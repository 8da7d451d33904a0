#include "platform/engine/Log.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    std::unique_ptr<std::ofstream> file;
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

}  // namespace

std::string Log::Bounded(std::string_view text) {
    if (text.size() <= kMaxLineBytes) return std::string(text);
    size_t cut = kMaxLineBytes;
    // Back off to the start of a UTF-8 character: continuation bytes are 10xxxxxx.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return std::string(text.substr(0, cut)) + "... (" + std::to_string(text.size() - cut) + " more bytes)";
}

void Log::Write(LogLevel level, std::string_view whole) {
    const std::string bounded = whole.size() > kMaxLineBytes ? Bounded(whole) : std::string();
    const std::string_view text = bounded.empty() ? whole : std::string_view(bounded);
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    const char* tag = level == LogLevel::Error ? "[error] " : "[info] ";
    if (s.toStderr) {
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
    if (s.file && s.file->good()) {
        (*s.file) << tag << text << '\n';
        s.file->flush();
    }
    if (s.capturing) s.captured.push_back({level, std::string(text)});
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.file.reset();
    if (!path.empty()) s.file = std::make_unique<std::ofstream>(path, std::ios::app);
}

void Log::SetStderr(bool enabled) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

void Log::StartCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = true;
    s.captured.clear();
}

void Log::StopCapture() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.capturing = false;
}

std::vector<LogLine> Log::Captured() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    return s.captured;
}

bool Log::CapturedContains(std::string_view fragment) {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    for (const auto& line : s.captured)
        if (line.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::ClearCaptured() {
    LogState& s = State();
    std::lock_guard lock(s.mutex);
    s.captured.clear();
}

}  // namespace Engine
