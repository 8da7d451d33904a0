/*
 * Turns tick counts into calendar fields and text and back, with arithmetic that saturates instead
 * of overflowing. DateToDays and PartsOf are the inverse pair beneath it: the first builds a day
 * number from year, month and day, the second takes one apart. Text output goes from ToString
 * through StandardPattern, which expands a one-letter format, to FormatCustom. Parsing runs the
 * same patterns the other way: ParseCustom fills a Parsed record, and only if that succeeds does
 * Build check the ranges and make the value. Conversions between local and universal time ask
 * Clock for the offset at the moment concerned, so their results follow the machine's zone.
 */
#include "platform/data/DateTime.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/engine/Clock.h"

namespace Engine {
namespace {

// Lengths of the Gregorian cycles in days: 400 years hold 97 leap days (400 * 365 + 97), 100 years
// hold 24 unless they end in a leap century, and 4 years hold one.
constexpr int64_t kDaysPer400Years = 146097;
constexpr int64_t kDaysPer100Years = 36524;
constexpr int64_t kDaysPer4Years = 1461;
// One millisecond more than the whole supported range, so adding or subtracting it from any
// date-time reaches the end of the range, while its tick count still fits in 64 bits.
constexpr int64_t kMaxMillis = DateTime::MaxTicks / TimeSpan::TicksPerMillisecond + 1;

// Days of the year that lie before each month: entry month - 1 is the start of the month and entry
// month its end. The thirteenth entry, the length of the year, ends the search in PartsOf and
// gives December its length.
constexpr std::array<int, 13> kDaysToMonth365 = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr std::array<int, 13> kDaysToMonth366 = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

// Indexed by the DayOfWeek value, so Sunday must stay first here and in the abbreviations.
// ReadName returns the same index when parsing.
constexpr std::array<const char*, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
constexpr std::array<const char*, 7> kDayAbbreviations = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
constexpr std::array<const char*, 12> kMonthNames = {"January", "February", "March",     "April",
                                                     "May",     "June",     "July",      "August",
                                                     "September", "October", "November", "December"};
constexpr std::array<const char*, 12> kMonthAbbreviations = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Adds and limits the sum to lo..hi. A sum can overflow only when both operands have the same
// sign, so the sign of b alone tells which end was passed.
int64_t ClampAdd(int64_t a, int64_t b, int64_t lo, int64_t hi) {
    int64_t r;
    if (__builtin_add_overflow(a, b, &r)) return b > 0 ? hi : lo;
    return r < lo ? lo : r > hi ? hi : r;
}

// Rounds a double amount of some unit to whole milliseconds, as the platform's dates do.
int64_t MillisecondsOf(double value, double millisPerUnit) {
    // NaN fails every comparison below and would reach the integer cast, which is undefined for
    // it.
    if (std::isnan(value)) return 0;
    // Half a unit is added away from zero and the cast then cuts the rest: 2.5 ms becomes 3 and
    // -2.5 ms becomes -3.
    const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
    // The bound is chosen so that callers can multiply the result by TicksPerMillisecond without
    // overflow. It also keeps infinities and huge values away from the cast.
    const double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    if (millis >= limit) return INT64_MAX / TimeSpan::TicksPerMillisecond;
    if (millis <= -limit) return -(INT64_MAX / TimeSpan::TicksPerMillisecond);
    return static_cast<int64_t>(millis);
}

// Whole days from 0001-01-01 to the given date. For 1970-01-01, y is 1969 and the sum is 718685 +
// 492 - 19 + 4 = 719162, which times TicksPerDay is UnixEpochTicks. The month indexes the table
// unchecked, so callers must have brought it into 1..12 first.
int64_t DateToDays(int year, int month, int day) {
    const auto& table = DateTime::IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    const int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400 + table[month - 1] + day - 1;
}

struct DateParts {
    int year, month, day, dayOfYear;
};

// Peels off 400-, 100-, 4- and 1-year blocks from the day number; n is what remains, counted from
// zero, and ends as the day within the year. Expects ticks that are not negative, which the
// DateTime constructors ensure.
DateParts PartsOf(int64_t ticks) {
    int64_t n = ticks / TimeSpan::TicksPerDay;
    const int64_t y400 = n / kDaysPer400Years;
    n -= y400 * kDaysPer400Years;
    int64_t y100 = n / kDaysPer100Years;
    // The last day of a 400-year cycle is day 146096, and 146096 / 36524 gives 4. It still belongs
    // to the fourth century, whose index is 3.
    if (y100 == 4) y100 = 3;
    n -= y100 * kDaysPer100Years;
    const int64_t y4 = n / kDaysPer4Years;
    n -= y4 * kDaysPer4Years;
    int64_t y1 = n / 365;
    // The same for the last day of a leap year: day 1460 of a four-year block divides to 4 but is
    // 31 December of the fourth year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    DateParts p{};
    p.year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    p.dayOfYear = static_cast<int>(n) + 1;
    // The fourth year of a block is a leap year, except when the block is the last of its century
    // (y4 == 24); that year is a multiple of 100 and is leap only in the fourth century of the
    // cycle.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const auto& table = leap ? kDaysToMonth366 : kDaysToMonth365;
    // Finds the first month whose end lies beyond n. With n = 59, a leap year stops at February
    // (59 < 60) and gives the 29th; a common year goes on to March and gives the 1st. The last
    // table entry is greater than n, so the loop stops by 12.
    int m = 1;
    while (n >= table[m]) ++m;
    p.month = m;
    p.day = static_cast<int>(n - table[m - 1]) + 1;
    return p;
}

int64_t LocalOffsetTicksAtUtc(int64_t utcTicks) {
    // A tick is 100 ns, so ten of them make the microsecond that Clock works in. The result is
    // negative before 1970.
    const int64_t micros = (utcTicks - DateTime::UnixEpochTicks) / 10;
    return Clock::LocalOffsetSeconds(micros) * TimeSpan::TicksPerSecond;
}

// The offset that applies to a local date-time (found through the UTC moment it stands for).
int64_t LocalOffsetTicksAtLocal(int64_t localTicks) {
    // The local time is first looked up as if it were UTC, which can land on the wrong side of an
    // offset change; the second lookup corrects that. If +1h becomes +2h at 01:00 UTC, local 01:30
    // first finds +2h, then asks for 23:30 UTC the day before and gets +1h.
    const int64_t guess = LocalOffsetTicksAtUtc(localTicks);
    return LocalOffsetTicksAtUtc(localTicks - guess);
}

// The width is a minimum and the sign does not count towards it: 5 at width 2 gives "05", 123
// stays "123".
void AppendPadded(std::string& out, int64_t value, int width) {
    char buffer[32];
    const bool negative = value < 0;
    // Negating as unsigned also works for INT64_MIN, which has no positive counterpart in int64_t.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    const int digits = static_cast<int>(end - buffer);
    if (negative) out.push_back('-');
    for (int i = digits; i < width; ++i) out.push_back('0');
    out.append(buffer, end);
}

// Length of the run of equal characters starting at pos. It is at least 1 for a valid pos, so the
// format loops that step by it always move on.
int RepeatCount(std::string_view format, size_t pos) {
    size_t end = pos;
    while (end < format.size() && format[end] == format[pos]) ++end;
    return static_cast<int>(end - pos);
}

void AppendOffset(std::string& out, int64_t offsetTicks, int style) {
    // style 1: "+1", 2: "+01", 3: "+01:00"
    out.push_back(offsetTicks < 0 ? '-' : '+');
    const int64_t minutes = std::llabs(offsetTicks) / TimeSpan::TicksPerMinute;
    // Styles 1 and 2 drop the minutes, so an offset of five and a half hours prints as "+5" or
    // "+05"; only style 3 shows "+05:30".
    if (style == 1) {
        AppendPadded(out, minutes / 60, 1);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (style == 3) {
            out.push_back(':');
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

// The custom pattern behind each standard one-letter format of the invariant culture.
std::string_view StandardPattern(char letter) {
    // An empty result means the letter is no standard format. ToString then treats it as a custom
    // pattern, while TryParseExact refuses it.
    switch (letter) {
        case 'd': return "MM/dd/yyyy";
        case 'D': return "dddd, dd MMMM yyyy";
        case 'f': return "dddd, dd MMMM yyyy HH:mm";
        case 'F': return "dddd, dd MMMM yyyy HH:mm:ss";
        case 'g': return "MM/dd/yyyy HH:mm";
        case 'G': return "MM/dd/yyyy HH:mm:ss";
        case 'm':
        case 'M': return "MMMM dd";
        case 'o':
        case 'O': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK";
        case 'r':
        case 'R': return "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'";
        case 's': return "yyyy'-'MM'-'dd'T'HH':'mm':'ss";
        case 't': return "HH:mm";
        case 'T': return "HH:mm:ss";
        case 'u': return "yyyy'-'MM'-'dd HH':'mm':'ss'Z'";
        case 'y':
        case 'Y': return "yyyy MMMM";
        default: return {};
    }
}

// Unspecified is treated as local here, as in ToUniversalTime.
int64_t OffsetOf(const DateTime& value) {
    switch (value.Kind()) {
        case DateTimeKind::Utc: return 0;
        default: return LocalOffsetTicksAtLocal(value.Ticks());
    }
}

std::string FormatCustom(const DateTime& value, std::string_view format) {
    std::string out;
    const DateParts date = PartsOf(value.Ticks());
    const int64_t fraction = value.Ticks() % TimeSpan::TicksPerSecond;
    // The loop header has no step: each case moves i past what it used, either the whole run of
    // letters or, for K, '%' and plain characters, a single one.
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RepeatCount(format, i);
        switch (ch) {
            case 'd':
                if (n <= 2) AppendPadded(out, date.day, n);
                else out += (n == 3 ? kDayAbbreviations : kDayNames)[static_cast<int>(value.DayOfWeek())];
                i += n;
                break;
            case 'M':
                if (n <= 2) AppendPadded(out, date.month, n);
                else out += (n == 3 ? kMonthAbbreviations : kMonthNames)[date.month - 1];
                i += n;
                break;
            case 'y':
                if (n <= 2) AppendPadded(out, date.year % 100, n);
                else AppendPadded(out, date.year, n);
                i += n;
                break;
            case 'h': {
                // The 12-hour clock has no zero: hours 0 and 12 both print as 12.
                int h = value.Hour() % 12;
                AppendPadded(out, h == 0 ? 12 : h, n >= 2 ? 2 : 1);
                i += n;
                break;
            }
            case 'H': AppendPadded(out, value.Hour(), n >= 2 ? 2 : 1); i += n; break;
            case 'm': AppendPadded(out, value.Minute(), n >= 2 ? 2 : 1); i += n; break;
            case 's': AppendPadded(out, value.Second(), n >= 2 ? 2 : 1); i += n; break;
            case 'f':
            case 'F': {
                // A tick count has seven decimal places, so longer runs print no more than seven
                // digits.
                const int digits = n > 7 ? 7 : n;
                int64_t part = fraction;
                // Lower digits are cut off, not rounded, so a fraction never carries into the
                // seconds. With "fff", 1234567 ticks give "123" and 50000 ticks give 5, padded to
                // "005".
                for (int k = digits; k < 7; ++k) part /= 10;
                std::string text;
                AppendPadded(text, part, digits);
                // F drops trailing zeros, and if nothing is left also the point already written
                // before it: "ss.FFF" on a whole second prints just the seconds.
                if (ch == 'F') {
                    while (!text.empty() && text.back() == '0') text.pop_back();
                    if (text.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += text;
                i += n;
                break;
            }
            case 't':
                out += n == 1 ? (value.Hour() < 12 ? "A" : "P") : (value.Hour() < 12 ? "AM" : "PM");
                i += n;
                break;
            case 'z': AppendOffset(out, OffsetOf(value), n >= 3 ? 3 : n); i += n; break;
            case 'K':
                if (value.Kind() == DateTimeKind::Utc) out.push_back('Z');
                else if (value.Kind() == DateTimeKind::Local) AppendOffset(out, OffsetOf(value), 3);
                i += 1;
                break;
            case '\'':
            case '"': {
                // A literal runs to the next quote of the same sort, so the other sort can stand
                // inside it. A backslash takes the next character as it is, and an unclosed
                // literal runs to the end of the format.
                size_t end = i + 1;
                while (end < format.size() && format[end] != ch) {
                    if (format[end] == '\\' && end + 1 < format.size()) ++end;
                    out.push_back(format[end]);
                    ++end;
                }
                i = end < format.size() ? end + 1 : end;
                break;
            }
            case '\\':
                if (i + 1 < format.size()) out.push_back(format[i + 1]);
                i += 2;
                break;
            // Prints nothing itself. It makes a one-letter custom format possible: "%d" is two
            // characters long, so ToString does not take it for the standard format d.
            case '%': i += 1; break;
            default: out.push_back(ch); i += 1; break;
        }
    }
    return out;
}

// ---- parsing -------------------------------------------------------------------------------

struct Parsed {
    // Fields that the format does not mention keep these values, so a pattern with only a time
    // yields that time on 0001-01-01.
    int year = 1, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    int64_t fraction = 0;  // ticks
    // -1 means that the text had no such field. Build relies on this to tell a 12-hour time from a
    // 24-hour one and to skip the weekday check.
    int hour12 = -1;
    int pm = -1;
    int dayOfWeek = -1;
    bool hasOffset = false;
    bool utc = false;
    int64_t offsetTicks = 0;
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads up to maxDigits digits and succeeds if there were at least minDigits. On failure pos may
// already have moved, so callers give up the whole parse rather than try again from there.
bool ReadDigits(std::string_view text, size_t& pos, int minDigits, int maxDigits, int64_t& value) {
    int count = 0;
    value = 0;
    while (pos < text.size() && count < maxDigits && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++count;
    }
    return count >= minDigits;
}

// Folds ASCII letters only, so matching names does not depend on the process locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool MatchesWord(std::string_view text, size_t pos, std::string_view word) {
    // The subtraction is unsigned and needs pos <= text.size(); the readers here keep to that by
    // never stepping past the end.
    if (text.size() - pos < word.size()) return false;
    for (size_t k = 0; k < word.size(); ++k)
        if (Lower(text[pos + k]) != Lower(word[k])) return false;
    return true;
}

template <size_t N>
int ReadName(std::string_view text, size_t& pos, const std::array<const char*, N>& names) {
    // The first match wins. No name in a table is the beginning of another, so the order of the
    // table matters only for the index returned.
    for (size_t k = 0; k < N; ++k) {
        std::string_view name = names[k];
        if (MatchesWord(text, pos, name)) {
            pos += name.size();
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Reads "Z" or a signed offset into p. With optional set, text that starts with neither succeeds
// and consumes nothing; anything left over is then caught by the rest of the pattern or by the
// final length check in ParseCustom.
bool ReadOffset(std::string_view text, size_t& pos, Parsed& p, bool allowZ, bool optional) {
    if (pos >= text.size()) return optional;
    if (allowZ && text[pos] == 'Z') {
        ++pos;
        p.utc = true;
        return true;
    }
    if (text[pos] != '+' && text[pos] != '-') return optional;
    const bool negative = text[pos] == '-';
    ++pos;
    int64_t hours = 0, minutes = 0;
    if (!ReadDigits(text, pos, 1, 2, hours) || hours > 14) return false;
    // The minutes are optional, but a colon commits to two digits: "+05" and "+05:30" are
    // accepted, "+05:3" is not.
    if (pos < text.size() && text[pos] == ':') {
        ++pos;
        if (!ReadDigits(text, pos, 2, 2, minutes) || minutes > 59) return false;
    }
    p.hasOffset = true;
    // The sign covers hours and minutes together: "-05:30" is minus 330 minutes.
    p.offsetTicks = (hours * 60 + minutes) * TimeSpan::TicksPerMinute * (negative ? -1 : 1);
    return true;
}

// Walks the format as FormatCustom does, but consumes text instead of writing it. It checks shape
// only; whether a month or an hour exists is left to Build.
bool ParseCustom(std::string_view text, std::string_view format, Parsed& p) {
    size_t pos = 0;
    for (size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const int n = RepeatCount(format, i);
        int64_t v = 0;
        switch (ch) {
            case 'd':
                if (n <= 2) {
                    // The run length is the minimum: "d" takes "7" or "07", "dd" takes only "07".
                    if (!ReadDigits(text, pos, n, 2, v)) return false;
                    p.day = static_cast<int>(v);
                } else {
                    p.dayOfWeek = n == 3 ? ReadName(text, pos, kDayAbbreviations) : ReadName(text, pos, kDayNames);
                    if (p.dayOfWeek < 0) return false;
                }
                i += n;
                break;
            case 'M':
                if (n <= 2) {
                    if (!ReadDigits(text, pos, n, 2, v)) return false;
                    p.month = static_cast<int>(v);
                } else {
                    int m = n == 3 ? ReadName(text, pos, kMonthAbbreviations) : ReadName(text, pos, kMonthNames);
                    if (m < 0) return false;
                    p.month = m + 1;
                }
                i += n;
                break;
            case 'y':
                if (n <= 2) {
                    if (!ReadDigits(text, pos, n, 2, v)) return false;
                    // Two-digit years below 50 fall in the 2000s and the others in the 1900s: 49
                    // is 2049, 50 is 1950.
                    p.year = static_cast<int>(v < 50 ? 2000 + v : 1900 + v);
                } else {
                    if (!ReadDigits(text, pos, n, n > 4 ? n : 4, v)) return false;
                    p.year = static_cast<int>(v);
                }
                i += n;
                break;
            case 'h':
                if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, v)) return false;
                p.hour12 = static_cast<int>(v);
                i += n;
                break;
            case 'H':
            case 'm':
            case 's':
                if (!ReadDigits(text, pos, n >= 2 ? 2 : 1, 2, v)) return false;
                (ch == 'H' ? p.hour : ch == 'm' ? p.minute : p.second) = static_cast<int>(v);
                i += n;
                break;
            case 'f':
            case 'F': {
                const int digits = n > 7 ? 7 : n;
                size_t start = pos;
                // f demands exactly its number of digits; F accepts fewer, even none.
                if (!ReadDigits(text, pos, ch == 'f' ? digits : 0, digits, v)) return false;
                // Scales by the count of digits read, not by the value, so leading zeros keep
                // their weight: "5" becomes 5000000 ticks (half a second) and "05" becomes 500000.
                for (size_t k = pos - start; k < 7; ++k) v *= 10;
                p.fraction = v;
                i += n;
                break;
            }
            case 't':
                if (MatchesWord(text, pos, n == 1 ? "A" : "AM")) p.pm = 0;
                else if (MatchesWord(text, pos, n == 1 ? "P" : "PM")) p.pm = 1;
                else return false;
                pos += n == 1 ? 1 : 2;
                i += n;
                break;
            case 'z':
                // For z an offset must be present and "Z" is refused; K below takes an offset, "Z"
                // or nothing, matching what FormatCustom writes for the three kinds.
                if (!ReadOffset(text, pos, p, false, false)) return false;
                i += n;
                break;
            case 'K':
                if (!ReadOffset(text, pos, p, true, true)) return false;
                i += 1;
                break;
            case '\'':
            case '"': {
                size_t end = i + 1;
                while (end < format.size() && format[end] != ch) {
                    if (format[end] == '\\' && end + 1 < format.size()) ++end;
                    // Literal characters must match exactly, including case, unlike day and month
                    // names.
                    if (pos >= text.size() || text[pos] != format[end]) return false;
                    ++pos;
                    ++end;
                }
                i = end < format.size() ? end + 1 : end;
                break;
            }
            case '\\':
                if (i + 1 >= format.size() || pos >= text.size() || text[pos] != format[i + 1]) return false;
                ++pos;
                i += 2;
                break;
            case '%': i += 1; break;
            default:
                if (pos >= text.size() || text[pos] != ch) return false;
                ++pos;
                i += 1;
                break;
        }
    }
    // Text left over after the pattern is a failure. This lets TryParse go through its forms
    // without a short one accepting the start of a longer text.
    return pos == text.size();
}

// Turns the fields into a date-time and rejects what is out of range, where the DateTime
// constructor would clamp: 30 February gives no value here.
std::optional<DateTime> Build(const Parsed& p) {
    if (p.year < 1 || p.year > 9999 || p.month < 1 || p.month > 12) return std::nullopt;
    if (p.day < 1 || p.day > DateTime::DaysInMonth(p.year, p.month)) return std::nullopt;
    int hour = p.hour;
    if (p.hour12 >= 0) {
        if (p.hour12 < 1 || p.hour12 > 12) return std::nullopt;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM is hour 0, 12 PM is
        // 12 and 1 PM is 13. Without a designator the hour counts as morning.
        hour = p.hour12 % 12 + (p.pm == 1 ? 12 : 0);
    } else if (p.pm >= 0) {
        // A 24-hour field together with a designator: 5 PM becomes 17, 12 AM becomes 0, and 13
        // with either one is refused.
        if (hour > 12) return std::nullopt;
        if (p.pm == 1 && hour < 12) hour += 12;
        if (p.pm == 0 && hour == 12) hour = 0;
    }
    if (hour > 23 || p.minute > 59 || p.second > 59) return std::nullopt;
    int64_t ticks = DateToDays(p.year, p.month, p.day) * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
                    p.minute * TimeSpan::TicksPerMinute + p.second * TimeSpan::TicksPerSecond + p.fraction;
    DateTime result(ticks, DateTimeKind::Unspecified);
    // A weekday in the text must agree with the date. It can be checked only now, because the day
    // is computed from the finished ticks.
    if (p.dayOfWeek >= 0 && static_cast<int>(result.DayOfWeek()) != p.dayOfWeek) return std::nullopt;
    if (p.utc) return DateTime(ticks, DateTimeKind::Utc);
    if (p.hasOffset) {
        // The moment in the machine's local time; only the result needs to be in range (the
        // first local moment of year 1 lies before year 1 in UTC).
        const int64_t utc = ticks - p.offsetTicks;
        // Only the offset lookup uses the clamped moment. The sum below starts from the true one,
        // so a time near either end of the range is not shifted.
        const int64_t clamped = utc < 0 ? 0 : utc > DateTime::MaxTicks ? DateTime::MaxTicks : utc;
        const int64_t local = utc + LocalOffsetTicksAtUtc(clamped);
        if (local < 0 || local > DateTime::MaxTicks) return std::nullopt;
        return DateTime(local, DateTimeKind::Local);
    }
    return result;
}

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

// ---- TimeSpan ------------------------------------------------------------------------------

TimeSpan::TimeSpan(int hours, int minutes, int seconds)
    : ticks_((static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds) * TicksPerSecond) {}

// With four or five arguments the first is days, with three it is hours. The parts are widened
// before multiplying so that large values do not overflow int.
TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds)
    : ticks_(((static_cast<int64_t>(days) * 86400 + static_cast<int64_t>(hours) * 3600 +
               static_cast<int64_t>(minutes) * 60 + seconds) *
                  1000 +
              milliseconds) *
             TicksPerMillisecond) {}

// The factor is the number of milliseconds in the unit. MillisecondsOf limits its result so that
// the product fits, and amounts under half a millisecond become zero.
TimeSpan TimeSpan::FromMilliseconds(double value) { return TimeSpan(MillisecondsOf(value, 1) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromSeconds(double value) { return TimeSpan(MillisecondsOf(value, 1e3) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromMinutes(double value) { return TimeSpan(MillisecondsOf(value, 6e4) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromHours(double value) { return TimeSpan(MillisecondsOf(value, 3.6e6) * TicksPerMillisecond); }
TimeSpan TimeSpan::FromDays(double value) { return TimeSpan(MillisecondsOf(value, 8.64e7) * TicksPerMillisecond); }

TimeSpan TimeSpan::Duration() const { return ticks_ < 0 ? -*this : *this; }

// INT64_MIN has no positive counterpart, so the longest negative span negates to MaxValue.
// Duration and subtraction inherit this.
TimeSpan TimeSpan::operator-() const { return TimeSpan(ticks_ == INT64_MIN ? INT64_MAX : -ticks_); }

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(ClampAdd(ticks_, other.ticks_, INT64_MIN, INT64_MAX));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const { return *this + (-other); }

std::string TimeSpan::ToString() const {
    std::string out;
    // The magnitude is taken as unsigned so that MinValue can be printed too. A span of 93784
    // seconds then splits into "1.02:03:04".
    uint64_t t = ticks_ < 0 ? 0 - static_cast<uint64_t>(ticks_) : static_cast<uint64_t>(ticks_);
    if (ticks_ < 0) out.push_back('-');
    const uint64_t days = t / TicksPerDay;
    if (days != 0) {
        out += std::to_string(days);
        out.push_back('.');
    }
    AppendPadded(out, static_cast<int64_t>((t / TicksPerHour) % 24), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<int64_t>((t / TicksPerMinute) % 60), 2);
    out.push_back(':');
    AppendPadded(out, static_cast<int64_t>((t / TicksPerSecond) % 60), 2);
    // A fraction is written with all seven digits: half a second is ".5000000".
    if (const uint64_t fraction = t % TicksPerSecond; fraction != 0) {
        out.push_back('.');
        AppendPadded(out, static_cast<int64_t>(fraction), 7);
    }
    return out;
}

// ---- DateTime ------------------------------------------------------------------------------

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    // Zero for a month that does not exist, which also guards the table access below.
    if (month < 1 || month > 12) return 0;
    const auto& table = IsLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
    return table[month] - table[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond,
                   DateTimeKind kind)
    : kind_(kind) {
    auto clamp = [](int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; };
    // Year and month are settled first because the last valid day depends on them: 31 February
    // 2025 becomes the 28th.
    year = clamp(year, 1, 9999);
    month = clamp(month, 1, 12);
    day = clamp(day, 1, DaysInMonth(year, month));
    ticks_ = DateToDays(year, month, day) * TimeSpan::TicksPerDay + clamp(hour, 0, 23) * TimeSpan::TicksPerHour +
             clamp(minute, 0, 59) * TimeSpan::TicksPerMinute + clamp(second, 0, 59) * TimeSpan::TicksPerSecond +
             clamp(millisecond, 0, 999) * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixMicroseconds(int64_t utcMicros) {
    int64_t ticks = 0;
    // Ten ticks to the microsecond can overflow; the product then saturates in the direction of
    // the input, and the sum below stops at the matching end of the range.
    if (__builtin_mul_overflow(utcMicros, int64_t{10}, &ticks)) ticks = utcMicros < 0 ? INT64_MIN : INT64_MAX;
    return DateTime(ClampAdd(UnixEpochTicks, ticks, 0, MaxTicks), DateTimeKind::Utc);
}

int64_t DateTime::ToUnixMicroseconds() const {
    // An unspecified value is read as local time here. The division below drops parts of a
    // microsecond towards 1970.
    const DateTime utc = ToUniversalTime();
    return (utc.ticks_ - UnixEpochTicks) / 10;
}

DateTime DateTime::UtcNow() { return FromUnixMicroseconds(Clock::UtcMicros()); }

// The time of Clock is read once as UTC and then shifted, so the result carries the kind Local,
// and so does Today.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

DateTime DateTime::Today() { return Now().Date(); }

int DateTime::Year() const { return PartsOf(ticks_).year; }
int DateTime::Month() const { return PartsOf(ticks_).month; }
int DateTime::Day() const { return PartsOf(ticks_).day; }
int DateTime::DayOfYear() const { return PartsOf(ticks_).dayOfYear; }

::Engine::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<::Engine::DayOfWeek>((ticks_ / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const { return DateTime(ticks_ - ticks_ % TimeSpan::TicksPerDay, kind_); }

DateTime DateTime::Add(TimeSpan span) const { return DateTime(ClampAdd(ticks_, span.Ticks(), 0, MaxTicks), kind_); }

DateTime DateTime::AddMilliseconds(double value) const {
    int64_t millis = MillisecondsOf(value, 1);
    // The limit is wider than the whole range, so cutting the amount does not change the result:
    // Add would stop at the same end anyway.
    if (millis >= kMaxMillis) millis = kMaxMillis;
    if (millis <= -kMaxMillis) millis = -kMaxMillis;
    return Add(TimeSpan(millis * TimeSpan::TicksPerMillisecond));
}

// The unit is converted before rounding, so fractions count to the nearest millisecond: half a
// second adds 500 ms, 0.0004 seconds add nothing.
DateTime DateTime::AddSeconds(double value) const { return AddMilliseconds(value * 1e3); }
DateTime DateTime::AddMinutes(double value) const { return AddMilliseconds(value * 6e4); }
DateTime DateTime::AddHours(double value) const { return AddMilliseconds(value * 3.6e6); }
DateTime DateTime::AddDays(double value) const { return AddMilliseconds(value * 8.64e7); }

DateTime DateTime::AddMonths(int months) const {
    const DateParts p = PartsOf(ticks_);
    int64_t index = static_cast<int64_t>(p.month) - 1 + months;
    // Division rounded down, since C++ rounds towards zero. One month before January 2026 has
    // index -1; (-1 - 11) / 12 is -1, so the year is 2025, and the next line gives month 12.
    int64_t year = p.year + (index >= 0 ? index / 12 : (index - 11) / 12);
    int month = static_cast<int>(((index % 12) + 12) % 12) + 1;
    // Outside years 1..9999 the result is the very first or last tick, so the time of day is not
    // kept.
    if (year < 1) return DateTime(0, kind_);
    if (year > 9999) return DateTime(MaxTicks, kind_);
    // The day is cut to the length of the target month: 31 January plus one month is 28 or 29
    // February. Going back a month therefore does not always restore the date.
    const int day = std::min(p.day, DaysInMonth(static_cast<int>(year), month));
    return DateTime(DateToDays(static_cast<int>(year), month, day) * TimeSpan::TicksPerDay +
                        ticks_ % TimeSpan::TicksPerDay,
                    kind_);
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // Subtracts the offset valid at this local time; ToLocalTime adds the one valid at the UTC
    // moment. Both stop at the ends of the range.
    return DateTime(ClampAdd(ticks_, -LocalOffsetTicksAtLocal(ticks_), 0, MaxTicks), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ClampAdd(ticks_, LocalOffsetTicksAtUtc(ticks_), 0, MaxTicks), DateTimeKind::Local);
}

std::string DateTime::ToString() const { return FormatCustom(*this, StandardPattern('G')); }

std::string DateTime::ToString(std::string_view format) const {
    if (format.empty()) return ToString();
    if (format.size() == 1) {
        std::string_view pattern = StandardPattern(format[0]);
        // A single letter that is no standard format, such as H, is still valid as a custom
        // pattern.
        if (pattern.empty()) return FormatCustom(*this, format);
        // The pattern ends in a literal GMT, so a local value must be moved to UTC first. An
        // unspecified value is printed unchanged.
        if ((format[0] == 'r' || format[0] == 'R') && kind_ == DateTimeKind::Local)
            return FormatCustom(ToUniversalTime(), pattern);
        return FormatCustom(*this, pattern);
    }
    return FormatCustom(*this, format);
}

std::optional<DateTime> DateTime::TryParseExact(std::string_view text, std::string_view format) {
    std::string_view pattern = format;
    if (format.size() == 1) {
        pattern = StandardPattern(format[0]);
        if (pattern.empty()) return std::nullopt;
    }
    Parsed p;
    if (!ParseCustom(text, pattern, p)) return std::nullopt;
    // GMT is matched as plain text and leaves no mark in p, so the kind has to be set here for
    // Build to return a UTC value.
    if (format == "r" || format == "R") p.utc = true;
    return Build(p);
}

Result<DateTime> DateTime::ParseExact(std::string_view text, std::string_view format) {
    if (auto value = TryParseExact(text, format)) return *value;
    std::string message(1, '"');
    message.append(text).append("\" is not a date-time of the form \"").append(format).append(1, '"');
    return Err(std::move(message));
}

std::optional<DateTime> DateTime::TryParse(std::string_view text) {
    text = Trim(text);
    // Unlike formatting, parsing requires the point before F, so times with and without a fraction
    // need separate forms. In the slashed forms the month comes first: 12/27/2026 is accepted,
    // 27/12/2026 is not.
    static constexpr std::string_view kForms[] = {
        "yyyy'-'MM'-'dd'T'HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd'T'HH':'mm':'ssK",
        "yyyy'-'MM'-'dd'T'HH':'mmK",
        "yyyy'-'MM'-'dd HH':'mm':'ss.FFFFFFFK",
        "yyyy'-'MM'-'dd HH':'mm':'ssK",
        "yyyy'-'MM'-'dd",
        "M/d/yyyy H:mm:ss",
        "M/d/yyyy H:mm:ss.FFFFFFF",
        "M/d/yyyy H:mm",
        "M/d/yyyy h:mm:ss tt",
        "M/d/yyyy h:mm tt",
        "M/d/yyyy",
        "dddd, dd MMMM yyyy HH:mm:ss",
        "dddd, dd MMMM yyyy HH:mm",
        "dddd, dd MMMM yyyy",
    };
    for (std::string_view form : kForms)
        if (auto value = TryParseExact(text, form)) return value;
    if (auto value = TryParseExact(text, "R")) return value;
    return std::nullopt;
}

Result<DateTime> DateTime::Parse(std::string_view text) {
    if (auto value = TryParse(text)) return *value;
    std::string message(1, '"');
    message.append(text).append("\" is not a recognised date-time");
    return Err(std::move(message));
}

namespace {
// Layout of the stored value: the top bit marks local, the next one UTC, and the lower 62 bits
// hold the ticks. MaxTicks is below the ceiling of 2^62, so ticks do not reach the flags. Stored
// values depend on this layout, so changing it would make them unreadable.
constexpr uint64_t kLocalMask = 0x8000000000000000ULL;
constexpr uint64_t kUtcFlag = 0x4000000000000000ULL;
constexpr uint64_t kTicksMask = 0x3FFFFFFFFFFFFFFFULL;
constexpr int64_t kTicksCeiling = 0x4000000000000000LL;
}  // namespace

int64_t DateTime::ToBinary() const {
    if (kind_ == DateTimeKind::Local) {
        // The UTC moment, so that the value still means the same instant after a change of
        // offset; a moment before year 1 wraps below the ceiling.
        int64_t ticks = ticks_ - LocalOffsetTicksAtLocal(ticks_);
        // Midnight of 0001-01-01 at +1h lies an hour before tick 0. Adding the ceiling stores it
        // as 2^62 minus one hour, which FromBinary recognises.
        if (ticks < 0) ticks += kTicksCeiling;
        return static_cast<int64_t>(static_cast<uint64_t>(ticks) | kLocalMask);
    }
    const uint64_t flag = kind_ == DateTimeKind::Utc ? kUtcFlag : 0;
    return static_cast<int64_t>(static_cast<uint64_t>(ticks_) | flag);
}

DateTime DateTime::FromBinary(int64_t data) {
    const uint64_t bits = static_cast<uint64_t>(data);
    int64_t ticks = static_cast<int64_t>(bits & kTicksMask);
    if (bits & kLocalMask) {
        // The last day below the ceiling is far above MaxTicks, so a value there can only be a
        // wrapped negative moment; subtracting the ceiling restores it.
        if (ticks > kTicksCeiling - TimeSpan::TicksPerDay) ticks -= kTicksCeiling;
        // The offset is looked up at a moment inside the range, but added to the unclamped ticks,
        // so the wrapped midnight above comes back as tick 0.
        const int64_t utc = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
        return DateTime(ClampAdd(ticks, LocalOffsetTicksAtUtc(utc), 0, MaxTicks), DateTimeKind::Local);
    }
    return DateTime(ticks, (bits & kUtcFlag) ? DateTimeKind::Utc : DateTimeKind::Unspecified);
}

std::optional<DateTime> DateTime::FromBinaryString(std::string_view text) {
    text = Trim(text);
    int64_t value = 0;
    // The whole trimmed text must be one number that fits in 64 bits. Local values have the top
    // bit set and so appear as negative numbers; the minus sign is accepted, a plus sign is not.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return FromBinary(value);
}

}  // namespace Engine
