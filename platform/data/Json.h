#pragma once
// Declarative JSON mapping for the game's data files (the game configuration, the levels, the
// feature tables) and for records stored as JSON text.
//
// Each record lists its fields once, after the struct, in the struct's namespace; reading,
// writing and error reporting all come from that one table. The JSON key is the member name;
// the default of a field is the member's initialiser, and a key absent from the JSON keeps it.
//
//     struct Goal { virtual ~Goal() = default; };
//     struct ReachScoreGoal : Goal { int score = 0; };
//     struct CollectBlockGoal : Goal { BlockType blockType = BlockType::Block1; int amount = 0; };
//     JSON_RECORD(ReachScoreGoal, score)
//     JSON_RECORD(CollectBlockGoal, blockType, amount)
//     JSON_TYPES(Goal, "Ostrevan.Game.Common.", ReachScoreGoal, CollectBlockGoal)
//
//     struct Level {
//         int id = 0;
//         std::vector<std::shared_ptr<Goal>> goals;
//         std::map<BoosterType, bool> availableBoosters;
//         int limit_ = 0;
//     };
//     JSON_RECORD(Level, id, JSON_REQUIRED(goals), JSON_REQUIRED(availableBoosters),
//                 JSON_KEY("limit", limit_))
//
//     Result<Level> level = Json::LoadResource<Level>("Levels/12");
//
// Field specifications in JSON_RECORD: a member name; JSON_REQUIRED(member) (the key must be
// present); JSON_KEY("key", member) (a key that differs from the member name);
// JSON_KEY_REQUIRED("key", member). JSON_RECORD_DERIVED(Type, Base, ...) maps Base's fields
// first (Base needs its own JSON_RECORD), then the listed ones.
//
// Member kinds: bool, every integer type (range-checked), float, double, std::string (JSON null
// reads as empty), enumerations with a JSON_ENUM table (by member name), std::vector of any
// kind, nested records (read into the member, so absent keys keep its defaults), std::map keyed
// by std::string or by enumeration member names (merged over the code default: a key given
// replaces that entry, keys left out keep theirs; a list, by contrast, is replaced whole), and
// std::shared_ptr<T>: JSON null is an empty pointer; when T has a JSON_TYPES list the element
// names its concrete class in "$type" (written first), otherwise it is a T record.
// Unknown keys are ignored.
//
// Errors are returned, never thrown, and name the file and the JSON pointer of the offending
// value: `Levels/3: /tiles/4/type: unknown BlockType member "Block9"`. A failed ReadInto leaves
// its target as it was.
//
// Every text is read through ParseDocument: nesting deeper than kMaxDepth is an error of the
// file, and a number too large for any number type (1e400) is a bad value at its pointer, so
// that no reader meets a value it cannot hold and none recurses without bound.
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/data/EnumNames.h"
#include "platform/data/MacroTools.h"
#include "platform/data/Resources.h"
#include "platform/engine/Result.h"

namespace Engine::Json {

// Objects and arrays nest at most this deep in any file the game reads.
inline constexpr int kMaxDepth = 64;

// A number whose magnitude no number type holds (it would read as infinity).
struct OutOfRangeNumber {
    std::string pointer;  // JSON pointer of the value ("" for a file that is only the number)
    std::string text;     // the number as written, shortened for messages
};

// JSON text as read by the game's readers. Numbers out of range read as null; each reader
// decides by its own file's rules what that costs (packaged data fails its load, a player's file
// keeps the default of that value).
struct Document {
    nlohmann::json value;
    std::vector<OutOfRangeNumber> outOfRange;
    // True when the value at `pointer`, or one inside it, was an out-of-range number.
    bool OutOfRangeAt(std::string_view pointer) const;
};

// How parse errors are worded: with the parser's own message (which quotes a little of the
// text), or with the line alone, for files that may hold secrets.
enum class ErrorText { Quoting, LineOnly };

// Parses text. Errors start with the file name: malformed text, nesting deeper than kMaxDepth.
Result<Document> ParseDocument(std::string_view text, std::string_view fileName,
                               ErrorText wording = ErrorText::Quoting);

// "value 1e400 out of range for any number", "... (and 3 more)", for one line about a file.
std::string DescribeOutOfRange(const std::vector<OutOfRangeNumber>& numbers);

// Escapes a key for a JSON pointer ('~' as "~0", '/' as "~1").
std::string PointerToken(std::string_view key);

namespace detail {

template <class R, class M>
struct Field {
    std::string_view key;
    M R::*member;
    bool required;
};

template <class R, class M, class C>
constexpr Field<R, M> MakeField(std::string_view key, M C::*member, bool required) {
    static_assert(std::is_base_of_v<C, R>, "the member must belong to the record or a base of it");
    return Field<R, M>{key, static_cast<M R::*>(member), required};
}

template <class Base, class Tuple>
struct Record {
    using BaseType = Base;
    std::string_view typeName;
    Tuple fields;
};

template <class Base, class Tuple>
Record<Base, Tuple> MakeRecord(std::string_view typeName, Tuple fields) {
    return Record<Base, Tuple>{typeName, std::move(fields)};
}

template <class T>
struct Subtype {
    using Type = T;
    std::string_view name;
};

template <class Tuple>
struct TypeList {
    std::string_view baseName;
    Tuple types;
};

template <class Tuple>
TypeList<Tuple> MakeTypeList(std::string_view baseName, Tuple types) {
    return TypeList<Tuple>{baseName, std::move(types)};
}

template <class T>
concept HasRecord = requires { BrambixJsonRecord(std::type_identity<T>{}); };
template <class T>
concept HasTypes = requires { BrambixJsonTypes(std::type_identity<T>{}); };

template <class T>
const auto& RecordOf() {
    return BrambixJsonRecord(std::type_identity<T>{});
}
template <class T>
const auto& TypesOf() {
    return BrambixJsonTypes(std::type_identity<T>{});
}

template <class T>
struct IsVector : std::false_type {};
template <class T, class A>
struct IsVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsSharedPtr : std::false_type {};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {};

template <class T>
inline constexpr bool kAlwaysFalse = false;

// Where a read stands: the file, the JSON pointer of the value being read, the first error.
struct Context {
    std::string_view file;
    std::string pointer;
    std::string error;

    bool Fail(std::string_view what);
};

// Extends the pointer by one reference token for the lifetime of the scope.
class PointerScope {
public:
    PointerScope(Context& c, std::string_view key);
    PointerScope(Context& c, size_t index);
    ~PointerScope() { c_.pointer.resize(length_); }
    PointerScope(const PointerScope&) = delete;
    PointerScope& operator=(const PointerScope&) = delete;

private:
    Context& c_;
    size_t length_;
};

std::string Got(const nlohmann::json& j);  // "got string", "got 1.5"
double FloatForJson(float value);          // the double whose shortest text is the float's

template <class I>
std::string_view IntegerLabel() {
    if constexpr (std::is_same_v<I, int>) return "int";
    else if constexpr (std::is_same_v<I, int64_t>) return "int64";
    else if constexpr (std::is_signed_v<I>) return "signed integer";
    else return "unsigned integer";
}

template <class I>
bool ReadInteger(I& out, const nlohmann::json& j, Context& c) {
    auto outOfRange = [&] { return c.Fail("value " + j.dump() + " out of range for " + std::string(IntegerLabel<I>())); };
    if (j.is_number_unsigned()) {
        const uint64_t v = j.get<uint64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_integer()) {
        const int64_t v = j.get<int64_t>();
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
        return true;
    }
    if (j.is_number_float()) {
        const double d = j.get<double>();
        if (!std::isfinite(d) || d != std::trunc(d)) return c.Fail("expected integer, " + Got(j));
        if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return outOfRange();
        const int64_t v = static_cast<int64_t>(d);
        if (!std::in_range<I>(v)) return outOfRange();
        out = static_cast<I>(v);
        return true;
    }
    return c.Fail("expected integer, " + Got(j));
}

template <class T>
bool ReadValue(T& out, const nlohmann::json& j, Context& c);

template <class T>
bool ReadRecord(T& out, const nlohmann::json& j, Context& c);

template <class R, class M>
bool ReadField(R& obj, const nlohmann::json& j, Context& c, const Field<R, M>& field) {
    auto it = j.find(field.key);
    if (it == j.end()) {
        if (!field.required) return true;
        PointerScope scope(c, field.key);
        return c.Fail("missing required field");
    }
    PointerScope scope(c, field.key);
    return ReadValue(obj.*(field.member), *it, c);
}

template <class T, class Rec>
bool ReadFields(T& obj, const nlohmann::json& j, Context& c, const Rec& record) {
    using Base = typename Rec::BaseType;
    if constexpr (!std::is_void_v<Base>) {
        if (!ReadFields(static_cast<Base&>(obj), j, c, RecordOf<Base>())) return false;
    }
    return std::apply([&](const auto&... field) { return (ReadField(obj, j, c, field) && ...); },
                      record.fields);
}

template <class T>
bool ReadRecord(T& out, const nlohmann::json& j, Context& c) {
    if (!j.is_object()) return c.Fail("expected object, " + Got(j));
    return ReadFields(out, j, c, RecordOf<T>());
}

template <class Base>
bool ReadPolymorphic(std::shared_ptr<Base>& out, const nlohmann::json& j, Context& c) {
    const auto& list = TypesOf<Base>();
    if (!j.is_object()) return c.Fail("expected object, " + Got(j));
    auto it = j.find("$type");
    if (it == j.end())
        return c.Fail("missing \"$type\" naming the kind of " + std::string(list.baseName));
    if (!it->is_string()) {
        PointerScope typeScope(c, "$type");
        return c.Fail("expected string, " + Got(*it));
    }
    const std::string& name = it->get_ref<const std::string&>();
    bool matched = false;
    bool ok = false;
    auto tryOne = [&](const auto& sub) {
        using Sub = typename std::decay_t<decltype(sub)>::Type;
        if (matched || name != sub.name) return;
        matched = true;
        auto made = std::make_shared<Sub>();
        ok = ReadRecord(*made, j, c);
        if (ok) out = std::move(made);
    };
    std::apply([&](const auto&... sub) { (tryOne(sub), ...); }, list.types);
    if (!matched) {
        PointerScope typeScope(c, "$type");
        return c.Fail("unknown " + std::string(list.baseName) + " type \"" + name + "\"");
    }
    return ok;
}

template <class K>
bool ReadKey(K& out, const std::string& key, Context& c) {
    if constexpr (std::is_same_v<K, std::string>) {
        out = key;
        return true;
    } else if constexpr (NamedEnum<K>) {
        auto value = EnumFromName<K>(key);
        if (!value)
            return c.Fail("unknown " + std::string(EnumInfo<K>().typeName) + " member \"" + key + "\"");
        out = *value;
        return true;
    } else {
        static_assert(kAlwaysFalse<K>, "map keys must be std::string or a JSON_ENUM enumeration");
    }
}

template <class T>
bool ReadValue(T& out, const nlohmann::json& j, Context& c) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) return c.Fail("expected boolean, " + Got(j));
        out = j.get<bool>();
        return true;
    } else if constexpr (std::is_integral_v<T>) {
        return ReadInteger(out, j, c);
    } else if constexpr (std::is_floating_point_v<T>) {
        if (!j.is_number()) return c.Fail("expected number, " + Got(j));
        const double d = j.get<double>();
        if constexpr (std::is_same_v<T, float>) {
            if (std::fabs(d) > std::numeric_limits<float>::max())
                return c.Fail("value " + j.dump() + " out of range for float");
        }
        out = static_cast<T>(d);
        return true;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (j.is_null()) {
            out.clear();
            return true;
        }
        if (!j.is_string()) return c.Fail("expected string, " + Got(j));
        out = j.get_ref<const std::string&>();
        return true;
    } else if constexpr (NamedEnum<T>) {
        if (!j.is_string())
            return c.Fail("expected a " + std::string(EnumInfo<T>().typeName) + " member name, " + Got(j));
        return ReadKey(out, j.get_ref<const std::string&>(), c);
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) return c.Fail("expected array, " + Got(j));
        T list;
        list.reserve(j.size());
        for (size_t i = 0; i < j.size(); ++i) {
            PointerScope scope(c, i);
            typename T::value_type element{};
            if (!ReadValue(element, j[i], c)) return false;
            list.push_back(std::move(element));
        }
        out = std::move(list);
        return true;
    } else if constexpr (IsMap<T>::value) {
        if (!j.is_object()) return c.Fail("expected object, " + Got(j));
        for (auto it = j.begin(); it != j.end(); ++it) {
            PointerScope scope(c, it.key());
            typename T::key_type key{};
            if (!ReadKey(key, it.key(), c)) return false;
            typename T::mapped_type value{};
            if (!ReadValue(value, it.value(), c)) return false;
            out[std::move(key)] = std::move(value);
        }
        return true;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (j.is_null()) {
            out.reset();
            return true;
        }
        if constexpr (HasTypes<E>) {
            return ReadPolymorphic(out, j, c);
        } else {
            static_assert(!std::is_abstract_v<E>, "an abstract element type needs a JSON_TYPES list");
            auto made = std::make_shared<E>();
            if (!ReadValue(*made, j, c)) return false;
            out = std::move(made);
            return true;
        }
    } else if constexpr (HasRecord<T>) {
        return ReadRecord(out, j, c);
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type not supported by the JSON mapping: declare JSON_RECORD or JSON_ENUM for it");
    }
}

template <class J, class T>
J WriteValue(const T& value);

template <class J, class R, class M>
void WriteField(const R& obj, J& out, const Field<R, M>& field) {
    out[std::string(field.key)] = WriteValue<J>(obj.*(field.member));
}

template <class J, class T, class Rec>
void WriteFields(const T& obj, J& out, const Rec& record) {
    using Base = typename Rec::BaseType;
    if constexpr (!std::is_void_v<Base>) WriteFields<J>(static_cast<const Base&>(obj), out, RecordOf<Base>());
    std::apply([&](const auto&... field) { (WriteField<J>(obj, out, field), ...); }, record.fields);
}

template <class J, class K>
std::string WriteKey(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) {
        return key;
    } else {
        std::string_view name = EnumName(key);
        return name.empty() ? std::to_string(static_cast<int64_t>(key)) : std::string(name);
    }
}

template <class J, class Base>
J WritePolymorphic(const Base& obj) {
    static_assert(std::is_polymorphic_v<Base>, "a JSON_TYPES base needs a virtual member (destructor)");
    J out = J::object();
    bool written = false;
    auto tryOne = [&](const auto& sub) {
        using Sub = typename std::decay_t<decltype(sub)>::Type;
        if (written || typeid(obj) != typeid(Sub)) return;
        written = true;
        out["$type"] = std::string(sub.name);
        WriteFields<J>(static_cast<const Sub&>(obj), out, RecordOf<Sub>());
    };
    std::apply([&](const auto&... sub) { (tryOne(sub), ...); }, TypesOf<Base>().types);
    if (!written) {
        // A class missing from the closed list: write what the base knows, when it has a table.
        if constexpr (HasRecord<Base>) WriteFields<J>(obj, out, RecordOf<Base>());
    }
    return out;
}

template <class J, class T>
J WriteValue(const T& value) {
    if constexpr (std::is_same_v<T, bool> || std::is_integral_v<T> || std::is_same_v<T, double> ||
                  std::is_same_v<T, std::string>) {
        return J(value);
    } else if constexpr (std::is_same_v<T, float>) {
        return J(FloatForJson(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        return J(static_cast<double>(value));
    } else if constexpr (NamedEnum<T>) {
        std::string_view name = EnumName(value);
        if (name.empty()) return J(static_cast<int64_t>(value));
        return J(std::string(name));
    } else if constexpr (IsVector<T>::value) {
        J out = J::array();
        for (const auto& element : value) out.push_back(WriteValue<J, typename T::value_type>(element));
        return out;
    } else if constexpr (IsMap<T>::value) {
        J out = J::object();
        for (const auto& [key, element] : value) out[WriteKey<J>(key)] = WriteValue<J>(element);
        return out;
    } else if constexpr (IsSharedPtr<T>::value) {
        using E = typename T::element_type;
        if (!value) return J(nullptr);
        if constexpr (HasTypes<E>) return WritePolymorphic<J>(*value);
        else return WriteValue<J>(*value);
    } else if constexpr (HasRecord<T>) {
        J out = J::object();
        WriteFields<J>(value, out, RecordOf<T>());
        return out;
    } else {
        static_assert(kAlwaysFalse<T>,
                      "type not supported by the JSON mapping: declare JSON_RECORD or JSON_ENUM for it");
    }
}

Result<nlohmann::json> ParseText(std::string_view text, std::string_view fileName);
std::string Dump(const nlohmann::ordered_json& j, int indent);

}  // namespace detail

// Reads a JSON value onto an existing object: absent keys keep the object's values. On error the
// object is left as it was.
template <class T>
Result<void> ReadInto(T& target, const nlohmann::json& j, std::string_view fileName) {
    detail::Context c{fileName, {}, {}};
    T copy = target;
    if (!detail::ReadValue(copy, j, c)) return Err(c.error);
    target = std::move(copy);
    return Ok();
}

// Parses text into a new T (fields not in the text keep their initialisers). A number out of range
// for every number type is an error at its pointer, like any other value the record cannot hold.
template <class T>
Result<T> Parse(std::string_view text, std::string_view fileName) {
    Result<nlohmann::json> j = detail::ParseText(text, fileName);
    if (!j) return Err(j.error());
    T value{};
    detail::Context c{fileName, {}, {}};
    if (!detail::ReadValue(value, *j, c)) return Err(c.error);
    return value;
}

template <class T>
nlohmann::json ToJson(const T& value) {
    return detail::WriteValue<nlohmann::json>(value);
}

// JSON text with fields in declaration order ("$type" first); indent -1 gives one line.
template <class T>
std::string Write(const T& value, int indent = -1) {
    return detail::Dump(detail::WriteValue<nlohmann::ordered_json>(value), indent);
}

// Reads a file of the data folder whole (at most `maxBytes`, a regular file only) and parses it.
Result<Document> ReadDataFile(std::string_view name, size_t maxBytes = FileLimits::kServiceFile);

// Reads a file of the data folder into a new T.
template <class T>
Result<T> LoadDataFile(std::string_view name, size_t maxBytes = FileLimits::kServiceFile) {
    Result<std::string> text = Files::ReadText(name, FileFolder::Data, maxBytes);
    if (!text) return Err(text.error());
    return Parse<T>(*text, name);
}

// Reads the packaged resource at a path without extension ("Levels/12", "game_configuration"); a
// file larger than `maxBytes` is refused before it is read.
template <class T>
Result<T> LoadResource(std::string_view resourcePath, size_t maxBytes = FileLimits::kPackaged) {
    Result<std::string> text = Resources::LoadText(resourcePath, maxBytes);
    if (!text) return Err(text.error());
    return Parse<T>(*text, resourcePath);
}

}  // namespace Engine::Json

// Field specifications for JSON_RECORD.
#define JSON_REQUIRED(member) (#member, member, true)
#define JSON_KEY(key, member) (key, member, false)
#define JSON_KEY_REQUIRED(key, member) (key, member, true)

#define BRAMBIX_JSON_FIELD(R, arg) BRAMBIX_PP_CAT(BRAMBIX_JSON_FIELD_, BRAMBIX_PP_IS_PAREN(arg))(R, arg)
#define BRAMBIX_JSON_FIELD_0(R, member) ::Engine::Json::detail::MakeField<R>(#member, &R::member, false),
#define BRAMBIX_JSON_FIELD_1(R, spec) BRAMBIX_JSON_FIELD_SPEC(R, BRAMBIX_PP_UNPAREN spec)
#define BRAMBIX_JSON_FIELD_SPEC(R, ...) BRAMBIX_JSON_FIELD_SPEC_I(R, __VA_ARGS__)
#define BRAMBIX_JSON_FIELD_SPEC_I(R, key, member, required) \
    ::Engine::Json::detail::MakeField<R>(key, &R::member, required),

#define BRAMBIX_JSON_RECORD(Type, Base, ...)                                                          \
    [[maybe_unused]] inline const auto& BrambixJsonRecord(std::type_identity<Type>) {                 \
        static const auto record = ::Engine::Json::detail::MakeRecord<Base>(                         \
            #Type, std::tuple{BRAMBIX_PP_FOR_EACH(BRAMBIX_JSON_FIELD, Type, __VA_ARGS__)});          \
        return record;                                                                                \
    }

// Declares the field table of a record (after the struct, in its namespace).
#define JSON_RECORD(Type, ...) BRAMBIX_JSON_RECORD(Type, void, __VA_ARGS__)
// The same for a record whose base record's fields come first.
#define JSON_RECORD_DERIVED(Type, Base, ...) BRAMBIX_JSON_RECORD(Type, Base, __VA_ARGS__)

// The closed list of concrete classes of an abstract element type, each named in "$type" by
// prefix + class name, or by JSON_TYPE_NAMED(Class, "Full.Name").
#define JSON_TYPE_NAMED(Class, name) (Class, name)
#define BRAMBIX_JSON_SUBTYPE(prefix, arg) BRAMBIX_PP_CAT(BRAMBIX_JSON_SUBTYPE_, BRAMBIX_PP_IS_PAREN(arg))(prefix, arg)
#define BRAMBIX_JSON_SUBTYPE_0(prefix, Class) ::Engine::Json::detail::Subtype<Class>{prefix #Class},
#define BRAMBIX_JSON_SUBTYPE_1(prefix, spec) BRAMBIX_JSON_SUBTYPE_SPEC(BRAMBIX_PP_UNPAREN spec)
#define BRAMBIX_JSON_SUBTYPE_SPEC(...) BRAMBIX_JSON_SUBTYPE_SPEC_I(__VA_ARGS__)
#define BRAMBIX_JSON_SUBTYPE_SPEC_I(Class, name) ::Engine::Json::detail::Subtype<Class>{name},

#define JSON_TYPES(Base, prefix, ...)                                                              \
    [[maybe_unused]] inline const auto& BrambixJsonTypes(std::type_identity<Base>) {               \
        static const auto types = ::Engine::Json::detail::MakeTypeList(                            \
            #Base, std::tuple{BRAMBIX_PP_FOR_EACH(BRAMBIX_JSON_SUBTYPE, prefix, __VA_ARGS__)});    \
        return types;                                                                               \
    }
