/*
 * Runs engine::HttpClient against a real HTTP server on the loopback interface and checks results,
 * status codes, bodies, callbacks and logged errors. Polled requests start with Get and are driven
 * to their end by PollUntilIdle, while GetBlocking returns the finished response itself. The
 * server's handlers run on other threads, so the state they share with a test sits behind a mutex.
 * The remaining tests cover a client destroyed with a request in flight, and URL encoding.
 */
#include "engine/http.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

#include <httplib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/host_test_support.h"
#include "support/loopback_http.h"

namespace {

using namespace std::chrono_literals;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;

// A loopback server on a port of its own; handlers answer from the server's threads.
class LoopbackServer {
  public:
    // Routes are registered before Start, so no request can arrive while the table of handlers is
    // still being filled.
    LoopbackServer() {
        http_.server().Get("/hello", [this](const httplib::Request& req, httplib::Response& res) {
            {
                const std::lock_guard lock(mutex_);
                seenHeader_ = req.get_header_value("X-Blomp-Test");
            }
            res.set_content("hello there", "text/plain");
        });
        http_.server().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("no such page", "text/plain");
        });
        http_.server().Get(R"(/echo/(\w+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("echo " + req.matches[1].str(), "text/plain");
        });
        http_.server().Get(
            "/moved", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        // N bytes, with their length announced or, chunked, without it.
        http_.server().Get(R"(/sized/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            // set_content knows the whole body, so the answer carries its length and a client can
            // refuse it before reading the body.
            res.set_content(std::string(std::stoul(req.matches[1].str()), 'x'), "text/plain");
        });
        http_.server().Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            const std::size_t size = std::stoul(req.matches[1].str());
            // The size is captured by value because the provider runs after the handler has
            // returned. For 1000 it sends ten pieces of 100 bytes; the min trims the last piece
            // when the size is no multiple of 100. A failed write means the client has gone, and
            // returning false ends the transfer instead of producing the rest.
            res.set_chunked_content_provider("text/plain", [size](std::size_t, httplib::DataSink& sink) {
                const std::string piece(100, 'x');
                for (std::size_t sent = 0; sent < size; sent += piece.size()) {
                    if (!sink.write(piece.data(), std::min(piece.size(), size - sent))) {
                        return false;
                    }
                }
                sink.done();
                return true;
            });
        });
        // Answers late; released early at the end so the test does not wait for it.
        http_.server().Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            std::unique_lock lock(mutex_);
            // The wait gives up the mutex, so other handlers can run meanwhile. 300ms is well
            // beyond the 100ms timeouts the tests use on this route, so those requests time out
            // before the answer comes.
            releaseSlow_.wait_for(lock, 300ms, [this] { return stopping_; });
            res.set_content("late", "text/plain");
        });
        http_.Start();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        {
            // The flag is set under the mutex: otherwise a handler that had just tested it but was
            // not yet waiting would miss the notification and sit out its 300ms.
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        releaseSlow_.notify_all();
        // Stopping here, in the destructor's body, comes before the destruction of the mutex, the
        // condition variable and the header string that the handlers use.
        http_.Stop();
    }

    [[nodiscard]] std::string Url(std::string_view path) const { return http_.Url(path); }
    [[nodiscard]] int Port() const { return http_.port(); }
    [[nodiscard]] std::string SeenHeader() const {
        const std::lock_guard lock(mutex_);
        return seenHeader_;
    }

  private:
    test::LoopbackHttp http_;
    // Mutable so that the const SeenHeader can lock it.
    mutable std::mutex mutex_;
    std::condition_variable releaseSlow_;
    bool stopping_ = false;
    std::string seenHeader_;
};

class HttpClientTest : public ::testing::Test {
  protected:
    // Polls like the engine's frame loop, bounded so a broken client fails instead of hanging.
    bool PollUntilIdle(std::chrono::milliseconds limit = 2s) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (client_.ActiveCount() > 0 && std::chrono::steady_clock::now() < deadline) {
            client_.Wait(20ms);
            client_.Poll();
        }
        return client_.ActiveCount() == 0;
    }

    // Members are destroyed in reverse order: the client goes first, while the server is still up,
    // and the log capture last, so it also covers the teardown of both.
    host_test::LogCapture log_;
    LoopbackServer server_;
    engine::HttpClient client_;
};

TEST_F(HttpClientTest, SuccessCarriesBodyAndSendsHeaders) {
    int calls = 0;
    const auto request = client_.Get(server_.Url("/hello"), {{"X-Blomp-Test", "42"}});
    // The request is captured by reference, so the stored callback does not own the request that
    // holds it.
    request->OnComplete([&](const engine::HttpRequest& done) {
        ++calls;
        EXPECT_TRUE(done.IsDone());
        EXPECT_EQ(&done, request.get());
    });
    // Completion is only delivered by polling, so these checks hold however fast the server
    // answers.
    EXPECT_FALSE(request->IsDone());
    EXPECT_EQ(request->Result(), engine::HttpResult::InProgress);
    EXPECT_EQ(client_.ActiveCount(), 1u);

    ASSERT_TRUE(PollUntilIdle());
    EXPECT_EQ(request->Result(), engine::HttpResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->Body(), "hello there");
    EXPECT_THAT(request->Error(), IsEmpty());
    EXPECT_EQ(server_.SeenHeader(), "42");
    EXPECT_EQ(calls, 1);

    // A further poll must not deliver the same completion twice.
    client_.Poll();
    EXPECT_EQ(calls, 1);
    // Registered after the end: runs at once.
    request->OnComplete([&](const engine::HttpRequest&) { ++calls; });
    EXPECT_EQ(calls, 2);
}

// An error status is still an answer: unlike a connection error, it keeps the code and the body
// the server sent.
TEST_F(HttpClientTest, StatusFromFourHundredIsProtocolError) {
    const auto request = client_.Get(server_.Url("/missing"));
    ASSERT_TRUE(PollUntilIdle());
    EXPECT_EQ(request->Result(), engine::HttpResult::ProtocolError);
    EXPECT_EQ(request->ResponseCode(), 404);
    EXPECT_EQ(request->Body(), "no such page");
    EXPECT_THAT(request->Error(), HasSubstr("404"));
}

TEST_F(HttpClientTest, FailuresToGetAnAnswerAreConnectionErrors) {
    const test::RefusingPort refusing;
    // One request for each way to get no answer: a timeout, a refused connection, a port that is
    // not a number and a scheme other than HTTP. The last two fail on the URL alone, yet must end
    // like the others, with an error text and an empty body.
    const auto timedOut = client_.Get(server_.Url("/slow"), {}, 100ms);
    const auto refused = client_.Get(refusing.Url("/"));
    const auto malformed = client_.Get("http://127.0.0.1:notaport/");
    const auto notHttp = client_.Get("file:///etc/hostname");
    ASSERT_TRUE(PollUntilIdle());
    for (const auto& request : {timedOut, refused, malformed, notHttp}) {
        EXPECT_EQ(request->Result(), engine::HttpResult::ConnectionError);
        EXPECT_THAT(request->Error(), Not(IsEmpty()));
        EXPECT_THAT(request->Body(), IsEmpty());
    }
    EXPECT_EQ(timedOut->ResponseCode(), 0);
}

TEST_F(HttpClientTest, ConcurrentRequestsKeepTheirOwnBodies) {
    std::vector<std::shared_ptr<engine::HttpRequest>> requests;
    std::vector<std::string> order;
    // The requests overlap and may finish in any order, so the bodies are checked per handle and
    // the callback order is compared unordered.
    for (const std::string name : {"red", "green", "blue"}) {
        requests.push_back(client_.Get(server_.Url("/echo/" + name)));
        requests.back()->OnComplete([&order](const engine::HttpRequest& r) { order.push_back(r.Body()); });
    }
    EXPECT_EQ(client_.ActiveCount(), 3u);
    ASSERT_TRUE(PollUntilIdle());
    EXPECT_EQ(requests[0]->Body(), "echo red");
    EXPECT_EQ(requests[1]->Body(), "echo green");
    EXPECT_EQ(requests[2]->Body(), "echo blue");
    EXPECT_THAT(order, ::testing::UnorderedElementsAre("echo red", "echo green", "echo blue"));
}

TEST_F(HttpClientTest, CallbackMayStartTheNextRequest) {
    std::shared_ptr<engine::HttpRequest> second;
    const auto first = client_.Get(server_.Url("/echo/one"));
    // The callback calls Get from inside the client's own polling, so the client must cope with a
    // new request appearing while it delivers completions. PollUntilIdle then drives the second
    // request too, as it counts as active.
    first->OnComplete([&](const engine::HttpRequest&) { second = client_.Get(server_.Url("/echo/two")); });
    ASSERT_TRUE(PollUntilIdle());
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Body(), "echo two");
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndOthersStillRun) {
    bool otherRan = false;
    // The returned handle is dropped at once; the client has to keep the request alive until its
    // callback has run. The exception must stop neither the poll nor the other request's callback.
    client_.Get(server_.Url("/echo/a"))->OnComplete([](const engine::HttpRequest&) {
        throw std::runtime_error("callback broke");
    });
    client_.Get(server_.Url("/echo/b"))->OnComplete([&](const engine::HttpRequest&) { otherRan = true; });
    ASSERT_TRUE(PollUntilIdle());
    EXPECT_TRUE(otherRan);
    EXPECT_THAT(log_.Messages(engine::LogType::Exception),
                ::testing::ElementsAre(HasSubstr("callback broke")));
}

TEST_F(HttpClientTest, RedirectIsFollowed) {
    const auto request = client_.Get(server_.Url("/moved"));
    ASSERT_TRUE(PollUntilIdle());
    EXPECT_EQ(request->Result(), engine::HttpResult::Success);
    EXPECT_EQ(request->Body(), "hello there");
}

TEST_F(HttpClientTest, MalformedHeaderIsRefused) {
    // The CR LF would end the header line and turn the rest of the value into a second header. The
    // request is done as soon as Get returns, without a poll, and never counts as active.
    const auto request = client_.Get(server_.Url("/hello"), {{"X-Blomp-Test", "1\r\nX-Injected: yes"}});
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), engine::HttpResult::ConnectionError);
    EXPECT_EQ(client_.ActiveCount(), 0u);
    EXPECT_THAT(log_.Errors(), ::testing::SizeIs(1));
}

struct SizeCase {
    const char* name;
    const char* path;
    // True if the answer exceeds the limit of 1000 bytes set in the test.
    bool refused;
};

class HttpBodyLimitTest : public HttpClientTest, public ::testing::WithParamInterface<SizeCase> {};

// Runs each case through the polled and the blocking call. The limit is inclusive, so 1000 bytes
// succeed and 1001 are refused.
TEST_P(HttpBodyLimitTest, AnAnswerPastTheLimitIsRefusedWithoutItsBody) {
    const SizeCase& c = GetParam();
    constexpr std::size_t kLimit = 1000;
    // The query is there to be looked for in the log: the error must name the path but leave out
    // the value d-123.
    const auto request = client_.Get(server_.Url(c.path) + "?device_id=d-123", {}, 2s, kLimit);
    ASSERT_TRUE(PollUntilIdle());
    const engine::HttpResponse blocking = client_.GetBlocking(server_.Url(c.path), {}, 2s, kLimit);
    if (!c.refused) {
        EXPECT_EQ(request->Result(), engine::HttpResult::Success);
        EXPECT_EQ(request->Body().size(), kLimit);
        EXPECT_EQ(blocking.result, engine::HttpResult::Success);
        EXPECT_THAT(log_.Errors(), IsEmpty());
        return;
    }
    EXPECT_EQ(request->Result(), engine::HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "the answer is larger than 1000 bytes");
    EXPECT_THAT(request->Body(), IsEmpty());
    EXPECT_EQ(blocking.result, engine::HttpResult::ConnectionError);
    EXPECT_THAT(blocking.body, IsEmpty());
    const auto errors = log_.Errors();
    // One error from each call; the polled request finished first, so errors[0] is the one whose
    // URL had a query.
    ASSERT_THAT(errors, ::testing::SizeIs(2));
    EXPECT_THAT(errors[0],
                AllOf(HasSubstr(c.path), HasSubstr("larger than 1000 bytes"), Not(HasSubstr("d-123"))));
}

// An announced length can be refused up front, but a chunked answer shows its size only as it
// arrives, so there the client has to count the bytes it receives.
INSTANTIATE_TEST_SUITE_P(Answers, HttpBodyLimitTest,
                         ::testing::Values(SizeCase{"AnnouncedAtTheLimit", "/sized/1000", false},
                                           SizeCase{"AnnouncedPastTheLimit", "/sized/1001", true},
                                           SizeCase{"ChunkedAtTheLimit", "/chunked/1000", false},
                                           SizeCase{"ChunkedFarPastTheLimit", "/chunked/1000000", true}),
                         [](const ::testing::TestParamInfo<SizeCase>& info) { return info.param.name; });

TEST_F(HttpClientTest, BlockingGet) {
    const engine::HttpResponse ok =
        client_.GetBlocking(server_.Url("/hello"), {{"X-Blomp-Test", "blocking"}});
    EXPECT_EQ(ok.result, engine::HttpResult::Success);
    EXPECT_EQ(ok.code, 200);
    EXPECT_EQ(ok.body, "hello there");
    EXPECT_EQ(server_.SeenHeader(), "blocking");

    const engine::HttpResponse missing = client_.GetBlocking(server_.Url("/missing"));
    EXPECT_EQ(missing.result, engine::HttpResult::ProtocolError);
    EXPECT_EQ(missing.code, 404);

    const engine::HttpResponse late = client_.GetBlocking(server_.Url("/slow"), {}, 100ms);
    EXPECT_EQ(late.result, engine::HttpResult::ConnectionError);
}

// Uses no fixture, because the client must be destroyed inside the test while the server and the
// request handle live on.
TEST(HttpClientLifetimeTest, DestroyingTheClientAbortsInFlightRequests) {
    const LoopbackServer server;
    std::shared_ptr<engine::HttpRequest> request;
    bool called = false;
    {
        engine::HttpClient client;
        request = client.Get(server.Url("/slow"));
        // Capturing the handle by value makes a cycle: the request owns the callback and the
        // callback owns the request. Only dropping the callback breaks it, which the use count of
        // 1 at the end proves.
        request->OnComplete([&called, request](const engine::HttpRequest&) { called = true; });
        client.Poll();
    }
    // The answer was still held back when the client went, so the request ends as aborted, and its
    // callback is dropped without being called.
    EXPECT_TRUE(request->IsDone());
    EXPECT_EQ(request->Result(), engine::HttpResult::ConnectionError);
    EXPECT_EQ(request->Error(), "aborted");
    EXPECT_FALSE(called);
    // The callback held the request; dropping it on abort lets the request go.
    EXPECT_EQ(request.use_count(), 1);
}

// Encoding goes byte by byte with uppercase hex digits, so a two-byte UTF-8 character becomes two
// escapes. A space turns into %20 and a plus into %2B, since form decoding reads a bare plus as a
// space. The NUL case needs its explicit length, or the string would be empty.
TEST(UrlEncodeTest, KeepsUnreservedAndEncodesTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"a b", "a%20b"},
        {"a/b?c=d&e#f+g", "a%2Fb%3Fc%3Dd%26e%23f%2Bg"},
        {"\xC3\xA9", "%C3%A9"},
        {std::string("\0", 1), "%00"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(engine::UrlEncode(input), expected) << input;
    }
}

}  // namespace
