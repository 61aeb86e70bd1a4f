// Opens the game's level scene at a level, headless, and writes what it shows as a PNG: the
// pictures of the README are made with it.
//
//   level_shot --out FILE [--level N | --level-file PATH] [--seconds S] [--scheme K] [--size WxH]
//              [--rocket X,Y]... [--star X,Y]... [--hole X,Y]... [--logic TYPE]
//
// --level N plays the campaign's level N as the game would (default 1); --level-file plays a
// level text instead. --seconds is the game time shown after the level starts (default 1.2), so
// that the tiles have popped in. --scheme picks the colour scheme. --rocket, --star and --hole put
// a rocket group, a collectible star or a hole on the board's cell (x from the left, y from the
// bottom) when the level starts, to show them; --logic puts a logic tile of the type (0 to 5) in
// the tray's second slot.

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/files.h"
#include "engine/headless_runner.h"
#include "engine/http.h"
#include "engine/render/render_system.h"
#include "engine/render/sdl_renderer.h"
#include "game/board/rocket_group.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/game_manager.h"
#include "game/meta/lobby_manager.h"
#include "game/records/prefs/player_prefs_values.h"
#include "game/state/game_data.h"
#include "platform/platform.h"

namespace {

constexpr std::string_view kUsage =
    "Usage: level_shot --out FILE [--level N | --level-file PATH] [--seconds S] [--scheme K]\n"
    "                  [--size WxH] [--rocket X,Y]... [--star X,Y]... [--hole X,Y]... [--logic TYPE]\n";

struct Arguments {
    std::filesystem::path out;
    int level = 1;
    std::filesystem::path levelFile;
    double seconds = 1.2;
    std::optional<int> scheme;
    int width = 540;
    int height = 960;
    std::vector<game::GridPos> rockets;
    std::vector<game::GridPos> stars;
    std::vector<game::GridPos> holes;
    std::optional<int> logic;
};

std::optional<game::GridPos> ParseCell(const std::string& text) {
    const auto comma = text.find(',');
    if (comma == std::string::npos) {
        return std::nullopt;
    }
    try {
        return game::GridPos{std::stoi(text.substr(0, comma)), std::stoi(text.substr(comma + 1))};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<Arguments> Parse(int argc, char** argv) {
    Arguments args;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (i + 1 >= argc) {
            return std::nullopt;
        }
        const std::string value = argv[++i];
        try {
            if (arg == "--out") {
                args.out = value;
            } else if (arg == "--level") {
                args.level = std::stoi(value);
            } else if (arg == "--level-file") {
                args.levelFile = value;
            } else if (arg == "--seconds") {
                args.seconds = std::stod(value);
            } else if (arg == "--logic") {
                args.logic = std::stoi(value);
            } else if (arg == "--scheme") {
                args.scheme = std::stoi(value);
            } else if (arg == "--size") {
                const auto x = value.find('x');
                if (x == std::string::npos) {
                    return std::nullopt;
                }
                args.width = std::stoi(value.substr(0, x));
                args.height = std::stoi(value.substr(x + 1));
            } else if (arg == "--rocket" || arg == "--star" || arg == "--hole") {
                const auto cell = ParseCell(value);
                if (!cell) {
                    return std::nullopt;
                }
                (arg == "--rocket" ? args.rockets
                 : arg == "--star" ? args.stars
                                   : args.holes)
                    .push_back(*cell);
            } else {
                return std::nullopt;
            }
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }
    if (args.out.empty() || args.level < 1 || args.width < 64 || args.height < 64 || args.seconds < 0) {
        return std::nullopt;
    }
    return args;
}

// Steps frames, each waiting for a network answer as long as a frame lasts, until `done` or
// `maxFrames`.
template <class Done>
bool RunUntil(engine::HeadlessRunner& runner, Done done, int maxFrames) {
    const auto frame = std::chrono::milliseconds(static_cast<int>(runner.step() * 1000));
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) {
            return true;
        }
        runner.engine().http().Wait(frame);
        runner.Step();
    }
    return done();
}

void Decorate(game::BoardController& board, const Arguments& args) {
    const auto first = [&](game::GridPos at) -> game::BlompEntity* {
        game::CellEntity* cell = board.GetBoard().TryGetCell(at);
        if (cell == nullptr || !cell->GetState().IsFilled()) {
            std::cerr << "No tile at " << at.x << "," << at.y << "\n";
            return nullptr;
        }
        return cell->GetState().GetTile()->GetBlomps().front().front();
    };
    for (const game::GridPos at : args.rockets) {
        if (game::BlompEntity* part = first(at)) {
            part->ActivateRocketBooster(game::RocketBoosterType::Double, board, nullptr, false);
        }
    }
    for (const game::GridPos at : args.stars) {
        if (game::BlompEntity* part = first(at)) {
            part->ActivateCollectibleGroup(board, nullptr);
        }
    }
    if (args.logic && *args.logic >= 0 && *args.logic < 6) {
        auto& tray = board.GetBoard().GetTilesPickupArea();
        if (tray.GetActiveSlots().size() > 1) {
            tray.ChangeSlotToLogicTile(1, static_cast<game::LogicTileType>(*args.logic));
        }
    }
    for (const game::GridPos at : args.holes) {
        if (game::CellEntity* cell = board.GetBoard().TryGetCell(at)) {
            board.GetBoard().SpawnHole(*cell);
        }
    }
}

int Shoot(const Arguments& args) {
    std::optional<std::string> levelText;
    if (!args.levelFile.empty()) {
        levelText = engine::files::ReadAll(args.levelFile.string());
        if (!levelText) {
            std::cerr << "Cannot read " << args.levelFile << "\n";
            return 1;
        }
    }
    std::error_code ec;
    const auto data =
        std::filesystem::temp_directory_path(ec) /
        ("level_shot_" + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    engine::EngineOptions options;
    options.dataDir = data;
    options.resourcesDir = BLOMP_DEFAULT_RESOURCES_DIR;
    options.echoLogToConsole = std::getenv("LEVEL_SHOT_LOG") != nullptr;
    int status = 0;
    {
        engine::HeadlessRunner runner(options);
        engine::Engine& engine = runner.engine();
        engine.SetScreenSize(args.width, args.height);
        auto renderer = engine::CreateSdlSurfaceRenderer({args.width, args.height});
        if (!renderer) {
            std::cerr << "Could not make a drawing surface.\n";
            return 1;
        }
        {
            const engine::RenderSystem render(engine, *renderer);
            engine.SetBuildTable(game::BuildSceneTable());
            engine.LoadScene(static_cast<int>(game::SceneIndex::Loader));
            // The loader starts the service kit and leads to a scene of the game.
            if (!RunUntil(
                    runner,
                    [] {
                        const game::GameManager* first = game::GameManager::Instance();
                        return (first != nullptr && first->IsLevelStarted()) ||
                               game::LobbyManager::Instance() != nullptr;
                    },
                    60 * 120)) {
                std::cerr << "The game did not start.\n";
                return 1;
            }
            if (args.scheme) {
                game::prefs::PlayerPrefsNonNegativeIntValue("ColorSchemeIndex", 0).SetValue(*args.scheme);
            }
            game::GameData::Inst().SetCurrentLevelIndex(args.level - 1);
            engine.LoadScene(static_cast<int>(game::SceneIndex::Game));
            // The scene changes at the end of the frame.
            runner.Step();
            game::GameManager* manager = nullptr;
            RunUntil(
                runner,
                [&] {
                    manager = game::GameManager::Instance();
                    return manager != nullptr && !manager->IsLevelStarted();
                },
                600);
            if (manager == nullptr) {
                std::cerr << "The level scene did not open.\n";
                return 1;
            }
            if (levelText) {
                manager->debugLevel = *levelText;
                manager->debugLevelName = "Level " + std::to_string(args.level);
            }
            runner.Step();
            if (!manager->IsLevelStarted()) {
                std::cerr << "The level did not start.\n";
                return 1;
            }
            Decorate(manager->GetBoardController(), args);
            const int frames = static_cast<int>(args.seconds / runner.step());
            for (int i = 0; i < frames; ++i) {
                runner.Step();
            }
            if (!renderer->SaveScreenshot(args.out)) {
                std::cerr << "Could not write " << args.out << "\n";
                status = 1;
            }
        }
        engine.Shutdown();
    }
    platform::Shutdown();
    std::filesystem::remove_all(data, ec);
    return status;
}

}  // namespace

int main(int argc, char** argv) {
    const auto args = Parse(argc, argv);
    if (!args) {
        std::cerr << kUsage;
        return 2;
    }
    return Shoot(*args);
}
