#include "platform/data/Json.h"

#include <algorithm>
#include <clocale>
#include <cstdlib>
#include <locale.h>

namespace Engine::Json {
namespace {

// Longest text of an out-of-range number kept for messages.
constexpr size_t kNumberTextLimit = 24;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsNumberChar(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == 'e' || c == 'E'; }

// True when a number token is finite text whose value no double holds. Integers of fewer than 309
// digits always fit, so only long ones and those with an exponent are converted.
bool Overflows(std::string_view token) {
    const bool exponent = token.find_first_of("eE") != std::string_view::npos;
    if (!exponent && token.size() < 309) return false;
    static locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    const std::string copy(token);
    char* end = nullptr;
    const double value = strtod_l(copy.c_str(), &end, c);
    return end == copy.c_str() + copy.size() && std::isinf(value);
}

std::string KeyText(std::string_view quoted) {
    try {
        nlohmann::json key = nlohmann::json::parse(quoted);
        if (key.is_string()) return key.get<std::string>();
    } catch (const std::exception&) {
    }
    if (quoted.size() < 2) return {};
    return std::string(quoted.substr(1, quoted.size() - 2));
}

// One pass over the text before the parser sees it: refuses nesting deeper than kMaxDepth, and
// writes each number that no double holds as null (padded, so that positions in later messages
// stay true), noting its pointer. Text that is not JSON is left for the parser to report: the
// scan stops at the first thing it does not understand.
struct Scan {
    struct Frame {
        bool array = false;
        size_t index = 0;
        std::string_view key;  // quoted, as written
    };
    std::string_view text;
    std::string rewritten;  // empty until a number is rewritten
    std::vector<OutOfRangeNumber> numbers;
    size_t tooDeepAtLine = 0;
    std::vector<Frame> stack;

    std::string Pointer() const {
        std::string p;
        for (const Frame& f : stack) {
            p.push_back('/');
            p += f.array ? std::to_string(f.index) : PointerToken(KeyText(f.key));
        }
        return p;
    }

    void Run() {
        size_t line = 1;
        size_t i = 0;
        const size_t n = text.size();
        while (i < n) {
            const char c = text[i];
            if (IsBlank(c)) {
                line += c == '\n';
                ++i;
            } else if (c == '{' || c == '[') {
                if (stack.size() >= static_cast<size_t>(kMaxDepth)) {
                    tooDeepAtLine = line;
                    return;
                }
                stack.push_back({c == '[', 0, {}});
                ++i;
            } else if (c == '}' || c == ']') {
                if (stack.empty()) return;
                stack.pop_back();
                ++i;
            } else if (c == ',') {
                if (!stack.empty() && stack.back().array) ++stack.back().index;
                ++i;
            } else if (c == ':') {
                ++i;
            } else if (c == '"') {
                size_t j = i + 1;
                while (j < n && text[j] != '"') j += text[j] == '\\' ? 2 : 1;
                if (j >= n) return;
                const std::string_view quoted = text.substr(i, j + 1 - i);
                i = j + 1;
                size_t k = i;
                while (k < n && IsBlank(text[k])) ++k;
                if (k < n && text[k] == ':' && !stack.empty() && !stack.back().array) stack.back().key = quoted;
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                size_t j = i;
                while (j < n && IsNumberChar(text[j])) ++j;
                const std::string_view token = text.substr(i, j - i);
                if (token.size() >= 4 && Overflows(token)) {
                    std::string shown(token.substr(0, kNumberTextLimit));
                    if (token.size() > kNumberTextLimit) shown += "...";
                    numbers.push_back({Pointer(), std::move(shown)});
                    if (rewritten.empty()) rewritten.assign(text);
                    rewritten.replace(i, token.size(), "null" + std::string(token.size() - 4, ' '));
                }
                i = j;
            } else if (c >= 'a' && c <= 'z') {
                while (i < n && text[i] >= 'a' && text[i] <= 'z') ++i;
            } else {
                return;
            }
        }
    }
};

}  // namespace

bool Document::OutOfRangeAt(std::string_view pointer) const {
    for (const OutOfRangeNumber& number : outOfRange) {
        std::string_view p = number.pointer;
        if (p == pointer || (p.starts_with(pointer) && p.size() > pointer.size() && p[pointer.size()] == '/'))
            return true;
    }
    return false;
}

std::string PointerToken(std::string_view key) {
    std::string token;
    token.reserve(key.size());
    for (char ch : key) {
        if (ch == '~')
            token.append("~0");
        else if (ch == '/')
            token.append("~1");
        else
            token.push_back(ch);
    }
    return token;
}

std::string DescribeOutOfRange(const std::vector<OutOfRangeNumber>& numbers) {
    if (numbers.empty()) return {};
    const OutOfRangeNumber& first = numbers.front();
    std::string text = (first.pointer.empty() ? "" : first.pointer + ": ") + "value " + first.text +
                       " out of range for any number";
    if (numbers.size() > 1) text += " (and " + std::to_string(numbers.size() - 1) + " more)";
    return text;
}

Result<Document> ParseDocument(std::string_view text, std::string_view fileName, ErrorText wording) {
    Scan scan{text, {}, {}, 0, {}};
    scan.Run();
    if (scan.tooDeepAtLine > 0)
        return Err(std::string(fileName) + ": nested deeper than " + std::to_string(kMaxDepth) + " levels (line " +
                   std::to_string(scan.tooDeepAtLine) + ")");
    const std::string_view parsed = scan.rewritten.empty() ? text : std::string_view(scan.rewritten);
    try {
        return Document{nlohmann::json::parse(parsed.begin(), parsed.end()), std::move(scan.numbers)};
    } catch (const nlohmann::json::parse_error& e) {
        if (wording == ErrorText::LineOnly) {
            const size_t upTo = std::min(e.byte, parsed.size());
            const size_t line = 1 + static_cast<size_t>(std::count(parsed.begin(), parsed.begin() + upTo, '\n'));
            return Err(std::string(fileName) + ": malformed JSON (near line " + std::to_string(line) + ")");
        }
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what.erase(0, pos + 2);
        return Err(std::string(fileName) + ": malformed JSON: " + what);
    } catch (const std::exception& e) {
        // Anything else the parser throws (it should be nothing once the scan has run).
        return Err(std::string(fileName) + ": malformed JSON" +
                   (wording == ErrorText::Quoting ? std::string(": ") + e.what() : std::string()));
    }
}

Result<Document> ReadDataFile(std::string_view name, size_t maxBytes) {
    Result<std::string> text = Files::ReadText(name, FileFolder::Data, maxBytes);
    if (!text) return Err(text.error());
    return ParseDocument(*text, name);
}

namespace detail {

bool Context::Fail(std::string_view what) {
    error.clear();
    error.append(file);
    error.append(": ");
    if (!pointer.empty()) {
        error.append(pointer);
        error.append(": ");
    }
    error.append(what);
    return false;
}

PointerScope::PointerScope(Context& c, std::string_view key) : c_(c), length_(c.pointer.size()) {
    c.pointer.push_back('/');
    c.pointer.append(PointerToken(key));
}

PointerScope::PointerScope(Context& c, size_t index) : c_(c), length_(c.pointer.size()) {
    c.pointer.push_back('/');
    c.pointer.append(std::to_string(index));
}

std::string Got(const nlohmann::json& j) {
    if (j.is_number()) return "got " + j.dump();
    return std::string("got ") + j.type_name();
}

double FloatForJson(float value) {
    if (!std::isfinite(value)) return static_cast<double>(value);
    char buffer[64];
    auto written = std::to_chars(buffer, buffer + sizeof buffer, value);
    double d = static_cast<double>(value);
    std::from_chars(buffer, written.ptr, d);
    return d;
}

Result<nlohmann::json> ParseText(std::string_view text, std::string_view fileName) {
    Result<Document> document = ParseDocument(text, fileName);
    if (!document) return Err(document.error());
    // Packaged data and records have no default to fall back on: a value out of range fails the
    // read, naming it like any other bad value.
    if (!document->outOfRange.empty())
        return Err(std::string(fileName) + ": " + DescribeOutOfRange(document->outOfRange));
    return std::move(document->value);
}

std::string Dump(const nlohmann::ordered_json& j, int indent) {
    // Replace invalid UTF-8 in strings set by code rather than fail the whole write.
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace detail
}  // namespace Engine::Json
