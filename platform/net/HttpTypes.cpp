/*
 * Turns HTTP status codes and error kinds into text, and finds response headers by name. Both
 * status functions search one constant table through Find and differ in the column they read and
 * in what a missing code gives. Nothing here keeps mutable state, so no order of calls is needed.
 */
#include "platform/net/HttpTypes.h"

#include <algorithm>
#include <cctype>

namespace Engine::Net {
namespace {

// The name and the phrase are separate columns because neither can be derived from the other: 413
// is named "RequestEntityTooLarge" but its phrase is "Payload Too Large".
struct StatusEntry {
    int code;
    const char* name;
    const char* phrase;
};

// Each code may appear once only, since Find stops at the first match and would hide a second
// entry. The order of rows does not affect the result.
constexpr StatusEntry kStatuses[] = {
    {100, "Continue", "Continue"},
    {101, "SwitchingProtocols", "Switching Protocols"},
    {102, "Processing", "Processing"},
    {103, "EarlyHints", "Early Hints"},
    {200, "OK", "OK"},
    {201, "Created", "Created"},
    {202, "Accepted", "Accepted"},
    {203, "NonAuthoritativeInformation", "Non-Authoritative Information"},
    {204, "NoContent", "No Content"},
    {205, "ResetContent", "Reset Content"},
    {206, "PartialContent", "Partial Content"},
    {207, "MultiStatus", "Multi-Status"},
    {208, "AlreadyReported", "Already Reported"},
    {226, "IMUsed", "IM Used"},
    {300, "MultipleChoices", "Multiple Choices"},
    {301, "MovedPermanently", "Moved Permanently"},
    {302, "Found", "Found"},
    {303, "SeeOther", "See Other"},
    {304, "NotModified", "Not Modified"},
    {305, "UseProxy", "Use Proxy"},
    {306, "Unused", ""},
    {307, "TemporaryRedirect", "Temporary Redirect"},
    {308, "PermanentRedirect", "Permanent Redirect"},
    {400, "BadRequest", "Bad Request"},
    {401, "Unauthorized", "Unauthorized"},
    {402, "PaymentRequired", "Payment Required"},
    {403, "Forbidden", "Forbidden"},
    {404, "NotFound", "Not Found"},
    {405, "MethodNotAllowed", "Method Not Allowed"},
    {406, "NotAcceptable", "Not Acceptable"},
    {407, "ProxyAuthenticationRequired", "Proxy Authentication Required"},
    {408, "RequestTimeout", "Request Timeout"},
    {409, "Conflict", "Conflict"},
    {410, "Gone", "Gone"},
    {411, "LengthRequired", "Length Required"},
    {412, "PreconditionFailed", "Precondition Failed"},
    {413, "RequestEntityTooLarge", "Payload Too Large"},
    {414, "RequestUriTooLong", "URI Too Long"},
    {415, "UnsupportedMediaType", "Unsupported Media Type"},
    {416, "RequestedRangeNotSatisfiable", "Range Not Satisfiable"},
    {417, "ExpectationFailed", "Expectation Failed"},
    {421, "MisdirectedRequest", "Misdirected Request"},
    {422, "UnprocessableEntity", "Unprocessable Entity"},
    {423, "Locked", "Locked"},
    {424, "FailedDependency", "Failed Dependency"},
    {426, "UpgradeRequired", "Upgrade Required"},
    {428, "PreconditionRequired", "Precondition Required"},
    {429, "TooManyRequests", "Too Many Requests"},
    {431, "RequestHeaderFieldsTooLarge", "Request Header Fields Too Large"},
    {451, "UnavailableForLegalReasons", "Unavailable For Legal Reasons"},
    {500, "InternalServerError", "Internal Server Error"},
    {501, "NotImplemented", "Not Implemented"},
    {502, "BadGateway", "Bad Gateway"},
    {503, "ServiceUnavailable", "Service Unavailable"},
    {504, "GatewayTimeout", "Gateway Timeout"},
    {505, "HttpVersionNotSupported", "HTTP Version Not Supported"},
    {506, "VariantAlsoNegotiates", "Variant Also Negotiates"},
    {507, "InsufficientStorage", "Insufficient Storage"},
    {508, "LoopDetected", "Loop Detected"},
    {510, "NotExtended", "Not Extended"},
    {511, "NetworkAuthenticationRequired", "Network Authentication Required"},
};

// The result points into the constant table, so it stays valid for the whole run. Callers must
// handle null, which any code without a row gives, including the 0 of an unanswered request.
const StatusEntry* Find(int code) {
    for (const auto& e : kStatuses)
        if (e.code == code) return &e;
    return nullptr;
}

}  // namespace

std::string_view ErrorKindName(HttpErrorKind kind) {
    // There is no default case, so a compiler can warn when a new kind lacks a name. A value
    // outside the enumeration falls through to the final return.
    switch (kind) {
        case HttpErrorKind::None: return "None";
        case HttpErrorKind::Refused: return "Refused";
        case HttpErrorKind::Timeout: return "Timeout";
        case HttpErrorKind::Tls: return "Tls";
        case HttpErrorKind::Dns: return "Dns";
        case HttpErrorKind::Offline: return "Offline";
        case HttpErrorKind::Cancelled: return "Cancelled";
        case HttpErrorKind::InvalidRequest: return "InvalidRequest";
        case HttpErrorKind::Other: return "Other";
    }
    return "Other";
}

const std::string* HttpResponse::Header(std::string_view name) const {
    auto same = [&](const std::string& other) {
        // The sizes must be compared first: this form of std::equal takes no end for the second
        // range and would read past a shorter name.
        return other.size() == name.size() &&
               std::equal(other.begin(), other.end(), name.begin(), [](char a, char b) {
                   // std::tolower is undefined for negative values other than EOF, and a plain
                   // char may be negative for bytes above 127, hence the casts.
                   return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
               });
    };
    // With duplicate headers the earliest wins. The pointer refers into this response's own list,
    // so it must not outlive the response or a change to its headers.
    for (const auto& h : headers)
        if (same(h.name)) return &h.value;
    return nullptr;
}

std::string StatusName(int status) {
    const StatusEntry* e = Find(status);
    // 404 gives "NotFound", while 299 has no row and gives "299".
    return e ? e->name : std::to_string(status);
}

std::string ReasonPhrase(int status) {
    const StatusEntry* e = Find(status);
    // 306 has a row with an empty phrase, so it reads the same as an unknown code.
    return e ? e->phrase : "";
}

}  // namespace Engine::Net
