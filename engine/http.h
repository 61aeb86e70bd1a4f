#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// ProtocolError: the server answered with a status of 400 or more. ConnectionError: no usable
// answer (DNS, refused, time-out, TLS, a malformed URL, an answer over the size limit, or the
// client was destroyed).
enum class HttpResult { InProgress, ConnectionError, ProtocolError, Success };

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpResponse {
    HttpResult result = HttpResult::InProgress;
    long code = 0;  // the HTTP status, 0 when none came
    std::string body;
    std::string error;  // empty on success
};

// One GET started by HttpClient. The client finishes it during Poll() on the main thread.
class HttpRequest {
  public:
    [[nodiscard]] bool IsDone() const { return response_.result != HttpResult::InProgress; }
    [[nodiscard]] HttpResult Result() const { return response_.result; }
    [[nodiscard]] long ResponseCode() const { return response_.code; }
    [[nodiscard]] const std::string& Body() const { return response_.body; }
    [[nodiscard]] const std::string& Error() const { return response_.error; }

    // Called once from Poll() when the request finishes; at once if it already has. Not called
    // for requests aborted by destroying the client.
    void OnComplete(std::function<void(const HttpRequest&)> callback);

  private:
    friend class HttpClient;

    HttpResponse response_;
    std::function<void(const HttpRequest&)> onComplete_;
};

// Asynchronous HTTP on one curl multi handle, advanced by Poll() each frame; no threads of its
// own. TLS is verified; up to five redirects are followed, over http and https only.
class HttpClient {
  public:
    // Larger answers are refused: the transfer stops as soon as the body passes the limit.
    static constexpr std::size_t kDefaultMaxBodyBytes = std::size_t{4} << 20;

    HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;
    // Aborts what is still in flight: those requests end as ConnectionError "aborted".
    ~HttpClient();

    // A zero time-out means none.
    std::shared_ptr<HttpRequest> Get(std::string url, HttpHeaders headers = {},
                                     std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                     std::size_t maxBodyBytes = kDefaultMaxBodyBytes);
    // Never blocks. Completion callbacks run from here; they may start new requests.
    void Poll();
    // Blocks until a request has something to do or `maxWait` passes; for tools and tests.
    void Wait(std::chrono::milliseconds maxWait);
    [[nodiscard]] std::size_t ActiveCount() const;

    [[nodiscard]] HttpResponse GetBlocking(std::string url, HttpHeaders headers = {},
                                           std::chrono::milliseconds timeout = std::chrono::seconds(5),
                                           std::size_t maxBodyBytes = kDefaultMaxBodyBytes) const;

  private:
    struct Transfers;
    // Stores the outcome and hands back the callback, which the caller runs or drops.
    static std::function<void(const HttpRequest&)> Finish(HttpRequest& request, HttpResponse response);

    std::unique_ptr<Transfers> transfers_;
};

// Percent-encodes everything but the RFC 3986 unreserved characters (A-Z a-z 0-9 - . _ ~).
std::string UrlEncode(std::string_view text);

}  // namespace engine
