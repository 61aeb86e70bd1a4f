/*
 * Runs HTTP GETs through curl, either side by side on one multi handle or one at a time in
 * GetBlocking. Both ways share Configure, which sets up a Transfer, AppendBody, which collects the
 * body under a size limit, and Outcome, which turns curl's result into a response. Get starts a
 * transfer and keeps it in the active map; Poll moves it forward, takes it out when done, stores
 * the response through Finish and runs the callbacks last. Requests are shared between caller and
 * transfer, so either may let go first.
 */
#include "engine/http.h"

#include <curl/curl.h>

#include <algorithm>
#include <limits>
#include <map>
#include <mutex>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log.h"

#ifndef BLOMP_VERSION
// Must be a string literal, as it is joined to the user agent text at compile time.
#define BLOMP_VERSION "dev"
#endif

namespace engine {

namespace {

std::once_flag g_curlInitOnce;

// curl's global set-up has to come before its other calls and must not run twice at once, so
// several clients share this one run.
void InitCurl() {
    std::call_once(g_curlInitOnce, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

struct EasyCleanup {
    void operator()(CURL* easy) const { curl_easy_cleanup(easy); }
};
struct SlistFree {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
struct MultiCleanup {
    void operator()(CURLM* multi) const { curl_multi_cleanup(multi); }
};
struct CurlFree {
    void operator()(char* text) const { curl_free(text); }
};

// Once configured, a Transfer must stay at its address: curl keeps pointers to it, to its error
// buffer and to its header list.
struct Transfer {
    std::unique_ptr<CURL, EasyCleanup> easy{curl_easy_init()};
    std::unique_ptr<curl_slist, SlistFree> headers;
    std::string body;
    std::size_t maxBody = HttpClient::kDefaultMaxBodyBytes;
    bool tooLarge = false;
    // Starts zeroed, so Outcome can tell whether curl wrote a message.
    char error[CURL_ERROR_SIZE] = {};
    // Keeps the request alive until it is finished, even if the caller dropped its own pointer.
    // Stays null in GetBlocking.
    std::shared_ptr<HttpRequest> request;
};

// Called by curl; an exception must not cross it. Returning less than was handed over makes curl
// end the transfer with a write error.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) noexcept {
    auto& transfer = *static_cast<Transfer*>(target);
    // The body never grows past maxBody, so the subtraction below cannot wrap. With a limit of 100
    // and 90 bytes stored, a piece of 20 is more than the 10 left and is refused.
    const std::size_t bytes = size * count;
    // Counted after decompression, so a small compressed answer cannot unpack past the limit.
    if (bytes > transfer.maxBody - transfer.body.size()) {
        // Sets this case apart from running out of memory, which curl also reports as a write
        // error.
        transfer.tooLarge = true;
        return 0;
    }
    try {
        transfer.body.append(data, bytes);
        return bytes;
    } catch (...) {
        return 0;
    }
}

bool IsHeaderSafe(std::string_view text) {
    // The length 3 is given because the text would otherwise end at its NUL. A line break in a
    // value would start another header line, and a NUL would cut the line short.
    return text.find_first_of(std::string_view("\r\n\0", 3)) == std::string_view::npos;
}

// Answers an error message, empty when the handle is ready.
std::string Configure(Transfer& transfer, const std::string& url, const HttpHeaders& headers,
                      std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    CURL* easy = transfer.easy.get();
    transfer.maxBody = maxBodyBytes;
    if (easy == nullptr) {
        return "could not create a curl handle";
    }
    for (const auto& [name, value] : headers) {
        if (name.empty() || name.find(':') != std::string::npos || !IsHeaderSafe(name) ||
            !IsHeaderSafe(value)) {
            Debug::LogError(fmt::format("HTTP: refused a malformed header for {}", url));
            return "malformed header";
        }
        // "Name:" would make curl drop the header; "Name;" sends it empty.
        const std::string line = value.empty() ? name + ";" : name + ": " + value;
        // On failure curl answers null and leaves the old list as it was, still owned by the
        // transfer.
        curl_slist* appended = curl_slist_append(transfer.headers.get(), line.c_str());
        if (appended == nullptr) {
            return "out of memory";
        }
        // The new list contains the old one, so the old pointer is released first; a plain reset
        // would free entries still in use.
        static_cast<void>(transfer.headers.release());
        transfer.headers.reset(appended);
    }

    // Zero and negative times both become 0, which curl takes as no time-out.
    const long timeoutMs = timeout.count() > 0 ? static_cast<long>(timeout.count()) : 0L;
    CURLcode rc = CURLE_OK;
    // After the first failure the remaining options are skipped, so rc keeps the error that
    // mattered. curl_easy_setopt is variadic and converts nothing, hence the exact types of the
    // values, such as 1L for a long.
    const auto set = [&](CURLoption option, auto value) {
        if (rc == CURLE_OK) {
            rc = curl_easy_setopt(easy, option, value);
        }
    };
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_HTTPGET, 1L);
    set(CURLOPT_HTTPHEADER, transfer.headers.get());
    set(CURLOPT_WRITEFUNCTION, static_cast<curl_write_callback>(&AppendBody));
    set(CURLOPT_WRITEDATA, static_cast<void*>(&transfer));
    // An answer that announces its length is refused before its body comes.
    constexpr auto kLargestOffset = static_cast<std::size_t>(std::numeric_limits<curl_off_t>::max());
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(std::min(maxBodyBytes, kLargestOffset)));
    set(CURLOPT_ERRORBUFFER, transfer.error);
    set(CURLOPT_NOSIGNAL, 1L);  // signals are the engine's, and DNS time-outs would use them
    set(CURLOPT_TIMEOUT_MS, timeoutMs);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, 5L);
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_ACCEPT_ENCODING, "");
    set(CURLOPT_USERAGENT, "BlompVevor/" BLOMP_VERSION);
    return rc == CURLE_OK ? std::string() : curl_easy_strerror(rc);
}

// The URL without its query, which may carry device ids.
std::string WithoutQuery(CURL* easy) {
    const char* url = nullptr;
    curl_easy_getinfo(easy, CURLINFO_EFFECTIVE_URL, &url);
    const std::string_view text = url != nullptr ? url : "";
    // Copied because the text belongs to the handle. "/scores?id=7" becomes "/scores"; without a
    // question mark, find answers npos and the whole text stays.
    return std::string(text.substr(0, text.find('?')));
}

HttpResponse Outcome(CURLcode rc, Transfer& transfer) {
    HttpResponse response;
    // Read for failures too, so a refused oversized answer can carry the status 200 next to
    // ConnectionError.
    curl_easy_getinfo(transfer.easy.get(), CURLINFO_RESPONSE_CODE, &response.code);
    // Tested first, because an answer cut off by AppendBody also has an rc other than CURLE_OK.
    // The second test covers lengths announced up front.
    if (transfer.tooLarge || rc == CURLE_FILESIZE_EXCEEDED) {
        response.result = HttpResult::ConnectionError;
        response.error = fmt::format("the answer is larger than {} bytes", transfer.maxBody);
        Debug::LogError(fmt::format("HTTP: refused the answer from {}: {}", WithoutQuery(transfer.easy.get()),
                                    response.error));
    } else if (rc != CURLE_OK) {
        response.result = HttpResult::ConnectionError;
        // The buffer often has details, such as the host name, that the general text for the code
        // lacks.
        response.error = transfer.error[0] != '\0' ? transfer.error : curl_easy_strerror(rc);
    } else if (response.code >= 400) {
        // A 404 ends here with the error "HTTP 404" and keeps its body, which may explain the
        // refusal.
        response.result = HttpResult::ProtocolError;
        response.error = fmt::format("HTTP {}", response.code);
        response.body = std::move(transfer.body);
    } else {
        response.result = HttpResult::Success;
        response.body = std::move(transfer.body);
    }
    return response;
}

HttpResponse Failed(std::string error) {
    return HttpResponse{HttpResult::ConnectionError, 0, {}, std::move(error)};
}

void RunCallback(const std::function<void(const HttpRequest&)>& callback, const HttpRequest& request) {
    if (!callback) {
        return;
    }
    // One faulty callback must not keep the others from running.
    try {
        callback(request);
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

}  // namespace

// There is one slot: a second call before the end replaces the first callback. When the request is
// already done, the callback runs inside this call and its exceptions reach the caller.
void HttpRequest::OnComplete(std::function<void(const HttpRequest&)> callback) {
    if (IsDone()) {
        if (callback) {
            callback(*this);
        }
    } else {
        onComplete_ = std::move(callback);
    }
}

std::function<void(const HttpRequest&)> HttpClient::Finish(HttpRequest& request, HttpResponse response) {
    // From here on IsDone() is true, provided the response's result is not InProgress.
    request.response_ = std::move(response);
    // Moved out so that a callback holding its own request does not keep it alive forever.
    return std::exchange(request.onComplete_, {});
}

// Owns the multi handle and the running transfers, keyed by easy handle. As `active` is declared
// last, the easy handles are cleaned up before the multi handle.
struct HttpClient::Transfers {
    Transfers() : multi(curl_multi_init()) {
        if (!multi) {
            throw std::runtime_error("could not create a curl multi handle");
        }
    }
    Transfers(const Transfers&) = delete;
    Transfers& operator=(const Transfers&) = delete;
    ~Transfers() {
        // Detaches each handle before its cleanup and drops the callback Finish returns, so nobody
        // is called during destruction.
        for (auto& [easy, transfer] : active) {
            curl_multi_remove_handle(multi.get(), easy);
            static_cast<void>(Finish(*transfer->request, Failed("aborted")));
        }
    }

    std::unique_ptr<CURLM, MultiCleanup> multi;
    std::map<CURL*, std::unique_ptr<Transfer>> active;
};

HttpClient::HttpClient() {
    InitCurl();
    // Made in the body, not in an initializer, so that InitCurl has already run.
    transfers_ = std::make_unique<Transfers>();
}

// Defined here because destroying the unique_ptr needs the complete Transfers.
HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::Get(std::string url, HttpHeaders headers,
                                             std::chrono::milliseconds timeout, std::size_t maxBodyBytes) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::make_shared<HttpRequest>();
    // A second share for the caller, taken now because `transfer` is moved into the map later.
    auto request = transfer->request;
    // A failed start still answers a request, already finished, so the caller needs no null check
    // and OnComplete runs at once.
    if (std::string error = Configure(*transfer, url, headers, timeout, maxBodyBytes); !error.empty()) {
        static_cast<void>(Finish(*request, Failed(std::move(error))));
        return request;
    }
    CURL* easy = transfer->easy.get();
    if (const CURLMcode rc = curl_multi_add_handle(transfers_->multi.get(), easy); rc != CURLM_OK) {
        static_cast<void>(Finish(*request, Failed(curl_multi_strerror(rc))));
        return request;
    }
    // Moves only the unique_ptr, so the addresses given to curl stay good.
    transfers_->active.emplace(easy, std::move(transfer));
    // Starts resolving and connecting now rather than at the next frame.
    int running = 0;
    // Even a transfer that ends during this call is reported by a later Poll, the only place that
    // reads curl's messages.
    curl_multi_perform(transfers_->multi.get(), &running);
    return request;
}

void HttpClient::Poll() {
    CURLM* multi = transfers_->multi.get();
    int running = 0;
    curl_multi_perform(multi, &running);

    // Holds its own share of each request, since the transfers are destroyed before the callbacks
    // run.
    std::vector<std::pair<std::shared_ptr<HttpRequest>, std::function<void(const HttpRequest&)>>> finished;
    int queued = 0;
    while (const CURLMsg* message = curl_multi_info_read(multi, &queued)) {
        if (message->msg != CURLMSG_DONE) {
            continue;
        }
        const auto it = transfers_->active.find(message->easy_handle);
        if (it == transfers_->active.end()) {
            continue;
        }
        const CURLcode rc = message->data.result;  // `message` dies with the handle's removal
        // Taken out of the map before the erase, which would otherwise clean up the easy handle
        // while the multi handle still uses it. It lives to the end of this pass, long enough for
        // Outcome to query it.
        const std::unique_ptr<Transfer> transfer = std::move(it->second);
        transfers_->active.erase(it);
        curl_multi_remove_handle(multi, transfer->easy.get());
        auto callback = Finish(*transfer->request, Outcome(rc, *transfer));
        finished.emplace_back(transfer->request, std::move(callback));
    }
    // Only now, with the books straight: a callback may start the next request.
    for (const auto& [request, callback] : finished) {
        // A request started here goes into the active map, not into `finished`, so the loop is
        // undisturbed.
        RunCallback(callback, *request);
    }
}

void HttpClient::Wait(std::chrono::milliseconds maxWait) {
    if (transfers_->active.empty()) {
        return;  // curl would wait the whole time for nothing
    }
    // Negative waits become 0 and 90000 ms becomes 60000, which also fits the int curl expects.
    const auto ms = std::clamp<std::chrono::milliseconds::rep>(maxWait.count(), 0, 60'000);
    // Only waits; the transfers move on with the next Poll.
    curl_multi_poll(transfers_->multi.get(), nullptr, 0, static_cast<int>(ms), nullptr);
}

std::size_t HttpClient::ActiveCount() const {
    return transfers_->active.size();
}

// Uses its own handle and leaves the active transfers alone, so it needs no Poll and they make no
// progress meanwhile. The Transfer can live on the stack because curl is done with it when the
// call returns.
HttpResponse HttpClient::GetBlocking(std::string url, HttpHeaders headers, std::chrono::milliseconds timeout,
                                     std::size_t maxBodyBytes) const {
    Transfer transfer;
    if (std::string error = Configure(transfer, url, headers, timeout, maxBodyBytes); !error.empty()) {
        return Failed(std::move(error));
    }
    return Outcome(curl_easy_perform(transfer.easy.get()), transfer);
}

std::string UrlEncode(std::string_view text) {
    // Given a length of 0, curl would measure the text with strlen, but a string_view need not end
    // in a NUL.
    if (text.empty()) {
        return {};
    }
    // curl takes the length as an int, so a longer text would be cut or turn negative in the cast.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        Debug::LogError("UrlEncode: text too long");
        return {};
    }
    // The handle argument is unused by curl since 7.82.
    const std::unique_ptr<char, CurlFree> escaped(
        curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size())));
    // "a b" gives "a%20b". curl answers null when it runs out of memory, which ends as an empty
    // string here.
    return escaped ? std::string(escaped.get()) : std::string();
}

}  // namespace engine
