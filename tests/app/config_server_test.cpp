/*
 * Runs the configuration server inside the test process, on a thread of its own, and talks to it
 * with real HTTP requests over loopback. The fixture lays out the files; a test may add more, then
 * calls Start, which sets the port that Client and Url use. The server's log callback fills a list
 * guarded by a mutex, because it is written on server threads and read by the test. The last test
 * starts the game's executable against the same server and compares both sides.
 */
#include <httplib.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/json.h"
#include "support/host_test_support.h"
#include "tests/app/game_process.h"
#include "tools/config_server/config_server.h"

namespace {

using app_test::ReadText;
using config_server::ConfigServer;
using ::testing::HasSubstr;
using ::testing::Not;

// Creates the missing parent folders first, since opening an output stream creates a file but no
// folder.
void Write(const std::filesystem::path& file, const std::string& text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The server on a free loopback port, serving a folder of the test's own, beside a secret that
// must stay out of reach.
class ConfigServerTest : public ::testing::Test {
  protected:
    // The secret lies next to the served folder, and a link inside that folder leads to it. Both
    // ways out are thus open on disk, and only the server's own checks can refuse them.
    ConfigServerTest() {
        Write(root_ / "secret.txt", "the secret");
        Write(folder() / "mobile" / "configs" / "g1" / "1.0.json", R"({"version": "served"})");
        std::filesystem::create_symlink(root_ / "secret.txt", folder() / "out.txt");
    }
    // The thread must be joined before the members go: its log callback uses `mutex_` and
    // `lines_`, and destroying a joinable std::thread ends the program.
    ~ConfigServerTest() override { Stop(); }

    [[nodiscard]] std::filesystem::path folder() const { return root_ / "served"; }

    void Start(std::size_t maxFileBytes = engine::kMaxJsonBytes) {
        server_ = std::make_unique<ConfigServer>(ConfigServer::Options{.folder = folder(),
                                                                       .country = "NL",
                                                                       .maxFileBytes = maxFileBytes,
                                                                       .log = [this](std::string_view line) {
                                                                           const std::lock_guard lock(mutex_);
                                                                           lines_.emplace_back(line);
                                                                       }});
        // Port 0 lets the system choose a free port, which Bind returns. Binding here rather than
        // on the thread means `port_` is known before any client is made.
        port_ = server_->Bind("127.0.0.1", 0);
        ASSERT_GT(port_, 0);
        thread_ = std::thread([this] { server_->Listen(); });
        // Waits until the server runs, so that the first request does not come too early; the
        // deadline keeps a server that never comes up from hanging the test.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
        while (!server_->IsRunning() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::yield();
        }
    }
    void Stop() {
        // After the join the thread is no longer joinable, so a test may call Stop itself and the
        // destructor's second call does nothing.
        if (thread_.joinable()) {
            server_->Stop();
            thread_.join();
        }
    }
    [[nodiscard]] std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    [[nodiscard]] httplib::Client Client() const {
        httplib::Client client("127.0.0.1", port_);
        client.set_read_timeout(5);
        return client;
    }
    [[nodiscard]] std::vector<std::string> Lines() {
        const std::lock_guard lock(mutex_);
        return lines_;
    }

    // Declared first and so destroyed last: the folder outlives the server that reads from it.
    host_test::TempDir root_;
    std::unique_ptr<ConfigServer> server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> lines_;
};

struct Request {
    const char* name;
    std::string path;
    int status;
    std::string body;  // expected, when the status is 200
};

class ServedPathTest : public ConfigServerTest, public ::testing::WithParamInterface<Request> {};

TEST_P(ServedPathTest, ServesTheFolderAndNothingOutsideIt) {
    Write(folder() / ".hidden" / "key.txt", "hidden");
    Write(folder() / "big.json", std::string(2048, ' '));
    // The limit of 1024 bytes lies below the 2048 of big.json and above the other files, so only
    // that one is too large.
    Start(1024);
    const Request& c = GetParam();
    const auto answer = Client().Get(c.path);
    ASSERT_TRUE(answer) << httplib::to_string(answer.error());
    EXPECT_EQ(answer->status, c.status);
    if (c.status == 200) {
        EXPECT_EQ(answer->body, c.body);
    }
    // Checked for every status: a refusal must neither leak a file's content nor repeat a
    // requested path such as /../secret.txt in its body.
    EXPECT_THAT(answer->body, Not(HasSubstr("secret")));
    EXPECT_THAT(answer->body, Not(HasSubstr("hidden")));
}

// Paths carry no file extension: /mobile/configs/g1/1.0 is answered from 1.0.json, its query
// ignored, and /out reaches the link out.txt. That link is found but refused, hence 403, while the
// other ways out and the hidden folder look like missing files with 404.
INSTANTIATE_TEST_SUITE_P(Paths, ServedPathTest,
                         ::testing::Values(Request{"TheGamesConfigRequest",
                                                   "/mobile/configs/g1/1.0?request_id=5&device_id=d", 200,
                                                   R"({"version": "served"})"},
                                           Request{"TheCountryLookup", "/country_code", 200, "NL\n"},
                                           Request{"ParentFolder", "/../secret.txt", 404, ""},
                                           Request{"EncodedParentFolder", "/%2e%2e/secret.txt", 404, ""},
                                           Request{"ParentInside", "/mobile/../../secret.txt", 404, ""},
                                           Request{"DoubleSlash", "//secret.txt", 404, ""},
                                           Request{"Backslash", "/..%5csecret.txt", 404, ""},
                                           Request{"ALinkLeadingOut", "/out", 403, ""},
                                           Request{"AHiddenFolder", "/.hidden/key", 404, ""},
                                           Request{"AFolder", "/mobile", 404, ""},
                                           Request{"Missing", "/mobile/configs/g1/2.0", 404, ""},
                                           Request{"TooLargeToServe", "/big", 500, ""}),
                         [](const ::testing::TestParamInfo<Request>& info) { return info.param.name; });

// The file takes precedence over the fixture's country option "NL" and is sent as it stands,
// without the line end that the option's answer has.
TEST_F(ConfigServerTest, AnswersTheServerTimeAndACountryFileOfItsOwn) {
    Write(folder() / "country_code.txt", "DE");
    Start();
    const auto country = Client().Get("/country_code");
    ASSERT_TRUE(country);
    EXPECT_EQ(country->body, "DE");
    const auto info = Client().Get("/info");
    ASSERT_TRUE(info);
    const auto now =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
            .count();
    // A missing field reads as 0, which is far outside the 60 seconds of tolerance and fails the
    // test.
    EXPECT_NEAR(engine::Json::parse(info->body).value("ts_int", std::int64_t{0}), now, 60);
}

TEST_F(ConfigServerTest, RefusesWritesLargeBodiesAndHeaderFloods) {
    Start();
    // A file exists behind this path, so the 405 is about the method and not about the address.
    EXPECT_EQ(Client().Post("/mobile/configs/g1/1.0", "{}", "application/json")->status, 405);
    EXPECT_EQ(
        Client()
            .Post("/mobile/configs/g1/1.0", std::string(ConfigServer::kMaxBodyBytes + 1, 'x'), "text/plain")
            ->status,
        413);
    httplib::Headers flood;
    // The `<=` makes one header more than the limit, each with a name of its own.
    for (std::size_t i = 0; i <= ConfigServer::kMaxHeaders; ++i) {
        flood.emplace("X-Flood-" + std::to_string(i), "1");
    }
    EXPECT_EQ(Client().Get("/country_code", flood)->status, 431);
    EXPECT_EQ(ReadText(root_ / "secret.txt"), "the secret");
}

TEST_F(ConfigServerTest, LogsEachRequestWithoutItsQuery) {
    Start();
    ASSERT_TRUE(Client().Get("/mobile/configs/g1/1.0?device_id=the-device"));
    ASSERT_TRUE(Client().Get("/nothing"));
    // Joins the server's thread before the log is read, so the list can no longer grow during the
    // comparison.
    Stop();
    // The 21 bytes are the length of {"version": "served"}; the body of a 404 is counted as well.
    EXPECT_EQ(Lines(), (std::vector<std::string>{"GET /mobile/configs/g1/1.0 200 21 bytes sent",
                                                 "GET /nothing 404 10 bytes sent"}));
}

// A designer's edited copy of the shipped configuration.
TEST_F(ConfigServerTest, TheGameTakesItsConfigurationAndCountryFromTheServer) {
    const auto shipped =
        ReadText(std::string(BLOMP_DEFAULT_RESOURCES_DIR) + "/GameConfig_blomp-vevor_" BLOMP_VERSION ".json");
    engine::Json document = engine::Json::parse(shipped);
    document["version"] = "designer-1";
    // The changed version makes the served text differ from the shipped file, so a cached copy
    // equal to it can only have come from the server.
    const std::string served = document.dump(2);
    Write(folder() / "mobile" / "configs" / "blomp-vevor" / (BLOMP_VERSION ".json"), served);
    Start();
    const std::filesystem::path data = root_ / "data";
    // The address comes in through the command line here, so the shipped resources stay untouched.
    const auto run = app_test::RunGame(
        {"--headless", "--frames", "600", "--data-dir", data.string(), "--config-server", Url()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(ReadText(data / ("GameConfig_blomp-vevor_" BLOMP_VERSION)), served) << "cached as served";
    EXPECT_THAT(ReadText(data / "publisher_plugin.jsonl"), HasSubstr(R"("appVersion":"designer-1")"))
        << "in force when the publisher announced the start";
    const auto lines = Lines();
    EXPECT_THAT(lines, ::testing::Contains(
                           ::testing::StartsWith("GET /mobile/configs/blomp-vevor/" BLOMP_VERSION " 200")));
    EXPECT_THAT(lines, ::testing::Contains(::testing::StartsWith("GET /country_code 200")));
    // The game's own view of the country request: the server logged a 200, and the game must not
    // have reported a failure to use it.
    EXPECT_THAT(run.err, Not(HasSubstr("Cant get country code")));
}

}  // namespace
