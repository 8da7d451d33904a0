#pragma once
// Names of enumeration members, for data files and stored values that name a member
// ("HorizontalBomb", "BUNDLE") rather than its number. An enumeration gets its table with one
// line after its declaration, in the same namespace:
//
//     enum class eBundlesPack { NONE = -1, STARTER = 0, NO_ADS = 1 };
//     JSON_ENUM(eBundlesPack, NONE, STARTER, NO_ADS)
//
// Values may be negative or sparse; the table lists the members in any order. EnumName gives
// the member's name (empty for a value that names no member) and EnumFromName the member of a
// name (names are matched exactly, case included).
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/data/MacroTools.h"

namespace Engine {

struct EnumMember {
    std::string_view name;
    int64_t value;
};

struct EnumTable {
    std::string_view typeName;
    std::vector<EnumMember> members;

    const EnumMember* FindName(std::string_view name) const {
        for (const EnumMember& m : members)
            if (m.name == name) return &m;
        return nullptr;
    }
    const EnumMember* FindValue(int64_t value) const {
        for (const EnumMember& m : members)
            if (m.value == value) return &m;
        return nullptr;
    }
};

// True for enumerations that have a JSON_ENUM table (found by argument-dependent lookup).
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { BrambixEnumTable(std::type_identity<E>{}) } -> std::same_as<const EnumTable&>;
};

template <NamedEnum E>
const EnumTable& EnumInfo() {
    return BrambixEnumTable(std::type_identity<E>{});
}

template <NamedEnum E>
std::string_view EnumName(E value) {
    const EnumMember* m = EnumInfo<E>().FindValue(static_cast<int64_t>(value));
    return m ? m->name : std::string_view();
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
    const EnumMember* m = EnumInfo<E>().FindName(name);
    if (!m) return std::nullopt;
    return static_cast<E>(m->value);
}

}  // namespace Engine

#define BRAMBIX_ENUM_MEMBER(E, m) ::Engine::EnumMember{#m, static_cast<int64_t>(E::m)},

// Declares the name table of enumeration E (place it after E, in E's namespace).
#define JSON_ENUM(E, ...)                                                                 \
    [[maybe_unused]] inline const ::Engine::EnumTable& BrambixEnumTable(std::type_identity<E>) { \
        static const ::Engine::EnumTable table{                                            \
            #E, {BRAMBIX_PP_FOR_EACH(BRAMBIX_ENUM_MEMBER, E, __VA_ARGS__)}};              \
        return table;                                                                      \
    }
