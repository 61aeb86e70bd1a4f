/*
 * Answers HTTP GETs with files read from one folder and turns POST, PUT, PATCH and DELETE away
 * with 405. The constructor sets the limits and wires the routes, Bind takes the port, and Listen
 * then blocks in the library's accept loop, so Bind has to come first. A GET passes the header
 * count check and reaches Answer, which looks for a file before it falls back to the built-in
 * replies. Handlers run on the library's threads and only read the shared options and file lookup.
 */
#include "tools/config_server/config_server.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>

#include <fmt/format.h>

#include "engine/files.h"

namespace config_server {

namespace {

using Outcome = engine::TextResources::Located::Outcome;

// A hidden file or folder (".git", ".env") is never the game's; "." and ".." are caught here too.
bool HasHiddenPart(std::string_view path) {
    // Walks the parts between slashes. In "mobile/.git/x" the first part ends at 6, the next
    // starts at 7 with a dot, and the answer is true.
    for (std::size_t start = 0; start < path.size();) {
        // On the last part find gives npos; min turns that into the path's end, so start then
        // passes it and the loop stops.
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (end > start && path[start] == '.') {
            return true;
        }
        start = end + 1;
    }
    return false;
}

void Refuse(httplib::Response& response, int status, std::string_view why) {
    response.status = status;
    response.set_content(std::string(why) + "\n", "text/plain; charset=utf-8");
}

}  // namespace

// options_ is declared before files_ and so is filled first; the folder must come from it, as the
// parameter has been moved from by then.
ConfigServer::ConfigServer(Options options) : options_(std::move(options)), files_(options_.folder) {
    server_.set_payload_max_length(kMaxBodyBytes);
    server_.set_read_timeout(kTimeoutSeconds);
    server_.set_write_timeout(kTimeoutSeconds);
    server_.set_keep_alive_timeout(kTimeoutSeconds);
    server_.set_keep_alive_max_count(16);
    // Runs before routing: Handled ends the request here, Unhandled lets it go on. Exactly
    // kMaxHeaders headers still pass.
    server_.set_pre_routing_handler([](const httplib::Request& request, httplib::Response& response) {
        if (request.headers.size() > kMaxHeaders) {
            Refuse(response, 431, "Too many headers");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });
    const auto readOnly = [](const httplib::Request&, httplib::Response& response) {
        Refuse(response, 405, "Only GET is served");
    };
    server_.Post(".*", readOnly);
    server_.Put(".*", readOnly);
    server_.Patch(".*", readOnly);
    server_.Delete(".*", readOnly);
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
    server_.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        Note(request, response);
    });
}

int ConfigServer::Bind(const std::string& host, int port) {
    if (port == 0) {
        return server_.bind_to_any_port(host);
    }
    return server_.bind_to_port(host, port) ? port : -1;
}

bool ConfigServer::Listen() {
    return server_.listen_after_bind();
}

bool ConfigServer::IsCountryCode(std::string_view code) {
    return code.size() == 2 && code[0] >= 'A' && code[0] <= 'Z' && code[1] >= 'A' && code[1] <= 'Z';
}

void ConfigServer::Answer(const httplib::Request& request, httplib::Response& response) const {
    // The library has decoded the path: "%2e%2e" arrives as "..".
    std::string_view name = request.path;
    while (name.starts_with('/')) {
        name.remove_prefix(1);
    }
    if (name.empty() || HasHiddenPart(name)) {
        Refuse(response, 404, "Not found");
        return;
    }
    // Files come first, so a country_code.txt in the folder takes the place of the configured
    // country.
    const auto located = files_.Locate(name);
    if (located.outcome == Outcome::Refused) {
        Refuse(response, 403, "Outside the served folder");
        return;
    }
    if (located.outcome == Outcome::Missing) {
        if (name == "country_code") {
            response.set_content(options_.country + "\n", "text/plain; charset=utf-8");
        } else if (name == "info") {
            const auto now = std::chrono::system_clock::now().time_since_epoch();
            // Doubled braces are literal ones in fmt, which gives for example {"ts_int":
            // 1700000000}.
            response.set_content(fmt::format(R"({{"ts_int": {}}})",
                                             std::chrono::duration_cast<std::chrono::seconds>(now).count()),
                                 "application/json");
        } else {
            Refuse(response, 404, "Not found");
        }
        return;
    }
    auto content = engine::files::ReadAll(located.file, options_.maxFileBytes);
    if (!content) {
        Refuse(response, 500, "The file could not be read, or is larger than the game takes");
        return;
    }
    // Judged by the file found, since the request path can leave ".json" out.
    const bool json = located.file.extension() == ".json";
    response.set_content(std::move(*content), json ? "application/json" : "text/plain; charset=utf-8");
}

void ConfigServer::Note(const httplib::Request& request, const httplib::Response& response) const {
    // Calling an empty std::function would throw. A line reads like "GET /info 200 22 bytes sent".
    if (options_.log) {
        // The path without its query: the game's device ids have no place in a log.
        options_.log(fmt::format("{} {} {} {} bytes sent", request.method, request.path, response.status,
                                 response.body.size()));
    }
}

}  // namespace config_server
