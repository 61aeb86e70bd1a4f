#pragma once

#include <httplib.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "engine/json.h"
#include "engine/text_resources.h"

namespace config_server {

// A small HTTP server that plays the publisher's config server for the game on a designer's
// machine. It answers GET requests with the files of one folder, the path naming the file as
// the game's resources are named: "/mobile/configs/blomp-vevor/0.1.0" is the folder's
// "mobile/configs/blomp-vevor/0.1.0.json". Nothing outside the folder is served: no "..", no
// hidden files, no link that leads out. Without a file of its own, "/country_code" answers the
// configured country and "/info" the server time.
class ConfigServer {
  public:
    struct Options {
        std::filesystem::path folder;
        std::string country = "US";
        // The game refuses larger configuration answers anyway.
        std::size_t maxFileBytes = engine::kMaxJsonBytes;
        // One line per answered request, from the server's threads; may be empty.
        std::function<void(std::string_view line)> log;
    };

    // What a request may carry: the game's requests have no body and a few headers. The request
    // line and each header line are held to 8 KiB by the HTTP library itself.
    static constexpr std::size_t kMaxBodyBytes = 1024;
    static constexpr std::size_t kMaxHeaders = 64;
    static constexpr time_t kTimeoutSeconds = 5;

    explicit ConfigServer(Options options);
    ConfigServer(const ConfigServer&) = delete;
    ConfigServer& operator=(const ConfigServer&) = delete;

    // Binds to `host` at `port` (0: a free port); the port bound, or -1.
    int Bind(const std::string& host, int port);
    // Serves until Stop(); false when it could not.
    bool Listen();
    void Stop() { server_.stop(); }
    [[nodiscard]] bool IsRunning() const { return server_.is_running(); }

    // Whether a two-letter upper-case country code.
    static bool IsCountryCode(std::string_view code);

  private:
    void Answer(const httplib::Request& request, httplib::Response& response) const;
    void Note(const httplib::Request& request, const httplib::Response& response) const;

    Options options_;
    engine::TextResources files_;
    httplib::Server server_;
};

}  // namespace config_server
