/*
 * Turns the argument list into a LaunchOptions, or into an error whose text says what is wrong.
 * One loop reads the arguments from left to right, and small local helpers fetch and check the
 * value of the option at hand; mission reports, date-times and numbers go through parsers of their
 * own, whose errors are passed up. The first error ends the parse, so a caller gets either a full
 * set of options or none. Rules that involve several options are checked after the loop, which
 * makes the order of the options irrelevant to them.
 */
#include "app/CommandLine.h"

#include <cctype>
#include <charconv>
#include <ctime>

#include "game/core/PopupTable.h"

namespace App {
namespace {

// Accepts the text only when the number spans all of it: from_chars stops at the first character
// that does not fit, so "12x" gives no error code but leaves ptr short of the end. Empty text, a
// leading space, a leading plus and a value too large for T fail as well. After a failure `out`
// may already hold the leading digits (12 here), so callers must drop it.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && ptr == text.data() + text.size();
}

// "BREAK_BLOCK:BLUE", "TOTAL_STAR:NONE:3", "LEVEL".
Engine::Result<Game::MissionReportRequest> ParseMissionReport(const std::string& text) {
    Game::MissionReportRequest r;
    // Without a colon `first` is npos, and substr(0, npos) takes the whole text as the type.
    const size_t first = text.find(':');
    const std::string type = text.substr(0, first);
    std::string block, stars;
    if (first != std::string::npos) {
        // In "TOTAL_STAR:NONE:3" the colons are at 10 and 15, so the block is the 4 characters
        // from 11, "NONE", and the stars are "3". A third colon would stay in the stars text and
        // fail there as a number.
        const size_t second = text.find(':', first + 1);
        block = text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
        if (second != std::string::npos) stars = text.substr(second + 1);
    }
    auto kind = Engine::EnumFromName<eMissionType>(type);
    if (!kind) return Engine::Err("no mission event named \"" + type + "\"");
    r.type = *kind;
    // An empty block keeps the request's default, so "TYPE::3" gives a star count without naming a
    // block.
    if (!block.empty()) {
        auto b = Engine::EnumFromName<eBlockType>(block);
        if (!b) return Engine::Err("no block kind named \"" + block + "\"");
        r.block = *b;
    }
    if (!stars.empty() && !ParseNumber(stars, r.stars)) return Engine::Err("the stars are a number, not \"" + stars + "\"");
    return r;
}

}  // namespace

// The developer lines are compiled in under the same macro that makes the parser accept those
// options. The defaults in this text (phone, 240) are written by hand and must follow the ones the
// parser uses.
std::string Usage() {
    std::string u =
        "usage: brambix [options]\n"
        "  --profile phone|tablet   device profile (default phone)\n"
        "  --headless               no window and no drawing; frames run as fast as possible\n"
        "  --screenshot FILE        draw offscreen and write a PNG after --frames frames (default 240)\n"
        "  --frames N               exit after N frames\n"
        "  --scene NAME             after the loading scene, go to NAME\n"
        "  --level N                select level N and go to GameScene\n"
        "  --seed N                 seed the random generator\n"
        "  --data-dir DIR           the player's data folder\n"
        "  --assets DIR             packaged data folder\n";
#ifdef BRAMBIX_DEVELOPER
    u += "developer build:\n"
         "  --clock ISO8601          start the wall clock at this moment\n"
         "  --autoplay --levels A-B [--runs K]   the bot plays levels A to B, K times each (with --seed N)\n"
         "  --window                 with --autoplay: play in the window, to watch the bot\n"
         "  --popup NAME             once the scene (--scene, --level) is ready, open the popup \"Popups/NAME\"\n"
         "  --report TYPE[:BLOCK[:STARS]]  before that, report a daily-mission event (eMissionType and\n"
         "                           eBlockType member names, a star count); repeatable\n"
         "  --tap PATH               then tap the interface object at PATH (\"Canvas/DailyMissions/...\");\n"
         "                           repeatable, in order\n";
#endif
    return u;
}

namespace {

// Reads exactly `count` digits at `p`, moving past them.
bool Digits(const char*& p, int count, int& out) {
    // `p` must point into null-terminated text: the terminator is not a digit, so short input
    // fails there instead of being read past. On failure `p` stays at the offending character and
    // `out` holds the digits so far.
    out = 0;
    for (int i = 0; i < count; ++i, ++p) {
        // The cast matters because isdigit is undefined for negative values, which a plain char
        // can hold for non-ASCII bytes.
        if (!std::isdigit(static_cast<unsigned char>(*p))) return false;
        out = out * 10 + (*p - '0');
    }
    return true;
}

// Moves on only after a match, so a failed call leaves `p` where it was.
bool Expect(const char*& p, char c) {
    if (*p != c) return false;
    ++p;
    return true;
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year through the 400 rule, 1900
// is not.
int DaysInMonth(int year, int month) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

Engine::Result<int64_t> ParseIsoUtcMicros(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    const char* p = text.c_str();
    if (!Digits(p, 4, y) || !Expect(p, '-') || !Digits(p, 2, mo) || !Expect(p, '-') || !Digits(p, 2, d))
        return Engine::Err("bad date-time \"" + text + "\" (expected YYYY-MM-DDTHH:MM:SS)");
    // The time is optional; a bare date keeps the zeros and means midnight.
    if (*p == 'T' || *p == ' ') {
        ++p;
        if (!Digits(p, 2, h) || !Expect(p, ':') || !Digits(p, 2, mi) || !Expect(p, ':') || !Digits(p, 2, s))
            return Engine::Err("bad time in \"" + text + "\" (expected HH:MM:SS)");
        // A fraction needs at least one digit and is then dropped, not rounded: 10:00:00.999
        // counts as 10:00:00.
        if (*p == '.') {
            ++p;
            if (!std::isdigit(static_cast<unsigned char>(*p))) return Engine::Err("bad fraction of a second in \"" + text + "\"");
            while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
        }
    }
    // Stays 0 for "Z" and for text with no suffix, so both are read as UTC.
    int offsetSeconds = 0;
    if (*p == 'Z') {
        ++p;
    } else if (*p == '+' || *p == '-') {
        const int sign = *p == '-' ? -1 : 1;
        ++p;
        int oh = 0, om = 0;
        if (!Digits(p, 2, oh) || !Expect(p, ':') || !Digits(p, 2, om))
            return Engine::Err("bad offset in \"" + text + "\" (expected +HH:MM or -HH:MM)");
        if (oh > 23 || om > 59) return Engine::Err("offset out of range in \"" + text + "\"");
        // Seconds ahead of UTC: +01:00 gives 3600, -05:30 gives -19800.
        offsetSeconds = sign * (oh * 3600 + om * 60);
    }
    if (*p != '\0') return Engine::Err("unexpected text after the date-time in \"" + text + "\"");
    // timegm would quietly turn 30 February into a day in March, so impossible dates are refused
    // first. The month is tested before DaysInMonth uses it as an index. Second 60 is let through
    // for leap seconds, and timegm carries it into the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 || s > 60)
        return Engine::Err("no such date-time: \"" + text + "\"");
    std::tm tm{};
    // std::tm counts years from 1900 and months from 0, so December 2026 is 126 and 11.
    tm.tm_year = y - 1900;
    tm.tm_mon = mo - 1;
    tm.tm_mday = d;
    tm.tm_hour = h;
    tm.tm_min = mi;
    tm.tm_sec = s;
    // timegm reads the fields as UTC whatever the machine's time zone, unlike mktime. Subtracting
    // the offset turns local time into UTC: 10:00:00+01:00 becomes 09:00:00.
    int64_t secs = static_cast<int64_t>(timegm(&tm)) - offsetSeconds;
    return secs * 1000000;
}

// `args` starts after the program name. A repeated option overwrites its earlier value, except
// --report and --tap, which add to their lists.
Engine::Result<LaunchOptions> ParseCommandLine(const std::vector<std::string>& args) {
    LaunchOptions o;
    // A variable rather than more #ifdefs, so the developer branches compile in both builds; when
    // it is false their options fall through to the unknown-option error.
    bool developer =
#ifdef BRAMBIX_DEVELOPER
        true;
#else
        false;
#endif
    for (size_t i = 0; i < args.size(); ++i) {
        std::string a = args[i];
        std::string value;
        bool hasInline = false;
        // Splits "--name=value" at the first '=', so a value may itself contain one. `hasInline`
        // tells "--scene=" (an empty value) from "--scene", whose value is the next argument.
        if (auto eq = a.find('='); a.rfind("--", 0) == 0 && eq != std::string::npos) {
            value = a.substr(eq + 1);
            a = a.substr(0, eq);
            hasInline = true;
        }
        // Advancing `i` consumes the following argument, so the loop does not read it as an
        // option; call this once per option. The argument is taken even if it begins with a dash,
        // which lets "--frames -5" reach its range check.
        auto next = [&](const char* what) -> Engine::Result<std::string> {
            if (hasInline) return value;
            if (i + 1 >= args.size()) return Engine::Err(a + " needs " + what);
            return args[++i];
        };
        // An on/off switch takes no value: "--headless=no" would otherwise read as on.
        auto noValue = [&]() -> Engine::Result<void> {
            if (hasInline) return Engine::Err(a + " takes no value, not \"" + value + "\"");
            return Engine::Ok();
        };
        // A folder given as empty text would silently mean the current folder.
        auto folder = [&](std::string& out) -> Engine::Result<void> {
            auto v = next("a folder");
            if (!v) return Engine::Err(v.error());
            if (v->empty()) return Engine::Err(a + " needs a folder, not an empty text");
            out = *v;
            return Engine::Ok();
        };
        // The type of `out` sets the range: the unsigned 64-bit seed refuses "-1", while an int
        // takes it and leaves the lower bound to the caller.
        auto number = [&](const char* what, auto& out) -> Engine::Result<void> {
            auto v = next(what);
            if (!v) return Engine::Err(v.error());
            if (!ParseNumber(*v, out)) return Engine::Err(a + " needs " + what + ", not \"" + *v + "\"");
            return Engine::Ok();
        };
        if (a == "--help" || a == "-h") {
            if (auto r = noValue(); !r) return Engine::Err(r.error());
            o.help = true;
        } else if (a == "--profile") {
            auto v = next("phone or tablet");
            if (!v) return Engine::Err(v.error());
            if (*v != "phone" && *v != "tablet") return Engine::Err("--profile is phone or tablet, not \"" + *v + "\"");
            o.profile = *v;
        } else if (a == "--headless") {
            if (auto r = noValue(); !r) return Engine::Err(r.error());
            o.headless = true;
        } else if (a == "--screenshot") {
            auto v = next("a file name");
            if (!v) return Engine::Err(v.error());
            o.screenshot = *v;
        } else if (a == "--frames") {
            if (auto r = number("a number of frames", o.frames); !r) return Engine::Err(r.error());
            // Negative counts are refused because -1 marks "not given", which the screenshot
            // default below depends on.
            if (o.frames < 0) return Engine::Err("--frames needs a number of frames of 0 or more");
        } else if (a == "--scene") {
            auto v = next("a scene name");
            if (!v) return Engine::Err(v.error());
            o.scene = *v;
        } else if (a == "--level") {
            if (auto r = number("a level number", o.level); !r) return Engine::Err(r.error());
            // 0 is the field's value when no level was asked for, so it cannot be given.
            if (o.level < 1) return Engine::Err("--level needs a level number of 1 or more");
        } else if (a == "--seed") {
            // from_chars cannot write into an optional, so the number is read into a local first.
            uint64_t seed = 0;
            if (auto r = number("a number", seed); !r) return Engine::Err(r.error());
            o.seed = seed;
        } else if (a == "--data-dir") {
            if (auto r = folder(o.dataDir); !r) return Engine::Err(r.error());
        } else if (a == "--assets") {
            if (auto r = folder(o.assetsDir); !r) return Engine::Err(r.error());
        } else if (developer && a == "--clock") {
            auto v = next("an ISO 8601 date-time");
            if (!v) return Engine::Err(v.error());
            auto micros = ParseIsoUtcMicros(*v);
            if (!micros) return Engine::Err("--clock: " + micros.error());
            o.clockUtcMicros = *micros;
        } else if (developer && a == "--popup") {
            auto v = next("a popup name");
            if (!v) return Engine::Err(v.error());
            if (!PopupTable::Find(*v)) return Engine::Err("--popup: the popup table has no \"" + *v + "\"");
            o.popup = *v;
        } else if (developer && a == "--report") {
            auto v = next("TYPE[:BLOCK[:STARS]]");
            if (!v) return Engine::Err(v.error());
            auto report = ParseMissionReport(*v);
            if (!report) return Engine::Err("--report: " + report.error());
            o.reports.push_back(*report);
        } else if (developer && a == "--tap") {
            auto v = next("the path of an object");
            if (!v) return Engine::Err(v.error());
            if (v->empty()) return Engine::Err("--tap needs the path of an object");
            o.taps.push_back(*v);
        } else if (developer && a == "--autoplay") {
            if (auto r = noValue(); !r) return Engine::Err(r.error());
            o.autoplay = true;
        } else if (developer && a == "--window") {
            if (auto r = noValue(); !r) return Engine::Err(r.error());
            o.window = true;
        } else if (developer && a == "--levels") {
            auto v = next("a range A-B");
            if (!v) return Engine::Err(v.error());
            // A single number stands for both ends: "5" plays 5 to 5, "3-7" splits into 3 and 7.
            // "-3" leaves the first part empty and fails as a number.
            auto dash = v->find('-');
            std::string from = dash == std::string::npos ? *v : v->substr(0, dash);
            std::string to = dash == std::string::npos ? *v : v->substr(dash + 1);
            if (!ParseNumber(from, o.levelsFrom) || !ParseNumber(to, o.levelsTo) || o.levelsFrom < 1 ||
                o.levelsTo < o.levelsFrom)
                return Engine::Err("--levels needs a range A-B with 1 <= A <= B, not \"" + *v + "\"");
        } else if (developer && a == "--runs") {
            if (auto r = number("a number of runs", o.runs); !r) return Engine::Err(r.error());
            if (o.runs < 1) return Engine::Err("--runs needs 1 or more");
        } else {
            // Quotes args[i] rather than `a`, which has lost any "=value" part.
            return Engine::Err("unknown option \"" + args[i] + "\"");
        }
    }
    if (o.headless && !o.screenshot.empty())
        return Engine::Err("--headless draws nothing and --screenshot draws offscreen: give one of them");
    // An explicit --frames 0 is kept; only a missing count becomes 240, which is 4 seconds of game
    // time at the launcher's fixed step of 1/60 s.
    if (!o.screenshot.empty() && o.frames < 0) o.frames = 240;
    if (o.window && (!o.autoplay || o.headless || !o.screenshot.empty()))
        return Engine::Err("--window goes with --autoplay, and not with --headless or --screenshot");
    // The bot runs headless unless a screenshot or the window was asked for. This comes after the
    // checks above so that they judge the --headless the user typed, not the one implied here.
    if (o.autoplay) o.headless = o.headless || (o.screenshot.empty() && !o.window);
    return o;
}

}  // namespace App
