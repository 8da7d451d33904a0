#include "platform/data/Json.h"

namespace Engine::Json::detail {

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
    // JSON pointer reference token: '~' becomes "~0" and '/' becomes "~1".
    c.pointer.push_back('/');
    for (char ch : key) {
        if (ch == '~')
            c.pointer.append("~0");
        else if (ch == '/')
            c.pointer.append("~1");
        else
            c.pointer.push_back(ch);
    }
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
    try {
        return nlohmann::json::parse(text.begin(), text.end());
    } catch (const nlohmann::json::parse_error& e) {
        // e.what() reads "[json.exception.parse_error.101] parse error at line 3, column 5: ...".
        std::string what = e.what();
        if (auto pos = what.find("] "); pos != std::string::npos) what.erase(0, pos + 2);
        return Err(std::string(fileName) + ": malformed JSON: " + what);
    } catch (const std::exception& e) {
        return Err(std::string(fileName) + ": malformed JSON: " + e.what());
    }
}

std::string Dump(const nlohmann::ordered_json& j, int indent) {
    // Replace invalid UTF-8 in strings set by code rather than fail the whole write.
    return j.dump(indent, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace Engine::Json::detail
