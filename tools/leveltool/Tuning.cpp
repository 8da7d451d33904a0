/*
 * Moves tunings between a file and a map keyed by level number. Loading checks each entry as it
 * fills the map, and saving writes the map in key order, so levels come out ascending whatever
 * order the file had.
 */
#include "tools/leveltool/Tuning.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tools/leveltool/PackFiles.h"

namespace LevelTool {

Engine::Result<Tunings> LoadTunings(const std::string& path) {
    if (!std::filesystem::exists(path)) return Tunings{};
    Engine::Result<std::string> text = ReadWholeFile(path);
    if (!text) return Engine::Err(text.error());
    Engine::Result<TuningFile> file = Engine::Json::Parse<TuningFile>(*text, path);
    if (!file) return Engine::Err(file.error());
    Tunings out;
    for (const LevelTuning& entry : file->levels) {
        if (entry.level < 1) return Engine::Err(path + ": a tuning entry names level " + std::to_string(entry.level));
        // emplace leaves an existing key untouched and reports it, so a repeated level stops the
        // load instead of one entry silently winning.
        if (!out.emplace(entry.level, entry).second)
            return Engine::Err(path + ": level " + std::to_string(entry.level) + " is tuned twice");
    }
    return out;
}

std::string WriteTunings(const Tunings& tunings) {
    std::string out = "{\n  \"levels\": [";
    bool first = true;
    for (const auto& [level, entry] : tunings) {
        out += first ? "\n    " : ",\n    ";
        out += Engine::Json::Write(entry);
        first = false;
    }
    // With no entries the bracket closes on its own line, giving "levels": [].
    out += tunings.empty() ? "]\n}\n" : "\n  ]\n}\n";
    return out;
}

Engine::Result<void> SaveTunings(const std::string& path, const Tunings& tunings) {
    return WriteWholeFile(path, WriteTunings(tunings));
}

}  // namespace LevelTool
