// Serves a folder of configuration files to the game, as the publisher's config server would:
//   config_server FOLDER [--host ADDRESS] [--port N] [--country CC]
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "tools/config_server/config_server.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: config_server FOLDER [--host ADDRESS] [--port N] [--country CC]\n"
    "  Serves FOLDER to the game: /mobile/configs/<game>/<version> answers\n"
    "  FOLDER/mobile/configs/<game>/<version>.json; /country_code answers CC (default US)\n"
    "  unless FOLDER/country_code.txt exists; /info answers the server time.\n"
    "  --host ADDRESS  the address to listen on (default 127.0.0.1: this machine only)\n"
    "  --port N        the port (default 8787; 0 picks a free one)\n"
    "  --country CC    the two capital letters /country_code answers\n";

struct Arguments {
    std::filesystem::path folder;
    std::string host = "127.0.0.1";
    int port = 8787;
    std::string country = "US";
};

// Gives none for a command line it cannot take, which main answers with the usage text. An option
// that comes last without its value matches no option branch, and its leading dash keeps it from
// being taken as the folder, so it ends in the final else, as a second folder does.
std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--host" && hasValue) {
            args.host = argv[++i];
        } else if (arg == "--port" && hasValue) {
            // stoi throws invalid_argument for "abc" and out_of_range for a number past int; both
            // count as bad usage.
            try {
                args.port = std::stoi(argv[++i]);
            } catch (const std::exception&) {
                return std::nullopt;
            }
            if (args.port < 0 || args.port > 65535) {
                return std::nullopt;
            }
        } else if (arg == "--country" && hasValue &&
                   config_server::ConfigServer::IsCountryCode(argv[i + 1])) {
            // The condition above read argv[i + 1] without moving i, so "--country us" falls
            // through to the refusal.
            args.country = argv[++i];
        } else if (!arg.starts_with("-") && args.folder.empty()) {
            args.folder = arg;
        } else {
            return std::nullopt;
        }
    }
    if (args.folder.empty()) {
        return std::nullopt;
    }
    return args;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    std::error_code error;
    // The error_code overload reports a failed lookup as false instead of throwing.
    if (!std::filesystem::is_directory(args->folder, error)) {
        std::cerr << "No folder " << args->folder << " to serve.\n";
        return 1;
    }
    // Declared before the server, whose log callback holds a reference to it, so it outlives the
    // server. The lock keeps lines from several server threads whole.
    std::mutex output;
    config_server::ConfigServer server(
        {.folder = args->folder, .country = args->country, .log = [&output](std::string_view line) {
             const std::lock_guard lock(output);
             std::cout << line << std::endl;
         }});
    // Binding is apart from listening, so that with --port 0 the message below can name the port
    // really picked.
    const int port = server.Bind(args->host, args->port);
    if (port < 0) {
        std::cerr << "Could not listen on " << args->host << " port " << args->port << ".\n";
        return 1;
    }
    std::cout << "Serving " << std::filesystem::absolute(args->folder).string() << " on http://" << args->host
              << ":" << port << " (Ctrl+C stops)" << std::endl;
    // Blocks while serving; 1 stands for a failure to serve, where 2 above stands for bad
    // arguments.
    return server.Listen() ? 0 : 1;
}
