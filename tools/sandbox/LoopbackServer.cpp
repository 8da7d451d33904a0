/*
 * Makes short-lived certificates and serves HTTP or HTTPS from a background thread. Make builds an
 * authority, signs a server certificate with it and hands over the results only when each step has
 * worked; the server then shares ownership of them. Start binds on the caller's thread, so the
 * port is known before serving begins, and Stop frees waiting handlers before it joins the thread.
 * Handlers and the controlling thread meet in one flag under a mutex.
 */
#include "tools/sandbox/LoopbackServer.h"

#include <openssl/bn.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <chrono>
#include <cstdio>

namespace Sandbox {
namespace {

// These deleters let unique_ptr own the OpenSSL objects, so the early returns below free what was
// made so far.
struct KeyFree {
    void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
};
struct CertFree {
    void operator()(X509* c) const { X509_free(c); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyFree>;
using CertPtr = std::unique_ptr<X509, CertFree>;

// The context gives OpenSSL the two certificates that values such as "hash" and "keyid:always" are
// worked out from. Both must have their names and keys set before this is called.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) return false;
    // X509_add_ext stores a copy, so the extension made here is freed whether or not it was added.
    const bool added = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return added;
}

// A certificate for `subject` holding `key`, valid from an hour ago for `days`, with a random
// serial number; signed later by the issuer.
CertPtr NewCertificate(const char* subject, EVP_PKEY* key, int days) {
    CertPtr cert(X509_new());
    // The version field counts from zero: 2 means X.509 version 3, the one that allows extensions.
    if (!cert || X509_set_version(cert.get(), 2) != 1) return nullptr;
    BIGNUM* serial = BN_new();
    // 120 random bits take at most 15 bytes, within the 20 that X.509 allows for a serial number.
    const bool serialSet = serial && BN_rand(serial, 120, BN_RAND_TOP_ANY, BN_RAND_BOTTOM_ANY) == 1 &&
                           BN_to_ASN1_INTEGER(serial, X509_get_serialNumber(cert.get())) != nullptr;
    BN_free(serial);
    if (!serialSet) return nullptr;
    // A start in the past lets a client whose clock runs a little behind accept the certificate.
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), static_cast<long>(days) * 86400);
    X509_NAME* name = X509_get_subject_name(cert.get());
    if (X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(subject), -1, -1,
                                   0) != 1)
        return nullptr;
    if (X509_set_pubkey(cert.get(), key) != 1) return nullptr;
    return cert;
}

}  // namespace

std::shared_ptr<LoopbackCredentials> LoopbackCredentials::Make(const std::string& folder, int validDays) {
    // The constructor is private, so make_shared cannot reach it.
    std::shared_ptr<LoopbackCredentials> made(new LoopbackCredentials());
    auto fail = [&](const char* what) {
        made->error_ = what;
        return made;
    };
    KeyPtr caKey(EVP_EC_gen("P-256"));
    KeyPtr serverKey(EVP_EC_gen("P-256"));
    if (!caKey || !serverKey) return fail("the keys cannot be made");

    CertPtr ca = NewCertificate("Brambix loopback CA", caKey.get(), validDays);
    if (!ca) return fail("the authority's certificate cannot be made");
    // An authority at the root names itself as issuer.
    X509_set_issuer_name(ca.get(), X509_get_subject_name(ca.get()));
    // The subject key identifier is needed later: the server certificate's "keyid:always" is taken
    // from it. Signing comes last because the signature covers the extensions. A path length of 0
    // allows no further authority below this one.
    if (!AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE,pathlen:0") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        !AddExtension(ca.get(), ca.get(), NID_name_constraints,
                      "critical,permitted;IP:127.0.0.1/255.255.255.255,permitted;DNS:localhost") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) <= 0)
        return fail("the authority's certificate cannot be signed");

    CertPtr leaf = NewCertificate("localhost", serverKey.get(), validDays);
    if (!leaf) return fail("the server certificate cannot be made");
    X509_set_issuer_name(leaf.get(), X509_get_subject_name(ca.get()));
    if (!AddExtension(leaf.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(leaf.get(), ca.get(), NID_key_usage, "critical,digitalSignature") ||
        !AddExtension(leaf.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(leaf.get(), ca.get(), NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost") ||
        !AddExtension(leaf.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(leaf.get(), caKey.get(), EVP_sha256()) <= 0)
        return fail("the server certificate cannot be signed");
    caKey.reset();  // nothing else is ever signed with it

    made->caFile_ = folder + "/ca.pem";
    FILE* out = std::fopen(made->caFile_.c_str(), "w");
    if (!out) return fail("the authority's certificate cannot be written");
    const bool written = PEM_write_X509(out, ca.get()) == 1;
    // fclose is tested first so that the file is closed even after a failed write; it also reports
    // data that could not be flushed.
    if (std::fclose(out) != 0 || !written) return fail("the authority's certificate cannot be written");

    // Ownership moves only now, so after any earlier failure both pointers are still null and ok()
    // is false.
    made->cert_ = leaf.release();
    made->key_ = serverKey.release();
    return made;
}

LoopbackCredentials::~LoopbackCredentials() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
}

LoopbackServer::LoopbackServer() : server_(std::make_unique<httplib::Server>()) {}

// tls() tells only whether credentials were passed, so with failed ones Url still gives an https
// address.
LoopbackServer::LoopbackServer(std::shared_ptr<LoopbackCredentials> tls) : tls_(std::move(tls)) {
    if (tls_ && tls_->ok())
        server_ = std::make_unique<httplib::SSLServer>(tls_->certificate(), tls_->key());
    else
        server_ = std::make_unique<httplib::Server>();  // refused by every TLS client
}

LoopbackServer::~LoopbackServer() { Stop(); }

bool LoopbackServer::Start(int port) {
    if (port == 0) {
        port_ = server_->bind_to_any_port("127.0.0.1");
    } else {
        port_ = server_->bind_to_port("127.0.0.1", port) ? port : -1;
    }
    if (port_ <= 0) return false;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // Waits up to about two seconds for the thread to begin listening, so a caller can connect as
    // soon as this returns true.
    for (int i = 0; i < 2000 && !server_->is_running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return server_->is_running();
}

// Release comes first because the join would otherwise wait for handlers still inside HoldFor. The
// joinable test makes a second call, such as the destructor's, harmless.
void LoopbackServer::Stop() {
    Release();
    if (thread_.joinable()) {
        server_->stop();
        thread_.join();
    }
}

std::string LoopbackServer::Url(const std::string& path) const { return Url(path, tls()); }

std::string LoopbackServer::Url(const std::string& path, bool https) const {
    return std::string(https ? "https" : "http") + "://127.0.0.1:" + std::to_string(port_) + path;
}

void LoopbackServer::HoldFor(double seconds) {
    std::unique_lock lock(mutex_);
    // The flag stays set after a release, so a handler that arrives later does not wait at all.
    released_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return release_; });
}

void LoopbackServer::Release() {
    std::lock_guard lock(mutex_);
    release_ = true;
    released_.notify_all();
}

// The probe really listens and is then stopped, which closes its socket. The wait before stop
// makes sure there is a running server to stop.
int ClosedPort() {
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

}  // namespace Sandbox
