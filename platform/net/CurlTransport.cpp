/*
 * Runs HTTP requests through libcurl on a single worker thread. Start configures a Transfer on the
 * calling thread and queues it under a mutex, Cancel queues an id, and both wake the worker.
 * Worker::Run takes over the two queues and drives the transfers; OnHeader and OnBody fill each
 * response, and Finish hands it to the completion on the worker thread. A transfer dropped by a
 * cancel or at shutdown never gets its completion called.
 */
#include "platform/net/CurlTransport.h"

#include <curl/curl.h>
#include <openssl/ssl.h>
#include <openssl/x509.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/data/WebAddress.h"

namespace Engine::Net {
namespace {

std::once_flag g_curlInit;

// Everything one request needs while libcurl works on it. It stays at one heap address, because
// the easy handle keeps raw pointers to it, to its error buffer and to its request body. It must
// be out of the multi handle before it is destroyed.
struct Transfer {
    uint64_t id = 0;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpRequest request;
    HttpTransport::Completion complete;
    HttpResponse response;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::string extraCaFile;

    ~Transfer() {
        // The easy handle goes first, as it still refers to the header list.
        if (easy) curl_easy_cleanup(easy);
        if (headerList) curl_slist_free_all(headerList);
    }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    t->response.body.append(data, size * count);
    return size * count;
}

std::string Trim(std::string s) {
    while (!s.empty() && (s.back() == '\r' || s.back() == '\n' || s.back() == ' ' || s.back() == '\t')) s.pop_back();
    size_t start = s.find_first_not_of(" \t");
    return start == std::string::npos ? std::string() : s.substr(start);
}

// Header lines arrive one by one; a status line starts a new answer (after a redirect or a
// 100 Continue), so the headers gathered so far are dropped.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        t->response.headers.clear();
        t->response.reason.clear();
        // Trimming first keeps a trailing blank from passing for the start of a reason. "HTTP/1.1
        // 404 Not Found" has blanks at 8 and 12, which leaves "Not Found"; "HTTP/2 200" has only
        // one, so the reason stays empty and Finish fills it in.
        std::string status = Trim(line);
        size_t sp1 = status.find(' ');
        size_t sp2 = sp1 == std::string::npos ? std::string::npos : status.find(' ', sp1 + 1);
        if (sp2 != std::string::npos) t->response.reason = Trim(status.substr(sp2 + 1));
        return size * count;
    }
    // Only the first colon splits the line, so an address in a value keeps its own colons. The
    // blank line that ends the headers has none and is passed over.
    size_t colon = line.find(':');
    if (colon != std::string::npos && colon > 0)
        t->response.headers.push_back({Trim(line.substr(0, colon)), Trim(line.substr(colon + 1))});
    return size * count;
}

// Adds the test's CA certificates to the store OpenSSL verifies against.
CURLcode AddCa(CURL*, void* sslCtx, void* user) {
    auto* t = static_cast<Transfer*>(user);
    X509_STORE* store = SSL_CTX_get_cert_store(static_cast<SSL_CTX*>(sslCtx));
    if (!store || X509_STORE_load_file(store, t->extraCaFile.c_str()) != 1) return CURLE_SSL_CACERT_BADFILE;
    return CURLE_OK;
}

// Codes not listed become Other, for example a chain of more than ten redirects or a redirect to a
// scheme that Configure does not allow.
HttpErrorKind KindOf(CURLcode code) {
    switch (code) {
        case CURLE_COULDNT_CONNECT: return HttpErrorKind::Refused;
        case CURLE_OPERATION_TIMEDOUT: return HttpErrorKind::Timeout;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY: return HttpErrorKind::Dns;
        case CURLE_SSL_CONNECT_ERROR:
        case CURLE_PEER_FAILED_VERIFICATION:
        case CURLE_SSL_CERTPROBLEM:
        case CURLE_SSL_CIPHER:
        case CURLE_SSL_CACERT_BADFILE:
        case CURLE_SSL_ISSUER_ERROR:
        case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
        case CURLE_SSL_INVALIDCERTSTATUS:
        case CURLE_SSL_ENGINE_NOTFOUND:
        case CURLE_SSL_ENGINE_SETFAILED:
        case CURLE_SSL_ENGINE_INITFAILED:
        case CURLE_SSL_CRL_BADFILE:
        case CURLE_SSL_SHUTDOWN_FAILED:
        case CURLE_USE_SSL_FAILED: return HttpErrorKind::Tls;
        default: return HttpErrorKind::Other;
    }
}

bool Configure(Transfer& t) {
    CURL* e = t.easy;
    const HttpRequest& r = t.request;
    const bool https = WebAddress::IsHttps(r.url);
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorBuffer);
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, https ? "https" : "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 10L);
    // libcurl takes 0 as no limit for the transfer, so the value is kept at 1 ms or more: 2.5 s
    // gives 2500, 0.0004 s gives 1.
    const long timeoutMs = static_cast<long>(std::max(1.0, r.timeoutSeconds * 1000.0));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!t.extraCaFile.empty()) {
        curl_easy_setopt(e, CURLOPT_SSL_CTX_FUNCTION, AddCa);
        curl_easy_setopt(e, CURLOPT_SSL_CTX_DATA, &t);
    }
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);

    switch (r.method) {
        case HttpMethod::Get: curl_easy_setopt(e, CURLOPT_HTTPGET, 1L); break;
        case HttpMethod::Post:
        case HttpMethod::Put:
            // The explicit size keeps a body with zero bytes from being cut at the first one.
            // libcurl does not copy POSTFIELDS, so the body must stay unchanged in the Transfer
            // until the end.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.c_str());
            if (r.method == HttpMethod::Put) curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, "PUT");
            break;
    }
    curl_slist* list = nullptr;
    for (const auto& h : r.headers) {
        // libcurl reads "Name:" as an order to leave the header out, so an empty value is written
        // "Name;", which sends the header with nothing after its colon.
        std::string line = h.value.empty() ? h.name + ";" : h.name + ": " + h.value;
        list = curl_slist_append(list, line.c_str());
    }
    if (r.method != HttpMethod::Get) {
        // No body: no content type; a body: the caller's type. Never "Expect: 100-continue".
        std::string type = r.body.empty() ? "Content-Type:" : "Content-Type: " + r.contentType;
        if (!r.body.empty() && r.contentType.empty()) type = "Content-Type: application/octet-stream";
        list = curl_slist_append(list, type.c_str());
        list = curl_slist_append(list, "Expect:");
    }
    t.headerList = list;
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, list);
    return true;
}

}  // namespace

// The mutex guards stop, toStart and toCancel. The options are set before the thread starts and
// only read afterwards, so Start needs no lock for them. While the thread runs, other threads may
// call nothing on multi but curl_multi_wakeup.
struct CurlTransport::Worker {
    CurlOptions options;
    CURLM* multi = nullptr;
    std::thread thread;
    std::mutex mutex;
    bool stop = false;
    std::vector<std::unique_ptr<Transfer>> toStart;
    std::vector<uint64_t> toCancel;
    std::map<uint64_t, std::unique_ptr<Transfer>> running;  // worker thread only

    void Run() {
        while (true) {
            // Both queues are emptied under one lock, which is released before libcurl works: a
            // completion that calls Start or Cancel therefore does not deadlock.
            std::vector<std::unique_ptr<Transfer>> starting;
            std::vector<uint64_t> cancelling;
            {
                std::lock_guard lock(mutex);
                if (stop) break;
                starting.swap(toStart);
                cancelling.swap(toCancel);
            }
            for (auto& t : starting) {
                const uint64_t id = t->id;
                // A request started and cancelled between two rounds never reaches libcurl; its
                // Transfer is freed with the local list.
                if (std::find(cancelling.begin(), cancelling.end(), id) != cancelling.end()) continue;
                curl_multi_add_handle(multi, t->easy);
                running[id] = std::move(t);
            }
            for (uint64_t id : cancelling) {
                auto it = running.find(id);
                if (it == running.end()) continue;
                curl_multi_remove_handle(multi, it->second->easy);
                running.erase(it);
            }
            int stillRunning = 0;
            curl_multi_perform(multi, &stillRunning);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                Transfer* raw = nullptr;
                curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
                if (!raw) continue;
                // The message is valid only until its handle is removed, so the result is read
                // first. Removal then precedes the erase, which destroys the Transfer and its easy
                // handle.
                Finish(*raw, msg->data.result);
                curl_multi_remove_handle(multi, raw->easy);
                running.erase(raw->id);
            }
            // Sleeps until a socket is ready, a libcurl timer is due, a wakeup comes or a second
            // has passed. A wakeup sent before this call still ends it, so work queued meanwhile
            // does not wait.
            curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
        }
        for (auto& [id, t] : running) curl_multi_remove_handle(multi, t->easy);
        running.clear();
    }

    // Only a transport failure takes the first branch, with a fresh response that leaves out any
    // partial headers and body. A 404 is an answer and keeps its status and body.
    static void Finish(Transfer& t, CURLcode code) {
        HttpResponse& r = t.response;
        if (code != CURLE_OK) {
            HttpResponse failed;
            failed.error = KindOf(code);
            failed.errorText = t.errorBuffer[0] ? t.errorBuffer : curl_easy_strerror(code);
            t.complete(std::move(failed));
            return;
        }
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = static_cast<int>(status);
        r.statusName = StatusName(r.status);
        if (r.reason.empty()) r.reason = ReasonPhrase(r.status);
        t.complete(std::move(r));
    }
};

CurlTransport::CurlTransport(CurlOptions options) : worker_(std::make_unique<Worker>()) {
    // The global setup must run once per process, however many transports are made.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
    worker_->options = std::move(options);
    worker_->multi = curl_multi_init();
    worker_->thread = std::thread([w = worker_.get()] { w->Run(); });
}

CurlTransport::~CurlTransport() {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->stop = true;
    }
    // The wakeup spares the join a poll of up to a second. The multi handle and the queued
    // transfers are freed only after the worker has ended.
    curl_multi_wakeup(worker_->multi);
    worker_->thread.join();
    worker_->toStart.clear();
    curl_multi_cleanup(worker_->multi);
}

void CurlTransport::Start(uint64_t id, HttpRequest request, Completion complete) {
    auto t = std::make_unique<Transfer>();
    t->id = id;
    t->request = std::move(request);
    t->complete = std::move(complete);
    t->extraCaFile = worker_->options.extraCaFile;
    t->easy = curl_easy_init();
    if (!t->easy) {
        HttpResponse failed;
        failed.error = HttpErrorKind::Other;
        failed.errorText = "the HTTP client could not start a request";
        t->complete(std::move(failed));
        return;
    }
    Configure(*t);
    {
        std::lock_guard lock(worker_->mutex);
        worker_->toStart.push_back(std::move(t));
    }
    curl_multi_wakeup(worker_->multi);
}

void CurlTransport::Cancel(uint64_t id) {
    {
        std::lock_guard lock(worker_->mutex);
        worker_->toCancel.push_back(id);
    }
    curl_multi_wakeup(worker_->multi);
}

}  // namespace Engine::Net
