#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <sstream>
#include <string>
#include <thread>

#include <httplib.h>

#include "support/loopback_http.h"

#include "engine/engine.h"
#include "engine/headless_runner.h"
#include "engine/http.h"

namespace publisher_test {

using namespace std::chrono_literals;

// What the loopback server answers; a slow answer comes only when released or when the server stops.
struct Answer {
    int status = 200;
    std::string body;
    bool slow = false;
};

// What the server was asked, last request first.
struct SeenRequest {
    std::string path;
    std::string target;  // path and query as sent
    httplib::Params params;
    std::optional<std::string> authorization;
};

// The publisher's config and info server on a loopback port of its own.
class LoopbackServer {
  public:
    LoopbackServer() {
        const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::unique_lock lock(mutex_);
                SeenRequest seen{req.path, req.target, req.params, std::nullopt};
                if (req.has_header("Authorization")) {
                    seen.authorization = req.get_header_value("Authorization");
                }
                seen_ = seen;
                ++requests_;
                answer = req.path == "/info" ? info_ : config_;
                if (answer.slow) {
                    release_.wait_for(lock, 5s, [this] { return stopping_ || released_; });
                }
            }
            res.status = answer.status;
            res.set_content(answer.body, "application/json");
        };
        http_.server().Get(R"(/mobile/configs/.*)", handler);
        http_.server().Get("/info", handler);
        // The client's connection pool outlives the server here; a kept-alive connection would
        // hold stop() until its keep-alive time-out.
        http_.server().set_keep_alive_max_count(1);
        http_.Start();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;
    ~LoopbackServer() {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        release_.notify_all();
        http_.Stop();
    }

    void AnswerConfig(Answer answer) {
        const std::lock_guard lock(mutex_);
        config_ = std::move(answer);
    }
    void AnswerInfo(Answer answer) {
        const std::lock_guard lock(mutex_);
        info_ = std::move(answer);
    }
    // Lets slow answers go, those waiting and those to come.
    void Release() {
        {
            const std::lock_guard lock(mutex_);
            released_ = true;
        }
        release_.notify_all();
    }

    [[nodiscard]] std::string Url() const { return http_.Url(); }
    [[nodiscard]] std::optional<SeenRequest> Seen() const {
        const std::lock_guard lock(mutex_);
        return seen_;
    }
    [[nodiscard]] int Requests() const {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

  private:
    test::LoopbackHttp http_;
    mutable std::mutex mutex_;
    std::condition_variable release_;
    bool stopping_ = false;
    bool released_ = false;
    Answer config_;
    Answer info_;
    std::optional<SeenRequest> seen_;
    int requests_ = 0;
};

// Steps frames until the condition holds, letting real HTTP I/O happen between them; bounded in
// wall-clock time so a broken path fails instead of hanging.
inline bool StepUntil(engine::HeadlessRunner& runner, const std::function<bool()>& condition,
                      std::chrono::milliseconds limit = 3s) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        runner.engine().http().Wait(5ms);
        runner.Step();
    }
    return true;
}

inline std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

}  // namespace publisher_test
