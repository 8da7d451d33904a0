/*
 * Sends a request through Http::Send and turns the answer into a result for the caller.
 * FailureText decides the outcome for both kinds of download: an empty text means success, and
 * only then is the body decoded or copied. Http drops the answer of a cancelled request or a
 * destroyed owner, so done is not called in those cases.
 */
#include "platform/net/Download.h"

namespace Engine::Net {

std::string Download::FailureText(const HttpResponse& r) {
    if (!r.answered()) return r.errorText.empty() ? std::string(ErrorKindName(r.error)) : r.errorText;
    if (r.IsSuccessStatusCode()) return "";
    // The version is fixed text, whatever protocol was used. Status 404 with its reason gives
    // "HTTP/1.1 404 Not Found"; with an empty reason the text ends after the number.
    return "HTTP/1.1 " + std::to_string(r.status) + (r.reason.empty() ? "" : " " + r.reason);
}

RequestHandle Download::Texture(std::string url, std::function<void(const TextureDownload&)> done,
                                const EngineObject* owner, double timeoutSeconds) {
    HttpRequest request;
    request.url = url;
    request.timeoutSeconds = timeoutSeconds;
    return Http::Send(std::move(request), [url, done = std::move(done)](const HttpResponse& r) {
        TextureDownload result;
        result.error = FailureText(r);
        if (result.error.empty()) {
            std::vector<uint8_t> bytes(r.body.begin(), r.body.end());
            Result<Image> image = Image::Decode(bytes);
            if (image) {
                result.success = true;
                result.texture = Engine::Texture::FromImage(url, std::move(*image));
            } else {
                result.error = "the picture cannot be decoded: " + image.error();
            }
        }
        if (done) done(result);
    }, owner);
}

RequestHandle Download::Text(std::string url, std::function<void(const TextDownload&)> done,
                             const EngineObject* owner, double timeoutSeconds) {
    HttpRequest request;
    request.url = std::move(url);
    request.timeoutSeconds = timeoutSeconds;
    return Http::Send(std::move(request), [done = std::move(done)](const HttpResponse& r) {
        TextDownload result;
        result.error = FailureText(r);
        result.success = result.error.empty();
        if (result.success) result.text = r.body;
        if (done) done(result);
    }, owner);
}

}  // namespace Engine::Net
