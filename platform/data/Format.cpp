/*
 * Builds text from composite formats such as "{0,8:N2}" and a list of typed arguments. FormatList
 * separates literal text from items, ToString turns an argument into text by its type, and
 * FormatNumber sends numbers to a standard form or to a custom pattern. Numbers travel as Decimal,
 * so rounding, grouping and layout work on decimal digits and not on binary values. A floating
 * value is carried twice: its exact expansion serves forms that round, its shortest text the
 * general form. Items that cannot be parsed are copied to the output as they stand.
 */
#include "platform/data/Format.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace Engine {
namespace {

// A number as decimal digits: value = 0.d1d2d3... x 10^exponent, digits without trailing zeros
// (empty for zero).
struct Decimal {
    bool negative = false;
    std::string digits;
    // The point stands this many places after the start of digits: 12.5 is "125" with exponent 2,
    // and 0.05 is "5" with exponent -1.
    int exponent = 0;

    // Rounding can empty the digits while negative stays set, so code that writes a minus sign
    // tests this too.
    bool IsZero() const { return digits.empty(); }

    // Restores the form the other methods rely on. Dropping trailing zeros leaves the value alone,
    // but each leading zero removed lowers the exponent: "0001" with exponent 1 becomes "1" with
    // exponent -2, which is 0.001.
    void Trim() {
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        size_t lead = 0;
        while (lead < digits.size() && digits[lead] == '0') ++lead;
        digits.erase(0, lead);
        exponent -= static_cast<int>(lead);
        if (digits.empty()) exponent = 0;
    }

    // Keeps `count` digits from the start, rounding half away from zero.
    void RoundDigits(int count) {
        if (count >= static_cast<int>(digits.size())) return;
        // The first digit lies at least one place beyond the rounding position, so the value is
        // below half a unit and becomes zero. Rounding 0.09 to no decimals gives a count of -1 and
        // ends here.
        if (count < 0) {
            digits.clear();
            exponent = 0;
            return;
        }
        const bool up = digits[static_cast<size_t>(count)] >= '5';
        digits.resize(static_cast<size_t>(count));
        if (up) {
            // The carry runs left through nines. For 0.996 at two digits, "99" turns into "00", a
            // 1 goes in front and the exponent rises to 1, which Trim reduces to "1", the value 1.
            // With a count of 0 no digit is left, so 0.6 also takes the inserted 1.
            int i = count - 1;
            while (i >= 0 && digits[static_cast<size_t>(i)] == '9') {
                digits[static_cast<size_t>(i)] = '0';
                --i;
            }
            if (i < 0) {
                digits.insert(digits.begin(), '1');
                ++exponent;
            } else {
                ++digits[static_cast<size_t>(i)];
            }
        }
        Trim();
    }

    // The exponent is the number of digits before the point, so 12.345 at two decimals keeps 2 + 2
    // = 4 digits.
    void RoundDecimals(int decimals) { RoundDigits(exponent + decimals); }

    // Places past the stored digits are zeros: "12" with exponent 4 gives "1200". A value below 1
    // gives an empty string, and callers decide whether to show a 0.
    std::string IntegerDigits() const {
        std::string out;
        for (int i = 0; i < exponent; ++i)
            out.push_back(i < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(i)] : '0');
        return out;
    }

    // Any index outside the digits reads as zero. This covers both the zeros right after the
    // point, where the index is negative, and the padding at the end.
    char DigitAt(int index) const {
        return index >= 0 && index < static_cast<int>(digits.size()) ? digits[static_cast<size_t>(index)] : '0';
    }
};

Decimal FromUnsigned(uint64_t magnitude, bool negative) {
    Decimal d;
    d.negative = negative;
    char buffer[32];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, magnitude).ptr;
    d.digits.assign(buffer, end);
    d.exponent = static_cast<int>(d.digits.size());
    d.Trim();
    return d;
}

// Subtracting in unsigned arithmetic gives the right magnitude even for the smallest int64_t,
// whose positive counterpart does not fit the signed type.
Decimal FromInteger(int64_t value) {
    return FromUnsigned(value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value), value < 0);
}

// Parses "d.ddde+XX" or "ddd.ddd" or "de-XX" text (from printf or to_chars) into digits.
Decimal FromText(std::string_view text) {
    // "1.250e+03" collects the digits "1250", with the point after 1 digit and a power of 3, so
    // the exponent is 4 and the value 1250.
    Decimal d;
    size_t i = 0;
    if (i < text.size() && text[i] == '-') {
        d.negative = true;
        ++i;
    }
    int pointAt = -1;
    int count = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
        if (text[i] == '.') {
            pointAt = count;
        } else {
            d.digits.push_back(text[i]);
            ++count;
        }
    }
    int exp10 = 0;
    // from_chars accepts a leading minus but not a plus, so a plus is stepped over.
    if (i < text.size()) std::from_chars(text.data() + i + 1 + (text[i + 1] == '+' ? 1 : 0), text.data() + text.size(), exp10);
    d.exponent = (pointAt < 0 ? count : pointAt) + exp10;
    d.Trim();
    return d;
}

// Enough digits of the exact binary value to round it at any position a format asks for.
Decimal FromDoubleExact(double value) {
    char buffer[80];
    // Prints 41 significant digits. They show the stored binary value, so 2.675, held as slightly
    // less, rounds to 2.67 at two decimals.
    std::snprintf(buffer, sizeof buffer, "%.40e", value);
    Decimal d = FromText(buffer);
    // Negative zero loses its sign here.
    d.negative = std::signbit(value) && !d.IsZero();
    return d;
}

// Kept generic so that a float uses its own shortest text. 0.1f gives "0.1", while widened to
// double first it would give a long tail of digits.
template <class F>
Decimal FromShortest(F value) {
    char buffer[64];
    auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    Decimal d = FromText(std::string_view(buffer, static_cast<size_t>(end - buffer)));
    d.negative = std::signbit(value) && !d.IsZero();
    return d;
}

std::string Group(const std::string& integer) {
    std::string out;
    const size_t n = integer.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes wherever a multiple of three digits remains: "1234567" has 6 left after the
        // first digit and 3 after the fourth, giving "1,234,567".
        if (i > 0 && (n - i) % 3 == 0) out.push_back(',');
        out.push_back(integer[i]);
    }
    return out;
}

// "ddd.ddd" with a fixed count of decimals, optionally with thousands separators.
std::string Fixed(Decimal d, int decimals, bool grouped) {
    // Rounding comes first because it can add an integer digit, as when 9.99 at one decimal
    // becomes 10.0.
    d.RoundDecimals(decimals);
    std::string integer = d.IntegerDigits();
    if (integer.empty()) integer.assign(1, '0');
    // Tested after rounding, so -0.001 at two decimals prints "0.00" with no minus.
    std::string out = d.negative && !d.IsZero() ? "-" : "";
    out += grouped ? Group(integer) : integer;
    if (decimals > 0) {
        out.push_back('.');
        // For 0.05 the exponent is -1, so the indexes are -1 and 0 and the decimals come out as
        // "05".
        for (int i = 0; i < decimals; ++i) out.push_back(d.DigitAt(d.exponent + i));
    }
    return out;
}

// The general form: fixed notation unless the exponent is out of reach of the precision.
std::string General(Decimal d, int precision) {
    if (d.IsZero()) return "0";
    std::string out = d.negative ? "-" : "";
    const int count = static_cast<int>(d.digits.size());
    // A number keeps fixed notation while its integer part fits the larger of its own digit count
    // and the precision. With precision 15, 1e14 stays fixed and 1e15 becomes "1E+15". At the
    // small end 0.0001 stays fixed and 0.00001 becomes "1E-05".
    const int limit = std::max(count, precision);
    if (d.exponent > limit || d.exponent < -3) {
        out.push_back(d.digits[0]);
        if (count > 1) {
            out.push_back('.');
            out.append(d.digits, 1, std::string::npos);
        }
        // Scientific notation puts one digit before the point, whereas Decimal has none there,
        // hence one less.
        const int e = d.exponent - 1;
        out.push_back('E');
        out.push_back(e < 0 ? '-' : '+');
        std::string digits = std::to_string(std::abs(e));
        if (digits.size() < 2) digits.insert(digits.begin(), '0');
        out += digits;
        return out;
    }
    if (d.exponent <= 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent), '0');
        out += d.digits;
        return out;
    }
    out += d.IntegerDigits();
    if (count > d.exponent) {
        out.push_back('.');
        out.append(d.digits, static_cast<size_t>(d.exponent), std::string::npos);
    }
    return out;
}

// ---- custom numeric formats ----------------------------------------------------------------

std::vector<std::string_view> Sections(std::string_view format) {
    std::vector<std::string_view> out;
    size_t start = 0;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '\'' || c == '"') {
            quote = c;
        } else if (c == '\\') {
            ++i;
        } else if (c == ';') {
            out.push_back(format.substr(start, i - start));
            start = i + 1;
        }
    }
    out.push_back(format.substr(start));
    return out;
}

// Works in two passes, because the digits can be placed only once all placeholders, commas and
// percent signs have been counted. Both passes must treat quotes and backslashes alike, or their
// placeholder counts would differ.
std::string CustomSection(Decimal d, std::string_view format, bool showSign) {
    // First pass: the shape of the number.
    int integerPlaceholders = 0, firstZero = -1, decimalPlaceholders = 0, lastDecimalZero = 0, percent = 0,
        scale = 0;
    bool seenPoint = false, grouping = false;
    int pendingCommas = 0;
    {
        char quote = 0;
        for (size_t i = 0; i < format.size(); ++i) {
            const char c = format[i];
            if (quote) {
                if (c == quote) quote = 0;
                continue;
            }
            switch (c) {
                case '\'':
                case '"': quote = c; break;
                case '\\': ++i; break;
                case '0':
                case '#':
                    if (seenPoint) {
                        ++decimalPlaceholders;
                        if (c == '0') lastDecimalZero = decimalPlaceholders;
                    } else {
                        // A comma between integer placeholders asks for thousands separators.
                        // Commas after the last one, just before the point or the end, divide by
                        // 1000 each.
                        if (pendingCommas > 0 && integerPlaceholders > 0) grouping = true;
                        pendingCommas = 0;
                        // From the first 0 on, integer places are mandatory: in "#,##0" it is at
                        // index 3 of 4 placeholders, so at least one digit is shown.
                        if (c == '0' && firstZero < 0) firstZero = integerPlaceholders;
                        ++integerPlaceholders;
                    }
                    break;
                case ',':
                    if (!seenPoint) ++pendingCommas;
                    break;
                case '.':
                    if (!seenPoint) {
                        seenPoint = true;
                        if (integerPlaceholders > 0) scale += pendingCommas;
                        pendingCommas = 0;
                    }
                    break;
                case '%': ++percent; break;
                default: break;
            }
        }
        if (!seenPoint && integerPlaceholders > 0) scale += pendingCommas;
    }
    // Shifting the exponent multiplies or divides without loss, and it has to precede rounding:
    // 0.256 under "0%" becomes 25.6 and then 26, while 12000000 under "0,," becomes 12. Zero keeps
    // its exponent of 0.
    if (!d.IsZero()) d.exponent += 2 * percent - 3 * scale;
    d.RoundDecimals(decimalPlaceholders);
    const int minInteger = firstZero < 0 ? 0 : integerPlaceholders - firstZero;
    std::string integer = d.IntegerDigits();
    while (static_cast<int>(integer.size()) < minInteger) integer.insert(integer.begin(), '0');
    if (grouping) integer = Group(integer);
    std::string fraction;
    for (int i = 0; i < decimalPlaceholders; ++i) fraction.push_back(d.DigitAt(d.exponent + i));
    // Zeros that only # placeholders asked for are dropped. Under "0.0#" the value 1.5 starts with
    // the fraction "50" and keeps "5", since one decimal is mandatory.
    while (static_cast<int>(fraction.size()) > lastDecimalZero && !fraction.empty() && fraction.back() == '0')
        fraction.pop_back();

    // Second pass: lay out literals and digits.
    std::string out = showSign && d.negative && !d.IsZero() ? "-" : "";
    int integerSeen = 0, decimalSeen = 0;
    bool inFraction = false;
    char quote = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if (quote) {
            if (c == quote) quote = 0;
            else out.push_back(c);
            continue;
        }
        switch (c) {
            case '\'':
            case '"': quote = c; break;
            case '\\':
                if (i + 1 < format.size()) out.push_back(format[++i]);
                break;
            case '0':
            case '#':
                if (!inFraction) {
                    // The leftmost placeholder takes every digit beyond the others' count.
                    if (grouping) {
                        // The separators are already in the text, so the first placeholder writes
                        // it whole and the later ones write nothing.
                        if (integerSeen == 0) out += integer;
                    } else {
                        const int total = static_cast<int>(integer.size());
                        // Counts the integer placeholders still to come and so ties each one to a
                        // digit from the right. For 12345 under "0-0" the first has one to its
                        // right and takes "1234", and the second takes "5", giving "1234-5".
                        const int fromRight = integerPlaceholders - 1 - integerSeen;
                        if (integerSeen == 0) {
                            const int extra = total - fromRight;
                            if (extra > 0) out.append(integer, 0, static_cast<size_t>(extra));
                        } else if (fromRight < total) {
                            out.push_back(integer[static_cast<size_t>(total - 1 - fromRight)]);
                        }
                    }
                    ++integerSeen;
                } else {
                    if (decimalSeen < static_cast<int>(fraction.size())) out.push_back(fraction[static_cast<size_t>(decimalSeen)]);
                    ++decimalSeen;
                }
                break;
            case '.':
                if (!inFraction) {
                    inFraction = true;
                    // With no placeholder before the point, as in ".00", the integer digits are
                    // written here, so 12.5 gives "12.50".
                    if (integerPlaceholders == 0 && !integer.empty()) out += integer;
                    // The point disappears with an empty fraction, so 3 under "0.##" prints "3".
                    if (!fraction.empty()) out.push_back('.');
                } else {
                    out.push_back(c);
                }
                break;
            case ',': break;
            default: out.push_back(c); break;
        }
    }
    return out;
}

// Sections apply in the order positive, negative, zero. A missing or empty one falls back to the
// first, which is then the one to write the minus sign.
std::string Custom(const Decimal& d, std::string_view format) {
    std::vector<std::string_view> sections = Sections(format);
    if (sections.size() >= 3 && d.IsZero() && !sections[2].empty()) return CustomSection(d, sections[2], false);
    if (sections.size() >= 2 && d.negative && !sections[1].empty()) {
        // The negative section supplies its own sign or brackets, so it gets the magnitude: -5
        // under "0;(0)" gives "(5)".
        Decimal magnitude = d;
        magnitude.negative = false;
        return CustomSection(magnitude, sections[1], false);
    }
    return CustomSection(d, sections[0], true);
}

// A standard format is one letter with an optional precision ("D2", "n0", "F").
bool SplitStandard(std::string_view format, char& letter, int& precision) {
    // At most two characters may follow the letter. Whatever does not match here is treated as a
    // custom pattern by FormatNumber.
    if (format.empty() || format.size() > 3) return false;
    const char c = format[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return false;
    // Stands for no precision given, which each standard form replaces with its own default.
    precision = -1;
    if (format.size() > 1) {
        int p = 0;
        auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), p);
        if (ec != std::errc() || end != format.data() + format.size()) return false;
        precision = p;
    }
    letter = static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
    return true;
}

// exact feeds the forms that round to a given number of digits, shortest the general form; for
// integers both are the same. typePrecision is the digit count up to which the general form avoids
// an exponent.
std::string FormatNumber(const Decimal& exact, const Decimal& shortest, bool isInteger, int typePrecision,
                         std::string_view format) {
    if (format.empty()) return General(shortest, typePrecision);
    char letter = 0;
    int precision = -1;
    if (SplitStandard(format, letter, precision)) {
        switch (letter) {
            case 'D':
                if (isInteger) {
                    // The precision is a minimum width in digits and leaves the sign out, so -5
                    // under "D2" gives "-05".
                    std::string digits = exact.IsZero() ? "0" : exact.IntegerDigits();
                    while (static_cast<int>(digits.size()) < precision) digits.insert(digits.begin(), '0');
                    return (exact.negative ? "-" : "") + digits;
                }
                return General(shortest, typePrecision);
            case 'N': return Fixed(exact, precision < 0 ? 2 : precision, true);
            case 'F': return Fixed(exact, precision < 0 ? 2 : precision, false);
            case 'G':
                if (precision <= 0) return General(shortest, typePrecision);
                {
                    // Rounding to significant digits comes before choosing the notation: 1234.5
                    // under "G2" becomes 1200 and prints "1.2E+03".
                    Decimal d = exact;
                    d.RoundDigits(precision);
                    return General(d, precision);
                }
            case 'R': return General(shortest, typePrecision);
            default: return General(shortest, typePrecision);
        }
    }
    return Custom(exact, format);
}

// A positive alignment pads on the left, a negative one on the right: 42 aligned to 5 gets three
// spaces in front. Longer text is never cut.
std::string Align(std::string text, int alignment) {
    const size_t width = static_cast<size_t>(std::abs(alignment));
    if (text.size() >= width) return text;
    if (alignment > 0) return std::string(width - text.size(), ' ') + text;
    return text + std::string(width - text.size(), ' ');
}

}  // namespace

std::string ToString(const FormatArg& arg, std::string_view format) {
    return std::visit(
        [&](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, int64_t>) {
                Decimal d = FromInteger(v);
                // 19 digits hold any int64_t, as 20 below hold any uint64_t, so the general form
                // never gives an integer an exponent.
                return FormatNumber(d, d, true, 19, format);
            } else if constexpr (std::is_same_v<V, uint64_t>) {
                Decimal d = FromUnsigned(v, false);
                return FormatNumber(d, d, true, 20, format);
            } else if constexpr (std::is_same_v<V, float> || std::is_same_v<V, double>) {
                // NaN and the infinities have no digits for Decimal to parse, so they are answered
                // first, whatever the format says.
                if (std::isnan(v)) return "NaN";
                if (std::isinf(v)) return v > 0 ? "Infinity" : "-Infinity";
                return FormatNumber(FromDoubleExact(static_cast<double>(v)), FromShortest(v), false,
                                    std::is_same_v<V, float> ? 7 : 15, format);
            } else if constexpr (std::is_same_v<V, std::string>) {
                return v;
            } else if constexpr (std::is_same_v<V, bool>) {
                return v ? "True" : "False";
            } else if constexpr (std::is_same_v<V, DateTime>) {
                return format.empty() ? v.ToString() : v.ToString(format);
            } else {
                return v.ToString();
            }
        },
        arg.value());
}

// Copies literal text and replaces each item in one pass from left to right. Inserted text is not
// scanned again, so braces inside an argument stay as they are.
std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    out.reserve(format.size() + 16);
    for (size_t i = 0; i < format.size();) {
        const char c = format[i];
        if (c == '}') {
            out.push_back('}');
            // "}}" gives one brace, and a single one outside an item is kept as well.
            i += (i + 1 < format.size() && format[i + 1] == '}') ? 2 : 1;
            continue;
        }
        if (c != '{') {
            out.push_back(c);
            ++i;
            continue;
        }
        if (i + 1 < format.size() && format[i + 1] == '{') {
            out.push_back('{');
            i += 2;
            continue;
        }
        const size_t close = format.find('}', i);
        // An item that is never closed turns the rest of the format into literal text.
        if (close == std::string_view::npos) {
            out.append(format.substr(i));
            break;
        }
        const std::string_view item = format.substr(i + 1, close - i - 1);
        const std::string_view whole = format.substr(i, close - i + 1);
        // Moved past the item before any check, so every continue below makes progress.
        i = close + 1;
        // index[,alignment][:format]
        size_t pos = 0;
        size_t index = 0;
        auto [indexEnd, ec] = std::from_chars(item.data(), item.data() + item.size(), index);
        pos = static_cast<size_t>(indexEnd - item.data());
        // An item such as "{name}", or an index past the last argument, stays visible in the
        // output.
        if (ec != std::errc() || index >= args.size()) {
            out.append(whole);
            continue;
        }
        while (pos < item.size() && item[pos] == ' ') ++pos;
        int alignment = 0;
        bool ok = true;
        if (pos < item.size() && item[pos] == ',') {
            ++pos;
            while (pos < item.size() && item[pos] == ' ') ++pos;
            const char* from = item.data() + pos;
            auto [alignEnd, aec] = std::from_chars(from, item.data() + item.size(), alignment);
            ok = aec == std::errc();
            pos = static_cast<size_t>(alignEnd - item.data());
            while (pos < item.size() && item[pos] == ' ') ++pos;
        }
        std::string_view spec;
        // After the index and alignment only a colon may follow. Everything behind it is the
        // format, so "{0:}" acts like "{0}".
        if (ok && pos < item.size()) {
            if (item[pos] == ':') spec = item.substr(pos + 1);
            else ok = false;
        }
        if (!ok) {
            out.append(whole);
            continue;
        }
        out += Align(ToString(args[index], spec), alignment);
    }
    return out;
}

}  // namespace Engine
