#pragma once
// Whole-file access to the game's own files. Names given by callers are relative to the data
// folder or to its external files folder; a name that is absolute, empty, or contains a ".."
// component is refused, so that a name coming from outside (a download, a server answer, a
// data file) can never choose a path elsewhere on the machine.
//
// Reads take whole regular files only, and only up to a size the caller names: anything else at
// the name (a folder, a FIFO, a device) is refused without being opened in a way that could
// block, and a file larger than the limit is refused before its bytes are read.
//
// Writes replace a file atomically: the bytes go to a temporary file in the same folder, which is
// flushed to disk, renamed over the old file, and the folder is flushed too; a crash leaves
// either the old file or the new one, never a mix. Missing subfolders are created (mode 0700).
// A write never replaces something that is not a regular file (a FIFO, a device, a folder).
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Result.h"

namespace Engine {

enum class FileFolder { Data, External };

// The largest files the game's readers take, by family (docs/ARCHITECTURE.md lists them).
namespace FileLimits {
inline constexpr size_t kMiB = size_t{1} << 20;
// Packaged data read whole (the configuration, feature tables) and both settings files.
inline constexpr size_t kPackaged = 4 * kMiB;
// The local services' files in the data folder, and the default of every read.
inline constexpr size_t kServiceFile = 16 * kMiB;
}  // namespace FileLimits

class Files {
public:
    static Result<std::string> ReadText(std::string_view name, FileFolder folder = FileFolder::Data,
                                        size_t maxBytes = FileLimits::kServiceFile);
    static Result<std::vector<uint8_t>> ReadBytes(std::string_view name, FileFolder folder = FileFolder::Data,
                                                  size_t maxBytes = FileLimits::kServiceFile);
    // Atomic replace; the file gets the given mode (0600: the data folder holds the player's
    // purchases and settings secrets).
    static Result<void> WriteText(std::string_view name, std::string_view text,
                                  FileFolder folder = FileFolder::Data, unsigned mode = 0600);
    static Result<void> WriteBytes(std::string_view name, const std::vector<uint8_t>& bytes,
                                   FileFolder folder = FileFolder::Data, unsigned mode = 0600);
    // True when a regular file is at the name.
    static bool Exists(std::string_view name, FileFolder folder = FileFolder::Data);
    // True when anything at all is at the name (a file, a folder, a FIFO, a broken link), so that
    // a reader can tell "absent" from "present but not readable" and say so.
    static bool Present(std::string_view name, FileFolder folder = FileFolder::Data);
    // Names of the regular files directly in a subfolder ("" for the folder itself), sorted.
    static Result<std::vector<std::string>> List(std::string_view subfolder = "",
                                                 FileFolder folder = FileFolder::Data);
    // Deleting a file that does not exist succeeds.
    static Result<void> Delete(std::string_view name, FileFolder folder = FileFolder::Data);
    // Deletes every regular file directly in a subfolder ("" for the folder itself); subfolders
    // and their contents stay.
    static Result<void> DeleteAll(std::string_view subfolder = "", FileFolder folder = FileFolder::Data);

    // The full path of a checked name (the folder is created when missing).
    static Result<std::string> Resolve(std::string_view name, FileFolder folder = FileFolder::Data);
    // Refuses names that are empty, absolute, hold a NUL byte or a ".." component.
    static Result<void> CheckRelativeName(std::string_view name);

    // The same operations on full paths, for callers that already hold a checked path.
    static Result<std::string> ReadTextAt(const std::string& path, size_t maxBytes = FileLimits::kServiceFile);
    static Result<std::vector<uint8_t>> ReadBytesAt(const std::string& path,
                                                    size_t maxBytes = FileLimits::kServiceFile);
    // "a FIFO", "a folder", ... for messages about what stands where a file was expected.
    static std::string KindOf(unsigned mode);
    static Result<void> ReplaceAt(const std::string& path, std::string_view bytes, unsigned mode = 0600);

    // Refuses a path that names something other than a regular file (a FIFO, a device, a folder,
    // a socket; a symbolic link is judged by what it points to) without opening it; a path that
    // does not exist passes. The error names the path and what it is.
    static Result<void> CheckRegularOrAbsent(const std::string& path);
    // Opens a regular file for appending, readable too, creating it with `mode` when missing; a
    // FIFO or a device is refused and never waited on. The caller closes the descriptor.
    static Result<int> OpenForAppend(const std::string& path, unsigned mode = 0600);
    // Writes all of `bytes` to a descriptor, going on after short writes and interruptions; false
    // (errno set) when the system refuses. One call for a line appended with O_APPEND.
    static bool WriteAll(int fd, std::string_view bytes);
    // Keeps a file the game cannot use for inspection: renames it to "<path>.corrupt-<UTC time>"
    // ("-1", "-2"... appended when that name is taken), so an earlier kept copy is never
    // overwritten. Returns the new path.
    static Result<std::string> MoveAside(const std::string& path);
    // The name MoveAside gives: "<path>.corrupt-<UTC time>[-n]", chosen so that neither it nor it
    // followed by any of the companion suffixes exists yet.
    static std::string AsideName(const std::string& path, std::initializer_list<std::string_view> companions = {});
};

}  // namespace Engine
