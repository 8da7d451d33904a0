/*
 * Carries out whole-file reads, atomic replacements, appends, listings and deletions with POSIX
 * calls. Methods that take a name pass it through Resolve, which checks it before joining it to a
 * base folder from Paths, and then work on the full path, mostly through ReadBytesAt and
 * ReplaceAt. The path-based methods do not repeat the name check, so their callers must already
 * hold a checked path. System failures come back as errors carrying the errno text. The only state
 * kept between calls is the per-thread random generator behind temporary names.
 */
#include "platform/data/Files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <random>

#include "platform/data/DateTime.h"
#include "platform/data/Paths.h"

namespace Engine {
namespace {

std::string ErrnoText() { return std::strerror(errno); }

Result<std::string> FolderPath(FileFolder folder) {
    return folder == FileFolder::External ? Paths::ExternalFolder() : Paths::DataFolder();
}

// "a/b/c.txt" gives "a/b", "/c.txt" gives "/" and a bare "c.txt" gives ".", so ReplaceAt has a
// folder to create and to flush in each case.
std::string ParentOf(const std::string& path) {
    size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

// The process id separates processes and the random part separates threads and successive writes.
// The generator is per thread, so it needs no lock.
std::string TempSuffix() {
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    static const char* hex = "0123456789abcdef";
    std::string s = ".tmp-" + std::to_string(getpid()) + "-";
    uint64_t r = rng();
    // Each hex digit uses the low four bits and shifts them out, so twelve digits spend 48 bits of
    // the single 64-bit draw.
    for (int i = 0; i < 12; ++i, r >>= 4) s.push_back(hex[r & 15]);
    return s;
}

// lstat does not follow links, so a broken link still counts as a taken name.
bool PathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Symbolic links have no entry here because the modes that reach this function come from stat and
// fstat, which follow them.
const char* KindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a regular file";
}

Result<void> RefuseUnlessRegular(const std::string& path, mode_t mode) {
    if (S_ISREG(mode)) return Ok();
    return Err(path + " is " + KindOf(mode) + ", not a regular file; it is left alone");
}

// Calls visit for each entry directly in dir that is not a folder. The visitor is a plain function
// pointer and cannot capture, so its state travels through ctx. Returning false ends the walk with
// an error, and entries already visited stay as the visitor left them.
Result<void> ForEachFile(const std::string& dir, bool (*visit)(const std::string& dir, const char* name, void* ctx),
                         void* ctx) {
    DIR* d = opendir(dir.c_str());
    if (!d) return Err("cannot list " + dir + ": " + ErrnoText());
    while (dirent* e = readdir(d)) {
        if (std::strcmp(e->d_name, ".") == 0 || std::strcmp(e->d_name, "..") == 0) continue;
        struct stat st {};
        std::string full = dir + "/" + e->d_name;
        // lstat judges a link itself, so a link to a folder is not skipped as a folder. An entry
        // that can no longer be examined, for instance because it has just vanished, is passed
        // over.
        if (lstat(full.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) continue;
        if (!visit(dir, e->d_name, ctx)) {
            closedir(d);
            return Err("cannot delete " + full + ": " + ErrnoText());
        }
    }
    closedir(d);
    return Ok();
}

}  // namespace

// Compares whole path components, so "a..b" passes while "a/../b" is refused. It looks only at the
// text and never touches the disk.
Result<void> Files::CheckRelativeName(std::string_view name) {
    if (name.empty()) return Err("refused an empty file name");
    // System calls stop at the first NUL, so they would act on a shorter name than the one checked
    // here.
    if (name.find('\0') != std::string_view::npos) return Err("refused a file name holding a NUL byte");
    if (name.front() == '/') return Err("refused absolute file name \"" + std::string(name) + "\"");
    size_t start = 0;
    // For "a/.." the pieces are "a" and then "..", which is refused. After the last piece start
    // becomes size + 1, which ends the loop; the <= lets a trailing slash yield one last empty
    // piece.
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        if (name.substr(start, end - start) == "..")
            return Err("refused file name \"" + std::string(name) + "\" leaving its folder");
        start = end + 1;
    }
    return Ok();
}

// The name is checked before the base folder is asked for. Nothing here tests whether the file
// itself exists.
Result<std::string> Files::Resolve(std::string_view name, FileFolder folder) {
    if (Result<void> ok = CheckRelativeName(name); !ok) return Err(ok.error());
    Result<std::string> base = FolderPath(folder);
    if (!base) return base;
    return *base + "/" + std::string(name);
}

// The bytes become the string unchanged; no encoding is checked or converted.
Result<std::string> Files::ReadTextAt(const std::string& path, size_t maxBytes) {
    Result<std::vector<uint8_t>> bytes = ReadBytesAt(path, maxBytes);
    if (!bytes) return Err(bytes.error());
    return std::string(bytes->begin(), bytes->end());
}

// Only the file type bits count, so the permission bits may be left in the mode.
std::string Files::KindOf(unsigned mode) {
    switch (mode & S_IFMT) {
        case S_IFREG: return "a regular file";
        case S_IFDIR: return "a folder";
        case S_IFIFO: return "a FIFO";
        case S_IFCHR: return "a character device";
        case S_IFBLK: return "a block device";
        case S_IFSOCK: return "a socket";
        case S_IFLNK: return "a symbolic link";
    }
    return "not a regular file";
}

namespace {

// 16777216 gives "16 MiB" and 1000 gives "1000 bytes"; zero divides evenly and gives "0 MiB".
std::string SizeText(size_t bytes) {
    if (bytes % FileLimits::kMiB == 0) return std::to_string(bytes / FileLimits::kMiB) + " MiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

// Returns either the complete contents or an error, never a partial read. The limit is tested
// against the measured size first and then against the bytes as they arrive; a file of exactly
// maxBytes passes.
Result<std::vector<uint8_t>> Files::ReadBytesAt(const std::string& path, size_t maxBytes) {
    // Only a regular file is opened: a FIFO would block the open until a writer came, a device
    // could stream without end. The mode is checked before the open and again on the open file
    // (the name may have changed in between); O_NONBLOCK keeps even that open from waiting.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) return Err("cannot read " + path + ": " + ErrnoText());
    if (!S_ISREG(st.st_mode)) return Err("cannot read " + path + ": it is " + KindOf(st.st_mode) + ", not a file");
    if (static_cast<uint64_t>(st.st_size) > maxBytes)
        return Err("cannot read " + path + ": it is larger than " + SizeText(maxBytes) + " (" +
                   std::to_string(st.st_size) + " bytes)");
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return Err("cannot read " + path + ": " + ErrnoText());
    // The reason arrives as finished text, so errno has been read before close can change it.
    auto fail = [&](std::string why) {
        ::close(fd);
        return Err("cannot read " + path + ": " + why);
    };
    // fstat describes the file that was really opened, whatever the path names by now.
    if (::fstat(fd, &st) != 0) return fail(ErrnoText());
    if (!S_ISREG(st.st_mode)) return fail("it is " + KindOf(st.st_mode) + ", not a file");
    std::vector<uint8_t> out;
    // The measured size only saves reallocations; the loop below reads until end of file, whatever
    // size was measured.
    out.reserve(static_cast<size_t>(st.st_size));
    uint8_t buffer[65536];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // A signal interrupted the call before any byte was read, so it is simply tried again.
            if (errno == EINTR) continue;
            return fail(ErrnoText());
        }
        if (n == 0) break;
        // The file may have grown since it was measured.
        if (out.size() + static_cast<size_t>(n) > maxBytes) return fail("it is larger than " + SizeText(maxBytes));
        out.insert(out.end(), buffer, buffer + n);
    }
    ::close(fd);
    return out;
}

// Only ENOENT counts as absent. Other failures, such as a parent folder that may not be searched,
// are reported, so that a file which cannot be seen is not mistaken for a missing one.
Result<void> Files::CheckRegularOrAbsent(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        if (errno == ENOENT) return Ok();
        return Err("cannot look at " + path + ": " + ErrnoText());
    }
    return RefuseUnlessRegular(path, st.st_mode);
}

Result<int> Files::OpenForAppend(const std::string& path, unsigned mode) {
    if (Result<void> regular = CheckRegularOrAbsent(path); !regular) return Err(regular.error());
    // Non-blocking, so that a FIFO put in its place between the look and the open is never
    // waited on; the descriptor is then checked again.
    const int flags = O_RDWR | O_APPEND | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
    // Creating with O_EXCL tells whether this call made the file. Only a new file gets its mode
    // set below; an existing one keeps the mode it has.
    bool created = true;
    int fd = ::open(path.c_str(), flags | O_CREAT | O_EXCL, static_cast<mode_t>(mode));
    if (fd < 0 && errno == EEXIST) {
        created = false;
        fd = ::open(path.c_str(), flags);
    }
    if (fd < 0) return Err("cannot open " + path + ": " + ErrnoText());
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return Err(RefuseUnlessRegular(path, st.st_mode).error());
    }
    // The mode exactly, whatever the umask.
    if (created) ::fchmod(fd, static_cast<mode_t>(mode));
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

bool Files::WriteAll(int fd, std::string_view bytes) {
    const char* data = bytes.data();
    size_t size = bytes.size();
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A zero return for a non-empty write would otherwise repeat forever, and it sets no
        // errno, so one is supplied for the caller's message.
        if (n == 0) {
            errno = EIO;
            return false;
        }
        // If 4 of 10 bytes were taken, the next round starts at the fifth byte with 6 left.
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

std::string Files::AsideName(const std::string& path, std::initializer_list<std::string_view> companions) {
    // Taken once, so all numbered tries below share the same time.
    const std::string stamp = DateTime::UtcNow().ToString("yyyyMMdd'T'HHmmss'Z'");
    auto taken = [&](const std::string& name) {
        if (PathExists(name)) return true;
        for (std::string_view suffix : companions)
            if (PathExists(name + std::string(suffix))) return true;
        return false;
    };
    std::string target = path + ".corrupt-" + stamp;
    for (int n = 1; taken(target); ++n) target = path + ".corrupt-" + stamp + "-" + std::to_string(n);
    return target;
}

// The target is in the same folder, so the rename moves the name without copying the contents.
Result<std::string> Files::MoveAside(const std::string& path) {
    const std::string target = AsideName(path);
    if (::rename(path.c_str(), target.c_str()) != 0)
        return Err("cannot move " + path + " to " + target + ": " + ErrnoText());
    return target;
}

// The order matters: write, set the mode, flush, close, rename, flush the folder. Until the rename
// a failure removes the temporary file and leaves the old one as it was.
Result<void> Files::ReplaceAt(const std::string& path, std::string_view bytes, unsigned mode) {
    // A FIFO, a device or a folder in the file's place is the player's or another program's;
    // the rename below would replace it silently.
    if (Result<void> regular = CheckRegularOrAbsent(path); !regular) return regular;
    const std::string folder = ParentOf(path);
    if (Result<void> made = Paths::CreateFolders(folder, 0700); !made) return made;
    // Rename is atomic only within one file system, so the temporary file sits beside its target.
    const std::string temp = path + TempSuffix();
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, static_cast<mode_t>(mode));
    if (fd < 0) return Err("cannot write " + path + ": " + ErrnoText());
    auto fail = [&](const char* step) {
        // The message is built first because close and unlink may overwrite errno.
        std::string e = std::string("cannot write ") + path + " (" + step + "): " + ErrnoText();
        ::close(fd);
        ::unlink(temp.c_str());
        return Err(e);
    };
    if (!WriteAll(fd, bytes)) return fail("write");
    // open masks the mode with the umask, so 0666 under a umask of 022 would end up as 0644;
    // fchmod sets it exactly.
    if (::fchmod(fd, static_cast<mode_t>(mode)) != 0) return fail("chmod");
    // Without this flush before the rename, a crash could leave the new name pointing at contents
    // that never reached the disk.
    if (::fsync(fd) != 0) return fail("fsync");
    // This path does not use fail, which would close the descriptor a second time.
    if (::close(fd) != 0) {
        std::string e = "cannot write " + path + " (close): " + ErrnoText();
        ::unlink(temp.c_str());
        return Err(e);
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        std::string e = "cannot replace " + path + ": " + ErrnoText();
        ::unlink(temp.c_str());
        return Err(e);
    }
    // The rename is durable only once the folder itself reaches the disk.
    int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A folder that cannot be opened does not fail the call, since the new file is already in
    // place.
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return Ok();
}

Result<std::string> Files::ReadText(std::string_view name, FileFolder folder, size_t maxBytes) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return path;
    return ReadTextAt(*path, maxBytes);
}

Result<std::vector<uint8_t>> Files::ReadBytes(std::string_view name, FileFolder folder, size_t maxBytes) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return Err(path.error());
    return ReadBytesAt(*path, maxBytes);
}

Result<void> Files::WriteText(std::string_view name, std::string_view text, FileFolder folder, unsigned mode) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return Err(path.error());
    return ReplaceAt(*path, text, mode);
}

Result<void> Files::WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes, FileFolder folder,
                               unsigned mode) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return Err(path.error());
    // The view borrows the vector's memory for the length of the call, and its explicit size keeps
    // zero bytes in the data.
    return ReplaceAt(*path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), mode);
}

// stat follows links, so a link to a regular file counts. A refused name gives false, just like a
// missing file.
bool Files::Exists(std::string_view name, FileFolder folder) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return false;
    struct stat st {};
    return ::stat(path->c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool Files::Present(std::string_view name, FileFolder folder) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return false;
    struct stat st {};
    return ::lstat(path->c_str(), &st) == 0;
}

Result<std::vector<std::string>> Files::List(std::string_view subfolder, FileFolder folder) {
    // Resolve refuses an empty name, so the folder itself is looked up directly.
    Result<std::string> dir = subfolder.empty() ? FolderPath(folder) : Resolve(subfolder, folder);
    if (!dir) return Err(dir.error());
    std::vector<std::string> names;
    Result<void> walked = ForEachFile(
        *dir,
        [](const std::string&, const char* name, void* ctx) {
            static_cast<std::vector<std::string>*>(ctx)->push_back(name);
            return true;
        },
        &names);
    if (!walked) return Err(walked.error());
    // readdir returns entries in no set order; sorting makes the result repeatable.
    std::sort(names.begin(), names.end());
    return names;
}

Result<void> Files::Delete(std::string_view name, FileFolder folder) {
    Result<std::string> path = Resolve(name, folder);
    if (!path) return Err(path.error());
    // unlink removes a link itself and not what it points to.
    if (::unlink(path->c_str()) != 0 && errno != ENOENT)
        return Err("cannot delete " + *path + ": " + ErrnoText());
    return Ok();
}

// Stops at the first file that cannot be deleted; those removed before it stay removed.
Result<void> Files::DeleteAll(std::string_view subfolder, FileFolder folder) {
    Result<std::string> dir = subfolder.empty() ? FolderPath(folder) : Resolve(subfolder, folder);
    if (!dir) return Err(dir.error());
    return ForEachFile(
        *dir,
        [](const std::string& d, const char* name, void*) {
            std::string full = d + "/" + name;
            // A file that disappeared between the listing and the unlink counts as deleted.
            return ::unlink(full.c_str()) == 0 || errno == ENOENT;
        },
        nullptr);
}

}  // namespace Engine
