// Dates, time spans, number text and identifiers in the game's fixed culture. The machine's
// time zone is set to central European time (UTC+1, UTC+2 in summer) for every test here.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <regex>
#include <set>

#include "platform/data/DateTime.h"
#include "platform/data/Format.h"
#include "platform/data/Guid.h"
#include "platform/engine/Clock.h"

namespace DateTimeTestEnums {
// Checks text and arithmetic for dates, spans, numbers and identifiers, mostly through tables that
// pair an input with its exact output. Tests whose answers depend on the time zone use the
// InCentralEurope fixture, which sets TZ for one test and puts it back; the others are plain
// tests. The date constants are shared by both kinds, and three of them differ in their kind
// alone. This enum serves one row of the number table, where a value must print as its name.
enum class BoosterType { HorizontalBomb, VerticalBomb, Dynamite, ColorBomb };
// C++ keeps no enumerator names at run time, so they are listed again here for the formatter to
// print.
JSON_ENUM(BoosterType, HorizontalBomb, VerticalBomb, Dynamite, ColorBomb)
}  // namespace DateTimeTestEnums

namespace {

using Engine::DateTime;
using Engine::DateTimeKind;
using Engine::Format;
using Engine::TimeSpan;

// The tzset call makes the C library read TZ again; without it, conversions could go on using the
// old rules. The change affects the whole process.
void UseTimeZone(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
}

// A POSIX rule, so no time zone database is needed. POSIX counts west as positive, so -1 means
// UTC+1. Summer time starts on the last Sunday of March and ends on the last Sunday of October at
// 03:00.
constexpr const char* kCentralEurope = "CET-1CEST,M3.5.0,M10.5.0/3";

class InCentralEurope : public ::testing::Test {
protected:
    void SetUp() override {
        const char* tz = std::getenv("TZ");
        // Remembers whether TZ was set at all, since unset and set-but-empty can mean different
        // zones.
        hadTz_ = tz != nullptr;
        // Copied at once, because the setenv that follows may invalidate the pointer from getenv.
        if (tz) previousTz_ = tz;
        UseTimeZone(kCentralEurope);
    }
    void TearDown() override {
        if (hadTz_)
            UseTimeZone(previousTz_.c_str());
        else {
            unsetenv("TZ");
            tzset();
        }
        // One test puts the clock in manual mode; resetting it here works even when that test
        // stops early.
        Engine::Clock::UseSystem();
    }

private:
    bool hadTz_ = false;
    std::string previousTz_;
};

// The first three share the same clock reading and differ in kind alone, so differing output comes
// from the kind. They are built before SetUp sets the zone, so an offset such as +01:00 has to be
// worked out when a value is formatted.
const DateTime kLocal(2026, 12, 27, 13, 45, 0, 0, DateTimeKind::Local);
const DateTime kUtc(2026, 12, 27, 13, 45, 0, 0, DateTimeKind::Utc);
const DateTime kPlain(2026, 12, 27, 13, 45, 0, 0);
// Every part from month to second is a single digit, which tells padded forms from plain ones, and
// July brings the +02:00 offset.
const DateTime kSummer(2026, 7, 1, 8, 5, 9, 0, DateTimeKind::Local);
// A tick is 100 ns, so this adds 0.1234567 s; with seven different digits, a lost or rounded one
// shows.
const DateTime kFraction = kPlain.AddTicks(1234567);

TEST_F(InCentralEurope, TextForms) {
    struct Case {
        DateTime value;
        const char* format;  // nullptr: ToString()
        const char* expected;
    };
    // "R" converts to UTC, so 13:45 at +01:00 prints as 12:45 GMT. A lone "d" is the standard
    // short date, while "%d" forces the custom day number. "fff" cuts .1234567 to .123 without
    // rounding up, and "FFF" drops trailing zeros, taking the point with them when nothing is
    // left. Quotes and backslashes keep letters literal. The last two rows are the ends of the
    // range.
    const Case cases[] = {
        {kLocal, nullptr, "12/27/2026 13:45:00"},
        {kLocal, "dd/MM/yyyy HH:mm:ss", "27/12/2026 13:45:00"},
        {kLocal, "O", "2026-12-27T13:45:00.0000000+01:00"},
        {kUtc, "O", "2026-12-27T13:45:00.0000000Z"},
        {kPlain, "O", "2026-12-27T13:45:00.0000000"},
        {kSummer, "o", "2026-07-01T08:05:09.0000000+02:00"},
        {kFraction, "O", "2026-12-27T13:45:00.1234567"},
        {kLocal, "G", "12/27/2026 13:45:00"},
        {kLocal, "d", "12/27/2026"},
        {kLocal, "D", "Sunday, 27 December 2026"},
        {kLocal, "s", "2026-12-27T13:45:00"},
        {kLocal, "t", "13:45"},
        {kLocal, "R", "Sun, 27 Dec 2026 12:45:00 GMT"},
        {kLocal, "ddd, dd MMM yyyy", "Sun, 27 Dec 2026"},
        {kLocal, "dddd MMMM d", "Sunday December 27"},
        {kSummer, "d/M/yyyy H:m:s", "1/7/2026 8:5:9"},
        {kSummer, "dddd", "Wednesday"},
        {kSummer, "MMM", "Jul"},
        {kLocal, "h:mm tt", "1:45 PM"},
        {kSummer, "hh:mm t", "08:05 A"},
        {kLocal, "M/d/yy", "12/27/26"},
        {kLocal, "'Day' d 'of' MMMM", "Day 27 of December"},
        {kLocal, "\\d\\a\\y d", "day 27"},
        {kLocal, "%d", "27"},
        {kLocal, "zzz", "+01:00"},
        {kSummer, "zz", "+02"},
        {kUtc, "yyyy-MM-ddTHH:mm:ssK", "2026-12-27T13:45:00Z"},
        {kFraction, "HH:mm:ss.fff", "13:45:00.123"},
        {kFraction, "fffffff", "1234567"},
        {kPlain.AddMilliseconds(100), "ss.FFF", "00.1"},
        {kPlain, "ss.FFF", "00"},
        {DateTime::MinValue, "O", "0001-01-01T00:00:00.0000000"},
        {DateTime::MaxValue, "yyyy-MM-dd HH:mm:ss.fffffff", "9999-12-31 23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        std::string text = c.format ? c.value.ToString(c.format) : c.value.ToString();
        EXPECT_EQ(text, c.expected) << "format " << (c.format ? c.format : "(default)");
    }
}

TEST_F(InCentralEurope, ParsesTheFormsBack) {
    // A row with no expected value must be refused.
    struct Case {
        const char* text;
        const char* format;  // nullptr: Parse
        std::optional<DateTime> expected;
        // Kept apart from the expected value because comparing two dates ignores their kind.
        DateTimeKind kind = DateTimeKind::Unspecified;
    };
    // An offset is applied and the result given in local time: 13:45 at +03:00 is 10:45 UTC, or
    // 11:45 here, which is kLocal less two hours. Refusals cover a day that does not exist, hour
    // 24, a weekday that does not match (that date is a Sunday), three fraction digits where "O"
    // wants seven, text left over, and one digit where "MM" wants two. Plain Parse reads the month
    // first.
    const Case cases[] = {
        {"27/12/2026 13:45:00", "dd/MM/yyyy HH:mm:ss", kPlain},
        {"2026-12-27T13:45:00.0000000+01:00", "O", kLocal, DateTimeKind::Local},
        {"2026-12-27T13:45:00.0000000+03:00", "O", kLocal.AddHours(-2), DateTimeKind::Local},
        {"2026-07-01T08:05:09.0000000+02:00", "O", kSummer, DateTimeKind::Local},
        {"2026-12-27T13:45:00.0000000Z", "O", kUtc, DateTimeKind::Utc},
        {"2026-12-27T13:45:00.1234567", "O", kFraction},
        {"Sunday December 27 2026", "dddd MMMM d yyyy", kPlain.Date()},
        {"1:45 PM 12/27/2026", "h:mm tt MM/dd/yyyy", kPlain},
        {"12/27/2026 13:45:00", nullptr, kPlain},
        {" 12/27/2026 1:45:00 PM ", nullptr, kPlain},
        {"12/27/2026", nullptr, kPlain.Date()},
        {"2026-12-27", nullptr, kPlain.Date()},
        {"2026-12-27 13:45:00", nullptr, kPlain},
        {"2026-12-27T13:45:00Z", nullptr, kUtc, DateTimeKind::Utc},
        {"2026-12-27T13:45:00.0000000+01:00", nullptr, kLocal, DateTimeKind::Local},
        {"Sun, 27 Dec 2026 12:45:00 GMT", nullptr, kUtc.AddHours(-1), DateTimeKind::Utc},
        // Refused.
        {"27/12/2026 13:45:00", "MM/dd/yyyy HH:mm:ss", std::nullopt},
        {"2026-02-30", "yyyy-MM-dd", std::nullopt},
        {"2026-12-27 24:00:00", "yyyy-MM-dd HH:mm:ss", std::nullopt},
        {"Monday December 27 2026", "dddd MMMM d yyyy", std::nullopt},
        {"2026-12-27T13:45:00.000+01:00", "O", std::nullopt},
        {"12/27/2026 13:45:00 extra", "G", std::nullopt},
        {"7/1/2026", "MM/dd/yyyy", std::nullopt},
        {"not a date", nullptr, std::nullopt},
        {"", nullptr, std::nullopt},
        {"13/45/2026", nullptr, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + (c.format ? c.format : "Parse"));
        // The same text goes through the form that returns an error and the form that returns an
        // optional, and both must agree on whether it is valid.
        Engine::Result<DateTime> parsed = c.format ? DateTime::ParseExact(c.text, c.format) : DateTime::Parse(c.text);
        std::optional<DateTime> tried = c.format ? DateTime::TryParseExact(c.text, c.format) : DateTime::TryParse(c.text);
        EXPECT_EQ(parsed.ok(), tried.has_value());
        if (!c.expected) {
            // The message reads the parsed value, which is fine because it is built just when the
            // parse wrongly succeeded.
            EXPECT_FALSE(parsed.ok()) << parsed->ToString("O");
            continue;
        }
        ASSERT_TRUE(parsed.ok()) << parsed.error();
        EXPECT_EQ(parsed->Ticks(), c.expected->Ticks()) << parsed->ToString("O");
        EXPECT_EQ(parsed->Kind(), c.kind);
    }
}

TEST_F(InCentralEurope, RoundTripFormAndBinaryGiveBackTheValue) {
    // The local MinValue is the hard one: at UTC+1 its moment in UTC would fall an hour before the
    // range begins, yet it must come back with the same ticks and kind.
    const DateTime values[] = {kLocal, kUtc, kPlain, kSummer, kFraction, DateTime::MinValue,
                               DateTime::SpecifyKind(DateTime::MinValue, DateTimeKind::Local),
                               DateTime::MaxValue};
    for (const DateTime& v : values) {
        SCOPED_TRACE(v.ToString("O"));
        Engine::Result<DateTime> back = DateTime::ParseExact(v.ToString("O"), "O");
        ASSERT_TRUE(back.ok()) << back.error();
        EXPECT_EQ(back->Ticks(), v.Ticks());
        EXPECT_EQ(back->Kind(), v.Kind());

        std::optional<DateTime> fromBinary = DateTime::FromBinaryString(v.ToBinaryString());
        ASSERT_TRUE(fromBinary.has_value()) << v.ToBinaryString();
        EXPECT_EQ(fromBinary->Ticks(), v.Ticks());
        EXPECT_EQ(fromBinary->Kind(), v.Kind());
    }
    EXPECT_FALSE(DateTime::FromBinaryString("").has_value());
    // A letter after the digits refuses the whole text, so "12x" is not read as 12.
    EXPECT_FALSE(DateTime::FromBinaryString("12x").has_value());
    // Twenty nines do not fit in 64 bits, so they must be refused and not wrapped or capped.
    EXPECT_FALSE(DateTime::FromBinaryString("99999999999999999999").has_value());
}

TEST_F(InCentralEurope, BinaryLocalValueKeepsItsMomentAcrossATimeZoneChange) {
    // For a local value the text has to carry the moment, 12:45 UTC, and not just the clock
    // reading 13:45.
    const std::string stored = kLocal.ToBinaryString();  // written in UTC+1
    // Stands for a player whose device changes zone between saving and loading; TearDown puts the
    // old zone back.
    UseTimeZone("EST5EDT,M3.2.0,M11.1.0");                  // read back in UTC-5
    std::optional<DateTime> back = DateTime::FromBinaryString(stored);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->Kind(), DateTimeKind::Local);
    // 12:45 UTC less five hours is 07:45, so the clock reading changes while the moment stays.
    EXPECT_EQ(back->ToString("O"), "2026-12-27T07:45:00.0000000-05:00");
}

TEST_F(InCentralEurope, NowFollowsTheEngineClock) {
    // Ticks are 100 ns and the clock counts microseconds, so the distance from the Unix epoch is
    // divided by 10.
    const int64_t micros = (kUtc.AddHours(-1).Ticks() - DateTime::UnixEpochTicks) / 10;  // 12:45 UTC
    Engine::Clock::UseManual(micros);
    EXPECT_EQ(DateTime::Now().ToString("O"), "2026-12-27T13:45:00.0000000+01:00");
    EXPECT_EQ(DateTime::UtcNow().ToString("O"), "2026-12-27T12:45:00.0000000Z");
    // Today is midnight by local time, so it carries the local offset.
    EXPECT_EQ(DateTime::Today().ToString("O"), "2026-12-27T00:00:00.0000000+01:00");
    // 86400 s is exactly one day, which moves the date from the 27th to the 28th.
    Engine::Clock::Advance(86400);
    EXPECT_EQ(DateTime::Now().Day(), 28);
    EXPECT_EQ(kLocal.ToUniversalTime().ToString("O"), "2026-12-27T12:45:00.0000000Z");
    EXPECT_EQ(kUtc.ToLocalTime().ToString("O"), "2026-12-27T14:45:00.0000000+01:00");
    // July is two hours ahead of UTC, so 08:05 becomes 06:05; a fixed one-hour offset would give
    // 7.
    EXPECT_EQ(kSummer.ToUniversalTime().Hour(), 6);
    // The reverse of the sum above: the local 13:45 leads back to the same microseconds.
    EXPECT_EQ(kLocal.ToUnixMicroseconds(), micros);
}

TEST(DateTime, CalendarPartsAndArithmetic) {
    EXPECT_EQ(kPlain.Year(), 2026);
    EXPECT_EQ(kPlain.Month(), 12);
    EXPECT_EQ(kPlain.Day(), 27);
    EXPECT_EQ(kPlain.Hour(), 13);
    EXPECT_EQ(kPlain.Minute(), 45);
    EXPECT_EQ(kPlain.DayOfWeek(), Engine::DayOfWeek::Sunday);
    // Four days before 31 December, day 365 of a common year; 2028 below is a leap year and
    // reaches 366.
    EXPECT_EQ(kPlain.DayOfYear(), 361);
    EXPECT_EQ(kPlain.Date().ToString(), "12/27/2026 00:00:00");
    EXPECT_EQ(kPlain.TimeOfDay(), TimeSpan(13, 45, 0));
    EXPECT_EQ(DateTime(2028, 12, 31).DayOfYear(), 366);
    // When the target month is too short, the day falls back to its last one: 29 February becomes
    // the 28th, and 31 January less two months becomes 30 November.
    EXPECT_EQ(DateTime(2000, 2, 29).AddYears(1).ToString("yyyy-MM-dd"), "2001-02-28");
    EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(1).ToString("yyyy-MM-dd"), "2026-02-28");
    EXPECT_EQ(DateTime(2026, 1, 31).AddMonths(-2).ToString("yyyy-MM-dd"), "2025-11-30");
    EXPECT_EQ(kPlain.AddDays(5).ToString("yyyy-MM-dd HH:mm"), "2027-01-01 13:45");
    EXPECT_EQ(kPlain.AddSeconds(90).ToString("HH:mm:ss"), "13:46:30");
    // 13:45 less 14 hours crosses midnight into the 26th at 23:45.
    EXPECT_EQ(kPlain.AddHours(-14).ToString("dd HH:mm"), "26 23:45");
    EXPECT_EQ(kPlain.AddSeconds(1.0004) - kPlain, TimeSpan::FromMilliseconds(1000));  // whole milliseconds
    EXPECT_EQ((kPlain + TimeSpan::FromHours(30)) - kPlain, TimeSpan::FromHours(30));
    EXPECT_TRUE(kPlain < kPlain.AddTicks(1));
    EXPECT_TRUE(kLocal == kUtc);  // the ticks alone are compared
    // Arithmetic past either end of the range stays at that end and does not wrap or fail.
    EXPECT_EQ(DateTime::MinValue.AddDays(-1), DateTime::MinValue);
    EXPECT_EQ(DateTime::MaxValue.AddHours(1), DateTime::MaxValue);
    EXPECT_EQ((DateTime::MinValue + TimeSpan::FromHours(24)).ToString(), "01/02/0001 00:00:00");
    // Each part is held to its own range: month 13 becomes 12, day 40 becomes 31 and hour 25
    // becomes 23.
    EXPECT_EQ(DateTime(2026, 13, 40, 25, 0, 0).ToString(), "12/31/2026 23:00:00");  // parts clamped
}

TEST(TimeSpan, PartsTotalsAndText) {
    // The parts split the span while the totals measure all of it, so 30 hours is 1 day and 6
    // hours, with Minutes at 0 but TotalMinutes at 1800.
    const TimeSpan thirtyHours = TimeSpan::FromHours(30);
    EXPECT_EQ(thirtyHours.Days(), 1);
    EXPECT_EQ(thirtyHours.Hours(), 6);
    EXPECT_EQ(thirtyHours.Minutes(), 0);
    EXPECT_DOUBLE_EQ(thirtyHours.TotalHours(), 30.0);
    EXPECT_DOUBLE_EQ(thirtyHours.TotalDays(), 1.25);
    EXPECT_DOUBLE_EQ(thirtyHours.TotalMinutes(), 1800.0);
    EXPECT_DOUBLE_EQ(thirtyHours.TotalSeconds(), 108000.0);
    // The day and its dot are written when there is a whole day; the shorter spans below print
    // without them.
    EXPECT_EQ(thirtyHours.ToString(), "1.06:00:00");

    // A negative span carries the sign in every part, but its text has one minus in front.
    const TimeSpan negative = -TimeSpan(1, 2, 3);
    EXPECT_EQ(negative.Hours(), -1);
    EXPECT_EQ(negative.Minutes(), -2);
    EXPECT_EQ(negative.Seconds(), -3);
    EXPECT_EQ(negative.ToString(), "-01:02:03");
    EXPECT_EQ(negative.Duration(), TimeSpan(1, 2, 3));

    // The five-part constructor starts with days and ends with milliseconds. A fraction prints as
    // seven digits, and is left out when it is zero.
    EXPECT_EQ(TimeSpan(0, 23, 59, 59, 999).ToString(), "23:59:59.9990000");
    EXPECT_EQ(TimeSpan::FromSeconds(1.5).ToString(), "00:00:01.5000000");
    // Seconds are rounded to whole milliseconds, so 0.4 ms comes to nothing.
    EXPECT_EQ(TimeSpan::FromSeconds(0.0004), TimeSpan::Zero);
    EXPECT_EQ(TimeSpan::FromMinutes(90).Hours(), 1);
    EXPECT_EQ(TimeSpan::FromDays(2).Days(), 2);
    // 90061 is 86400 + 3600 + 60 + 1, so each part is 1 and a mistake in any of the divisions
    // shows.
    EXPECT_EQ(TimeSpan::FromSeconds(90061).Days(), 1);
    EXPECT_EQ(TimeSpan::FromSeconds(90061).Minutes(), 1);
    // Adding at the top of the range stays there, as with dates.
    EXPECT_EQ(TimeSpan::MaxValue + TimeSpan::FromDays(1), TimeSpan::MaxValue);
}

TEST(NumberText, FormsTable) {
    struct Case {
        // Worked out while the table is being built, so the checking loop just compares text.
        std::string actual;
        const char* expected;
    };
    using Engine::ToString;
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. 9007199254740993 is 2^53 + 1,
    // which a double cannot hold, so whole numbers must not pass through one. A trailing comma
    // divides by 1000, so 12345 gives 12, and "%" multiplies by 100. Semicolons separate the forms
    // for positive, negative and zero. A float prints in the fewest digits that identify it as a
    // float, so 0.1f is "0.1". Malformed placeholders and lone braces stay as they are.
    const Case cases[] = {
        {Format("{0:D2}:{1:D2}", 5, 7), "05:07"},
        {Format("{0:D2}:{1:D2}:{2:D2}", 1, 0, 59), "01:00:59"},
        {ToString(123, "D2"), "123"},
        {ToString(-5, "D2"), "-05"},
        {ToString(5, "D5"), "00005"},
        {ToString(7, "00"), "07"},
        {ToString(123, "00"), "123"},
        {Format("{0:00}h:{1:00}m:{2:00}s", 5, 3, 9), "05h:03m:09s"},
        {ToString(1234567, "n0"), "1,234,567"},
        {ToString(999, "n0"), "999"},
        {ToString(-1234, "n0"), "-1,234"},
        {ToString(0, "n0"), "0"},
        {ToString(1234.5, "n0"), "1,235"},
        {ToString(int64_t{9007199254740993}, "n0"), "9,007,199,254,740,993"},
        {ToString(1234.5678, "N2"), "1,234.57"},
        {ToString(1234.5, "N"), "1,234.50"},
        {ToString(0.125, "F2"), "0.13"},
        {ToString(1.005, "F2"), "1.00"},  // 1.005 is stored just below 1.005
        {ToString(2.5, "F0"), "3"},
        {ToString(-2.5, "F0"), "-3"},
        {ToString(3.14159, "F1"), "3.1"},
        {ToString(3.0, "F2"), "3.00"},
        {ToString(1.25f, "F1"), "1.3"},
        {ToString(5, "F1"), "5.0"},
        {ToString(1.5, "0.#"), "1.5"},
        {ToString(10.0, "0.#"), "10"},
        {ToString(1.04, "0.#"), "1"},
        {ToString(0.0, "0.#"), "0"},
        {ToString(1500 / 1000.0, "0.#"), "1.5"},
        {ToString(1.555, "0.##"), "1.55"},
        {ToString(2.0, "0.##"), "2"},
        {ToString(0.5, "#.##"), ".5"},
        {ToString(950, "0.0"), "950.0"},
        {ToString(2.5, "0"), "3"},
        {ToString(-0.4, "0"), "0"},
        {ToString(1234567, "#,##0"), "1,234,567"},
        {ToString(12345, "0,"), "12"},
        {ToString(0.25, "0%"), "25%"},
        {ToString(-5, "0;(0)"), "(5)"},
        {ToString(0, "0;(0);'zero'"), "zero"},
        {ToString(42, "'x'0"), "x42"},
        {Format("{0}", 1.5), "1.5"},
        {Format("{0}", 2.0), "2"},
        {Format("{0}", 0.1f), "0.1"},
        {Format("{0}", 1.0f / 3.0f), "0.33333334"},
        {Format("{0}", 1.0 / 3.0), "0.3333333333333333"},
        {Format("{0}", 1e20), "1E+20"},
        {Format("{0}", 123456789012345.0), "123456789012345"},
        {Format("{0}", 0.0001), "0.0001"},
        {Format("{0}", 0.00001), "1E-05"},
        {Format("{0}", -0.0), "0"},
        {Format("{0:R}", 0.1 + 0.2), "0.30000000000000004"},
        {Format("{0:G3}", 1234.5), "1.23E+03"},
        {Format("{0}", -17), "-17"},
        {Format("{0}", uint64_t{18446744073709551615ULL}), "18446744073709551615"},
        {Format("{0} ({1})", "Level", 3), "Level (3)"},
        {Format("{0}|{1}", true, false), "True|False"},
        {Format("{0}", DateTimeTestEnums::BoosterType::Dynamite), "Dynamite"},
        {Format("{0:yyyy}", kPlain), "2026"},
        {Format("{0}", TimeSpan::FromHours(30)), "1.06:00:00"},
        {Format("{{0}} {0}", 4), "{0} 4"},
        {Format("{0,5}|{1,-4}|", 42, "ab"), "   42|ab  |"},
        {Format("level_stars_{0}", 12), "level_stars_12"},
        {Format("{1} {0}", 4), "{1} 4"},  // a missing argument leaves its placeholder
        {Format("{x} {0", 4), "{x} {0"},
        {Format("closing } brace"), "closing } brace"},
        {Format("<sprite=0> {0}/{1}", 3, 10), "<sprite=0> 3/10"},
    };
    // The index is printed because several rows expect the same text, such as "3" or "0".
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].actual, cases[i].expected) << "case " << i << " expecting " << cases[i].expected;
}

TEST(Guid, NewGuidsAreRandomVersionFourInLowerCase) {
    // The 4 is the version digit, and the next group starts with 8, 9, a or b because its top two
    // bits are fixed at 10. Capital letters do not match.
    const std::regex form("^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 64; ++i) {
        std::string text = Engine::Guid::NewGuid().ToString();
        EXPECT_TRUE(std::regex_match(text, form)) << text;
        seen.insert(text);
    }
    // The set drops duplicates, so 64 entries mean no repeats; with 122 random bits, a repeat by
    // chance is not a practical concern.
    EXPECT_EQ(seen.size(), 64u);
    // A default-built value counts as empty, which keeps "no identifier" apart from a generated
    // one.
    EXPECT_TRUE(Engine::Guid().IsEmpty());
    EXPECT_EQ(Engine::Guid().ToString(), "00000000-0000-0000-0000-000000000000");
}

}  // namespace
