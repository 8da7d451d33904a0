#pragma once
// Text of numbers and values in the game's one fixed (invariant) culture, with the composite
// form the game's texts use: Format("{0:D2}:{1:D2}", minutes, seconds), Format("+{0}", coins).
//
// Placeholders: "{index[,alignment][:format]}"; "{{" and "}}" are literal braces. A placeholder
// that is malformed or names a missing argument is copied as it stands (never an exception).
//
// Number formats:
//   (none), "G", "R"  integers in decimal; floats and doubles as the shortest text that reads
//                     back as the same value (1.5 -> "1.5", 2.0 -> "2", 1e20 -> "1E+20")
//   "Dn"              integer, at least n digits ("D2": 5 -> "05", -5 -> "-05")
//   "Nn" / "nn"       n decimals (default 2), "," between thousands ("n0": 1234567 -> "1,234,567")
//   "Fn"              n decimals (default 2), no separators
//   "Gn"              n significant digits
//   custom            '0' (digit or zero), '#' (digit if any), '.', ',' (thousands when between
//                     digit placeholders, divides by 1000 when just before '.' or the end), '%',
//                     quoted literals, '\' escapes, ';' sections (positive;negative;zero):
//                     "00" -> "07", "0.#" -> 1.5 -> "1.5" and 10 -> "10", "0.##", "#,##0"
// Rounding is half away from zero on the exact binary value (0.125 -> "0.13" with "F2").
// Booleans read "True" and "False"; enumerations with a name table give the member name;
// DateTime and TimeSpan take their own formats.
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/data/DateTime.h"
#include "platform/data/EnumNames.h"

namespace Engine {

class FormatArg {
public:
    using Value = std::variant<int64_t, uint64_t, float, double, std::string, bool, DateTime, TimeSpan>;

    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    FormatArg(I value) {
        if constexpr (std::is_signed_v<I>) value_ = static_cast<int64_t>(value);
        else value_ = static_cast<uint64_t>(value);
    }
    template <class E>
        requires std::is_enum_v<E>
    FormatArg(E value) {
        if constexpr (NamedEnum<E>) {
            std::string_view name = EnumName(value);
            if (!name.empty()) {
                value_ = std::string(name);
                return;
            }
        }
        value_ = static_cast<int64_t>(value);
    }
    FormatArg(bool value) : value_(value) {}
    FormatArg(float value) : value_(value) {}
    FormatArg(double value) : value_(value) {}
    FormatArg(const char* value) : value_(std::string(value ? value : "")) {}
    FormatArg(std::string_view value) : value_(std::string(value)) {}
    FormatArg(const std::string& value) : value_(value) {}
    FormatArg(DateTime value) : value_(value) {}
    FormatArg(TimeSpan value) : value_(value) {}

    const Value& value() const { return value_; }

private:
    Value value_;
};

// One value with a format ("n0", "D2", "0.#", "" for the plain text).
std::string ToString(const FormatArg& value, std::string_view format = "");

std::string FormatList(std::string_view format, std::span<const FormatArg> args);

template <class... Args>
std::string Format(std::string_view format, const Args&... args) {
    const std::array<FormatArg, sizeof...(Args)> list{FormatArg(args)...};
    return FormatList(format, list);
}

}  // namespace Engine
