/*
 * Sends each line through Write, which shortens it if needed and then, under the single mutex in
 * LogState, passes it to stderr, the log file and the capture list, whichever are on. There is no
 * file until SetFile is given a usable path. The mutex is not recursive, so code holding it must
 * not log. OpenLogFile vets the file before use, and WriteAll puts the bytes into it.
 */
#include "platform/engine/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    bool toStderr = true;
    int file = -1;
    bool capturing = false;
    std::vector<LogLine> captured;
};

LogState& State() {
    static LogState state;
    return state;
}

// A write may take only part of the bytes or be interrupted by a signal, so it loops until done.
// On another error the rest of the line is dropped without a report.
void WriteAll(int fd, const std::string& bytes) {
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        data += n;
        left -= static_cast<size_t>(n);
    }
}

const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

// Opens the log file for appending (made with mode 0600 when missing). Something other than a
// regular file in its place (a FIFO, a device, a folder) is refused without being waited on:
// the open does not block and the descriptor is checked. Returns -1 and says why otherwise.
int OpenLogFile(const std::string& path, std::string& why) {
    struct stat st {};
    // Checked before opening, so an existing FIFO or device is not even opened. A missing path
    // fails stat and goes on to be created.
    if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
        why = path + " is " + KindOf(st.st_mode) + ", not a regular file; it is left alone";
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting if the path became a FIFO after the check above; the
    // fstat below then judges what was really opened.
    int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0600);
    if (fd < 0) {
        why = "cannot open " + path + ": " + std::strerror(errno);
        return -1;
    }
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = path + " is " + KindOf(st.st_mode) + ", not a regular file; it is left alone";
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

}  // namespace

std::string Log::Bounded(std::string_view text) {
    if (text.size() <= kMaxLineBytes) return std::string(text);
    // text[cut] is the first byte left out. If a three-byte character starts at 2047, byte 2048 is
    // a continuation byte and the cut moves back to 2047.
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
    if (s.file >= 0) {
        // Tag, text and newline are joined first, so a line normally reaches the file in one
        // write.
        std::string line = tag;
        line.append(text).push_back('\n');
        WriteAll(s.file, line);
    }
    if (s.capturing) s.captured.push_back({level, std::string(text)});
}

void Log::SetFile(const std::string& path) {
    std::string refused;
    {
        LogState& s = State();
        std::lock_guard lock(s.mutex);
        if (s.file >= 0) ::close(s.file);
        // Cleared before the new open, so a refused or empty path leaves no stale descriptor
        // behind.
        s.file = -1;
        if (!path.empty()) s.file = OpenLogFile(path, refused);
    }
    // Reported only after the lock is released, because Error ends in Write, which takes the same
    // mutex and would deadlock.
    if (!refused.empty()) Error("the log file is not used: " + refused);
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
    // The captured lines stay readable until ClearCaptured or the next StartCapture.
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
