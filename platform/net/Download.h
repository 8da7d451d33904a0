#pragma once
// Downloads of whole resources on top of the HTTP client: a picture decoded into a texture (PNG or
// JPEG, through Image::Decode) and a plain text. Answers come on the main thread like every HTTP
// answer. An error status, a transport failure or an undecodable picture is a failure with its
// text ("HTTP/1.1 404 Not Found", the transport's text, the decoder's text).
#include <functional>
#include <string>

#include "platform/engine/Ref.h"
#include "platform/net/Http.h"
#include "platform/render/Texture.h"

namespace Engine::Net {

struct TextureDownload {
    bool success = false;
    std::string error;
    TexturePtr texture;
};

struct TextDownload {
    bool success = false;
    std::string error;
    std::string text;
};

class Download {
public:
    static RequestHandle Texture(std::string url, std::function<void(const TextureDownload&)> done,
                                 const EngineObject* owner = nullptr, double timeoutSeconds = 10);
    static RequestHandle Text(std::string url, std::function<void(const TextDownload&)> done,
                              const EngineObject* owner = nullptr, double timeoutSeconds = 10);
    // The failure text of an answer that is not a success, or "" for a success.
    static std::string FailureText(const HttpResponse& response);
};

}  // namespace Engine::Net
