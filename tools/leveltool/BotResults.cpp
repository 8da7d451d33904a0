/*
 * Turns the bot's text report into run records and a summary, then reduces the runs of one level
 * to statistics. ParseBotOutput picks out result lines by their first word and hands them to the
 * two line parsers, which split on spaces and check each field before using it. The first
 * malformed result line ends parsing with an error. Summarise works separately on parsed runs and
 * expects them to be from a single level.
 */
#include "tools/leveltool/BotResults.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>

namespace LevelTool {
namespace {

// Splits at each single space, so a double or trailing space yields an empty word and later fails
// the word count. The words are views into line and must not outlive its text.
std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    size_t start = 0;
    while (start <= line.size()) {
        const size_t end = line.find(' ', start);
        words.push_back(line.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return words;
}

// A whole non-negative decimal number, nothing else.
std::optional<int> Count(std::string_view word) {
    // Nine digits at most means the largest value is 999999999, which fits an int.
    if (word.empty() || word.size() > 9) return std::nullopt;
    int value = 0;
    auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end check is what rejects text
    // such as "12x".
    if (error != std::errc() || end != word.data() + word.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<double> Decimal(std::string_view word) {
    if (word.empty()) return std::nullopt;
    // Letting only digits and dots through keeps out signs, exponents, "inf" and "nan", which
    // strtod would accept.
    for (char c : word)
        if (!(c == '.' || (c >= '0' && c <= '9'))) return std::nullopt;
    if (std::count(word.begin(), word.end(), '.') > 1) return std::nullopt;
    return std::strtod(std::string(word).c_str(), nullptr);
}

// Quotes at most 120 characters of the line, so a runaway line cannot swamp the message.
Engine::Error Bad(std::string_view line, std::string_view why) {
    return Engine::Err("bot line \"" + std::string(line.substr(0, 120)) + "\": " + std::string(why));
}

}  // namespace

Engine::Result<RunResult> ParseRunLine(std::string_view line) {
    // level <N> run <R> <won|lost> <moves|seconds> <used>/<limit> score <S> stars <K>[ stuck]
    const auto w = Words(line);
    // The count is checked before any word is indexed; the twelfth word is the optional "stuck".
    if (w.size() != 11 && w.size() != 12) return Bad(line, "expected 11 or 12 words");
    if (w[0] != "level" || w[2] != "run" || w[7] != "score" || w[9] != "stars")
        return Bad(line, "expected level <N> run <R> <won|lost> <moves|seconds> <used>/<limit> score <S> stars <K>");
    if (w.size() == 12 && w[11] != "stuck") return Bad(line, "only \"stuck\" may follow the stars");
    auto level = Count(w[1]), run = Count(w[3]), score = Count(w[8]), stars = Count(w[10]);
    if (!level || *level < 1) return Bad(line, "bad level number");
    if (!run) return Bad(line, "bad run number");
    if (!score) return Bad(line, "bad score");
    if (!stars || *stars > 3) return Bad(line, "stars must be 0 to 3");
    if (w[4] != "won" && w[4] != "lost") return Bad(line, "the outcome must be won or lost");
    if (w[5] != "moves" && w[5] != "seconds") return Bad(line, "the limit must count moves or seconds");
    const size_t slash = w[6].find('/');
    if (slash == std::string_view::npos) return Bad(line, "expected <used>/<limit>");
    // "12/20" gives used 12 and limit 20. A second slash lands in the limit part and makes Count
    // fail.
    auto used = Count(w[6].substr(0, slash)), limit = Count(w[6].substr(slash + 1));
    if (!used || !limit) return Bad(line, "bad <used>/<limit>");
    RunResult r;
    r.level = *level;
    r.run = *run;
    r.won = w[4] == "won";
    r.seconds = w[5] == "seconds";
    r.used = *used;
    r.limit = *limit;
    r.score = *score;
    r.stars = *stars;
    r.stuck = w.size() == 12;
    return r;
}

Engine::Result<BotSummary> ParseSummaryLine(std::string_view line) {
    // summary levels <L> won <W> winrate <P>% levels/s <X>
    const auto w = Words(line);
    if (w.size() != 9 || w[0] != "summary" || w[1] != "levels" || w[3] != "won" || w[5] != "winrate" ||
        w[7] != "levels/s")
        return Bad(line, "expected summary levels <L> won <W> winrate <P>% levels/s <X>");
    auto levels = Count(w[2]), won = Count(w[4]);
    if (!levels || !won || *won > *levels) return Bad(line, "bad level counts");
    // Two characters are the least that leave something in front of the percent sign.
    if (w[6].size() < 2 || w[6].back() != '%') return Bad(line, "the win rate must end in %");
    auto rate = Decimal(w[6].substr(0, w[6].size() - 1));
    auto speed = Decimal(w[8]);
    // The rate stays in percent, 0 to 100, unlike the 0 to 1 share that Summarise computes.
    if (!rate || *rate > 100) return Bad(line, "bad win rate");
    if (!speed) return Bad(line, "bad levels/s");
    return BotSummary{*levels, *won, *rate, *speed};
}

Engine::Result<BotOutput> ParseBotOutput(std::string_view text) {
    BotOutput out;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline is still parsed.
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        start = end + 1;
        // The space in the prefix matters: a log line starting with "levels" is passed over and
        // not treated as a broken result.
        if (line.starts_with("level ")) {
            auto run = ParseRunLine(line);
            if (!run) return Engine::Err(run.error());
            out.runs.push_back(*run);
        } else if (line.starts_with("summary ")) {
            auto summary = ParseSummaryLine(line);
            if (!summary) return Engine::Err(summary.error());
            // If there are several summaries, the last one is kept.
            out.summary = *summary;
        }
    }
    return out;
}

int LowerMedian(const std::vector<int>& sorted) {
    if (sorted.empty()) return 0;
    // For four values the index is 3 / 2 = 1, the second smallest, so the result is never an
    // average of two.
    return sorted[(sorted.size() - 1) / 2];
}

LevelStats Summarise(const std::vector<RunResult>& runs) {
    LevelStats stats;
    std::vector<int> stars, spare;
    for (const RunResult& r : runs) {
        ++stats.runs;
        // Limit and unit are taken from the last run, which works because runs of one level share
        // them.
        stats.limit = r.limit;
        stats.seconds = r.seconds;
        if (!r.won) continue;
        ++stats.won;
        // Goes by the run's own number, counted from 1, and not by its place in the vector.
        if (r.run >= 1 && r.run <= kFirstRuns) {
            ++stats.firstRunsWon;
            stats.firstRunsWonUsed.push_back(r.used);
        }
        stats.wonUsed.push_back(r.used);
        stats.wonScores.push_back(r.score);
        stars.push_back(r.stars);
        spare.push_back(r.limit - r.used);
    }
    // LowerMedian needs sorted input. firstRunsWonUsed is left out and keeps the order of the
    // runs.
    for (auto* v : {&stats.wonUsed, &stats.wonScores, &stars, &spare}) std::sort(v->begin(), v->end());
    stats.winRate = stats.runs ? static_cast<double>(stats.won) / stats.runs : 0;
    stats.medianScore = LowerMedian(stats.wonScores);
    stats.medianStars = LowerMedian(stars);
    stats.medianSpare = LowerMedian(spare);
    return stats;
}

}  // namespace LevelTool
