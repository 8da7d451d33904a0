#pragma once
// A web server on 127.0.0.1 (cpp-httplib on a thread of its own), plain or over TLS, shared by
// the HTTP client tests, the offerwall tests and tools/offerwall-sandbox.
//
// TLS uses credentials made for the run: a private certificate authority whose certificate is
// written to a file (the one a client is told to trust) and a server certificate it signed for
// 127.0.0.1 and localhost. The authority is limited by name constraints to those two names and
// its private key is thrown away once the server certificate is signed, so trusting its file
// lets nothing else through. The server's own key never leaves memory.
#include <httplib.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace Sandbox {

class LoopbackCredentials {
public:
    // Makes the authority and the server certificate; the authority's certificate goes to
    // `folder`/ca.pem (the folder must exist). On failure ok() is false and error() says why.
    static std::shared_ptr<LoopbackCredentials> Make(const std::string& folder, int validDays = 2);
    ~LoopbackCredentials();
    LoopbackCredentials(const LoopbackCredentials&) = delete;
    LoopbackCredentials& operator=(const LoopbackCredentials&) = delete;

    bool ok() const { return cert_ && key_ && error_.empty(); }
    const std::string& error() const { return error_; }
    // The PEM file of the authority's certificate.
    const std::string& caFile() const { return caFile_; }
    X509* certificate() const { return cert_; }
    EVP_PKEY* key() const { return key_; }

private:
    LoopbackCredentials() = default;
    std::string caFile_, error_;
    X509* cert_ = nullptr;
    EVP_PKEY* key_ = nullptr;
};

class LoopbackServer {
public:
    // A plain HTTP server.
    LoopbackServer();
    // An HTTPS server with these credentials (kept alive by the server).
    explicit LoopbackServer(std::shared_ptr<LoopbackCredentials> tls);
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    httplib::Server& server() { return *server_; }

    // Binds to the port (0: a free one the system picks) and serves on a thread of its own;
    // false when the port cannot be bound.
    bool Start(int port = 0);
    // Stops serving; handlers held by HoldFor are released first.
    void Stop();
    int port() const { return port_; }
    bool tls() const { return tls_ != nullptr; }
    // "http(s)://127.0.0.1:<port>" followed by the path.
    std::string Url(const std::string& path) const;
    std::string Url(const std::string& path, bool https) const;

    // A handler that waits (at most `seconds`) until the test releases it or the server stops.
    void HoldFor(double seconds);
    void Release();

private:
    std::shared_ptr<LoopbackCredentials> tls_;
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// A port on which nothing listens: one the system handed out and that was closed again.
int ClosedPort();

}  // namespace Sandbox
