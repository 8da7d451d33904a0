#pragma once
// Requests and answers of the HTTP client.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Net {

enum class HttpMethod { Get, Post, Put };

struct HttpHeader {
    std::string name;
    std::string value;
};

struct HttpRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;  // http or https only
    std::vector<HttpHeader> headers;
    std::string body;         // UTF-8; empty for GET and for empty POST/PUT
    std::string contentType;  // e.g. "application/json; charset=utf-8"; empty without a body
    double timeoutSeconds = 10;
};

// Why a request got no HTTP answer at all.
enum class HttpErrorKind { None, Refused, Timeout, Tls, Dns, Offline, Cancelled, InvalidRequest, Other };
std::string_view ErrorKindName(HttpErrorKind kind);

struct HttpResponse {
    HttpErrorKind error = HttpErrorKind::None;
    std::string errorText;  // what the transport reported; empty when an answer came
    int status = 0;         // 0 when no answer came
    std::string statusName; // the name of the status code ("OK", "NotFound", "InternalServerError")
    std::string reason;     // the reason phrase of the status line ("Not Found")
    std::string body;
    std::vector<HttpHeader> headers;

    bool answered() const { return error == HttpErrorKind::None; }
    bool IsSuccessStatusCode() const { return answered() && status >= 200 && status <= 299; }
    // The first response header of that name (case-insensitive), or null.
    const std::string* Header(std::string_view name) const;
};

// Names of status codes as the game's web client reports them (200 "OK", 404 "NotFound", ...);
// a code without a name reads as its decimal text.
std::string StatusName(int status);
// The standard reason phrase of a code ("Not Found"), or "" when there is none.
std::string ReasonPhrase(int status);

}  // namespace Engine::Net
