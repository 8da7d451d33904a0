#pragma once
// A web server on 127.0.0.1 for the HTTP client tests (cpp-httplib), plain or with TLS on a
// certificate made for the test run, and a wait that steps the world until a condition holds.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "support/Harness.h"

namespace NetTest {

// A self-signed certificate for 127.0.0.1 and localhost, made once per test program with the
// openssl command; it is also the CA a test adds to trust it.
struct Certificate {
    std::string certFile, keyFile;
    bool ok = false;
};

inline const Certificate& TestCertificate() {
    static Certificate cert = [] {
        Certificate c;
        char pattern[] = "/tmp/brambix-cert-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return c;
        c.certFile = std::string(dir) + "/cert.pem";
        c.keyFile = std::string(dir) + "/key.pem";
        std::string command = "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=localhost"
                              " -addext subjectAltName=IP:127.0.0.1,DNS:localhost -keyout '" +
                              c.keyFile + "' -out '" + c.certFile + "' >/dev/null 2>&1";
        c.ok = std::system(command.c_str()) == 0 && std::filesystem::exists(c.certFile);
        return c;
    }();
    return cert;
}

class LoopbackServer {
public:
    explicit LoopbackServer(bool tls = false) {
        if (tls) {
            const Certificate& c = TestCertificate();
            server_ = std::make_unique<httplib::SSLServer>(c.certFile.c_str(), c.keyFile.c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
    }
    ~LoopbackServer() { Stop(); }

    httplib::Server& server() { return *server_; }

    // Binds to a free port and serves on a thread of its own.
    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        for (int i = 0; i < 2000 && !server_->is_running(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        Release();
        if (thread_.joinable()) {
            server_->stop();
            thread_.join();
        }
    }
    int port() const { return port_; }
    std::string Url(const std::string& path, bool tls = false) const {
        return std::string(tls ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A handler that waits (at most `seconds`) until the test releases it.
    void HoldFor(double seconds) {
        std::unique_lock lock(mutex_);
        released_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return release_; });
    }
    void Release() {
        std::lock_guard lock(mutex_);
        release_ = true;
        released_.notify_all();
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::mutex mutex_;
    std::condition_variable released_;
    bool release_ = false;
};

// Steps frames (with short real sleeps, since the server and the transport run on threads)
// until the condition holds; false after `seconds` of wall time.
inline bool RunUntil(TestSupport::Harness& h, const std::function<bool()>& done, double seconds = 10) {
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        h.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// A port on which nothing listens: one the system handed out and that was closed again.
inline int ClosedPort() {
    int port = 0;
    {
        httplib::Server probe;
        port = probe.bind_to_any_port("127.0.0.1");
        std::thread t([&] { probe.listen_after_bind(); });
        for (int i = 0; i < 2000 && !probe.is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        probe.stop();
        t.join();
    }
    return port;
}

}  // namespace NetTest
