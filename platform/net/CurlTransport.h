#pragma once
// The HTTP transport on libcurl: one worker thread drives a curl multi handle, so no request
// blocks the main thread; answers are handed to the completion given with each request (which
// queues them for the main thread). Certificates are verified against the system's CA bundle;
// a test may add its own CA certificate. Only http and https are spoken, redirects included
// (and an https request is never redirected to plain http).
#include <memory>
#include <string>

#include "platform/net/HttpTransport.h"

namespace Engine::Net {

struct CurlOptions {
    std::string extraCaFile;  // a PEM file of CA certificates trusted in addition to the system's
};

class CurlTransport : public HttpTransport {
public:
    explicit CurlTransport(CurlOptions options = {});
    ~CurlTransport() override;

    void Start(uint64_t id, HttpRequest request, Completion complete) override;
    void Cancel(uint64_t id) override;

private:
    struct Worker;
    std::unique_ptr<Worker> worker_;
};

}  // namespace Engine::Net
