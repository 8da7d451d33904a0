#pragma once
// The loopback web server of the HTTP client tests (the shared one of tools/sandbox), plain or
// with TLS on credentials made once per test program, and a wait that steps the world until a
// condition holds.
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "support/Harness.h"
#include "tools/sandbox/LoopbackServer.h"

namespace NetTest {

// A private CA and a server certificate for 127.0.0.1 and localhost, made once per test program;
// `caFile` is what a test adds to trust it. The folder goes when the program ends.
struct Certificate {
    std::shared_ptr<Sandbox::LoopbackCredentials> credentials;
    std::string caFile;
    bool ok = false;
    std::filesystem::path folder;
    ~Certificate() {
        std::error_code ec;
        if (!folder.empty()) std::filesystem::remove_all(folder, ec);
    }
};

inline const Certificate& TestCertificate() {
    static Certificate cert = [] {
        Certificate c;
        char pattern[] = "/tmp/brambix-cert-XXXXXX";
        const char* dir = mkdtemp(pattern);
        if (!dir) return c;
        c.folder = dir;
        c.credentials = Sandbox::LoopbackCredentials::Make(dir);
        c.ok = c.credentials->ok();
        c.caFile = c.credentials->caFile();
        return c;
    }();
    return cert;
}

class LoopbackServer : public Sandbox::LoopbackServer {
public:
    explicit LoopbackServer(bool tls = false)
        : Sandbox::LoopbackServer(tls ? TestCertificate().credentials : nullptr) {}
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

using Sandbox::ClosedPort;

}  // namespace NetTest
