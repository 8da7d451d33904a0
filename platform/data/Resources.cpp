/*
 * Maps an extensionless resource path to a file on disk and reads it. LoadText and Exists both go
 * through Find, which vets the path and looks at the disk again at each call; the root is kept by
 * Paths alone, so nothing is cached here.
 */
#include "platform/data/Resources.h"

#include <sys/stat.h>

#include "platform/data/Files.h"
#include "platform/data/Paths.h"

namespace Engine {

void Resources::SetRoot(const std::string& folder) { Paths::SetAssetsFolder(folder); }

std::string Resources::Root() { return Paths::AssetsFolder(); }

Result<std::string> Resources::Find(std::string_view path) {
    if (Result<void> ok = Files::CheckRelativeName(path); !ok)
        return Err(std::string(path) + ": " + ok.error());
    const std::string base = Root() + "/" + std::string(path);
    for (const char* extension : {".json", ".txt"}) {
        std::string file = base + extension;
        struct stat st {};
        // A failed stat moves on to the next extension, but a folder named 12.json ends the search
        // with an error even when 12.txt exists.
        if (::stat(file.c_str(), &st) != 0) continue;
        if (S_ISREG(st.st_mode)) return file;
        return Err(std::string(path) + ": " + file + " is " + Files::KindOf(st.st_mode) + ", not a file");
    }
    return Err("resource \"" + std::string(path) + "\" not found under " + Root());
}

Result<std::string> Resources::LoadText(std::string_view path, size_t maxBytes) {
    Result<std::string> file = Find(path);
    if (!file) return file;
    Result<std::string> text = Files::ReadTextAt(*file, maxBytes);
    if (!text) return Err(std::string(path) + ": " + text.error());
    return text;
}

bool Resources::Exists(std::string_view path) { return Find(path).ok(); }

}  // namespace Engine
