#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <exception>
#include <filesystem>
#include <iostream>
#include <map>
#include <mutex>
#include <optional>
#include <ostream>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/date_time.h"
#include "engine/files.h"
#include "engine/json.h"
#include "engine/player_prefs.h"
#include "engine/render/camera.h"
#include "engine/ui/event_system.h"
#include "engine/ui/pointer_click_receiver.h"
#include "engine/ui/ui.h"
#include "game/board/movable_tile_entity.h"
#include "game/events/lava_event_util.h"
#include "game/flow/fade_manager.h"
#include "game/flow/level_scene_fixture.h"
#include "game/flow/scene_table.h"
#include "game/level_ui/fail_panel.h"
#include "game/level_ui/logic_tile_tutor.h"
#include "game/level_ui/ui_manager.h"
#include "game/level_ui/universal_tutor.h"
#include "game/level_ui/win_panel_challenge_mode.h"
#include "game/level_ui/win_panel_normal_mode.h"
#include "game/meta/lobby_main_panel.h"
#include "game/meta/lobby_manager.h"
#include "game/state/game_data.h"
#include "platform/platform.h"
#include "service_kit/publisher/quendo_state.h"
#include "tests/support/level_playthrough.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define BLOMP_CHAOS_DEATH_CALLBACK 1
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace {

using engine::PointerPhase;
using engine::Vector2;
using engine::Vector3;

// Where a run starts: the saved level, whether the remote config turns the events on, and whether
// every level scene plays the level with every cover.
struct ChaosStart {
    const char* name;
    int levelIndex;
    bool events;
    bool covers;
};

struct ChaosCase {
    std::string name;
    ChaosStart start;
    unsigned seed;
};
void PrintTo(const ChaosCase& chaos, std::ostream* out) {
    *out << chaos.name;
}

int EnvInt(const char* name, int fallback) {
    const char* text = std::getenv(name);
    if (text == nullptr || *text == '\0') {
        return fallback;
    }
    return static_cast<int>(std::strtol(text, nullptr, 10));
}

// Frames per case; CI keeps the default, longer runs set BLOMP_CHAOS_FRAMES.
int ChaosFrames() {
    return std::max(1, EnvInt("BLOMP_CHAOS_FRAMES", 2400));
}

// BLOMP_CHAOS_SEED replaces every case's own seed.
unsigned ChaosSeed(unsigned own) {
    return static_cast<unsigned>(EnvInt("BLOMP_CHAOS_SEED", static_cast<int>(own)));
}

// The game's object of the shipped remote config.
engine::Json ShippedGameConfig() {
    const auto text = engine::files::ReadAll(std::string(BLOMP_DEFAULT_RESOURCES_DIR) +
                                             "/GameConfig_blomp-vevor_0.1.0.json");
    return engine::Json::parse(text.value_or("{}"))["game_config"];
}

// The shipped game config with every event, offer and booster on from the lobby's level, and the
// pass's season over the days the run plays.
engine::Json EventsOnGameConfig() {
    engine::Json config = ShippedGameConfig();
    config.merge_patch(engine::Json::parse(R"({
        "winstreakUnlockLevel": 1, "raceEventUnlockLevel": 14, "lavaEventUnlockLevel": 14,
        "battlePassFromLevel": 14, "collectibleEventUnlockLevel": 14, "wheelOfFortuneFromLevel": 14,
        "challengeEventFromLevel": 14, "chainOfferFromLevel": 14, "showConversionOfferAfterLevel": 14,
        "skillsFromLevel": 14, "hammerUnlockLevel": 1, "shuffleUnlockLevel": 1, "holeBoosterFromLevel": 14,
        "logicTilesEnabled": true, "logicTilesSpawnFromLevelIndex": 14, "enableLivesFromLevelIndex": 14,
        "notificationsFromLevel": 1, "rewardedTilesFromLevel": 1, "enableInterstitials": true,
        "adsConfig": {"interstitialStartLevel": 1, "adBreakStartLevel": 20, "adBreakDelayAfterLevelStart": 20,
                      "adBreakDelayBetween": 20},
        "battlePass": {"dailyReward": {"coins": 20}, "seasons": [{"id": 6, "productId": "BattlePass1",
            "startTime": "2024-06-01T00:00:00", "endTime": "2024-06-30T00:00:00",
            "stages": [{"levels": 0, "freeReward": {"coins": 10}, "paidReward": {"hammers": 1}},
                       {"levels": 2, "freeReward": {"shuffles": 1}, "paidReward": {"coins": 100}},
                       {"levels": 3, "freeReward": {"wheelSpins": 1}, "paidReward": {"livesSeconds": 600}}]}]}
    })"));
    return config;
}

// A failure of the run: what went wrong, where, and how to repeat it.
struct ChaosFault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Ends the process when a frame does not come back within `limit` seconds of wall time.
class FrameWatchdog {
  public:
    FrameWatchdog(double limit, std::string context) : limit_(limit), context_(std::move(context)) {
        thread_ = std::thread([this] { Watch(); });
    }
    ~FrameWatchdog() {
        {
            const std::lock_guard lock(mutex_);
            stop_ = true;
        }
        changed_.notify_all();
        thread_.join();
    }
    FrameWatchdog(const FrameWatchdog&) = delete;
    FrameWatchdog& operator=(const FrameWatchdog&) = delete;

    void Beat(long frame) {
        {
            const std::lock_guard lock(mutex_);
            frame_ = frame;
            ++beats_;
        }
        changed_.notify_all();
    }

  private:
    void Watch() {
        std::unique_lock lock(mutex_);
        while (!stop_) {
            const long seen = beats_;
            const auto limit = std::chrono::duration<double>(limit_);
            if (!changed_.wait_for(lock, limit, [&] { return stop_ || beats_ != seen; })) {
                std::fprintf(stderr, "chaos: frame %ld hangs (more than %.0f s): %s\n", frame_, limit_,
                             context_.c_str());
                std::fflush(stderr);
                std::abort();
            }
        }
    }

    double limit_;
    std::string context_;
    std::mutex mutex_;
    std::condition_variable changed_;
    long beats_ = 0;
    long frame_ = 0;
    bool stop_ = false;
    std::thread thread_;
};

#ifdef BLOMP_CHAOS_DEATH_CALLBACK
// What a sanitizer's report ends with: the run and the frame it died in.
std::string& DeathNote() {
    static std::string note;
    return note;
}
void PrintDeathNote() {
    std::fprintf(stderr, "chaos: %s\n", DeathNote().c_str());
}
#endif

// Random play through the app's real scenes, from the loader on: taps (on live buttons and
// anywhere), drags from the tray, the back key, scene switches and jumps of the date clock, mixed
// with a greedy player's drops so that levels are won. Each frame must advance the frame counter
// and the clock, let no exception out and log none, and come back at all.
class ChaosTest : public test::LevelSceneFixture, public ::testing::WithParamInterface<ChaosCase> {
  protected:
    ChaosTest() {
        game::LavaEventUtil::ResetForTests();
        // Saturday 8 June 2024, inside the race's weekly window and the pass's season.
        clock_->Set(engine::DateTime(2024, 6, 8, 10, 0, 0, engine::DateTimeKind::Local));
        // The shipped levels, beside the kit files of the test's own.
        for (const char* folder : {"Levels", "InfiniteLevels", "Settings"}) {
            std::filesystem::copy(std::filesystem::path(BLOMP_DEFAULT_RESOURCES_DIR) / folder,
                                  env_.resources() / folder, std::filesystem::copy_options::recursive);
        }
        engine().sceneLoaded.Add([this](const engine::Scene& scene) {
            ++scenes_;
            lobbies_ += scene.buildIndex == static_cast<int>(game::SceneIndex::Lobby) ? 1 : 0;
        });
    }
    ~ChaosTest() override { game::LavaEventUtil::ResetForTests(); }

    void Run() {
        const ChaosCase& chaos = GetParam();
        seed_ = ChaosSeed(chaos.seed);
        rng_.seed(seed_);
        covers_ = chaos.start.covers;
        if (covers_) {
            coversLevel_ = engine::files::ReadAll(BLOMP_COVERS_LEVEL).value_or("");
            ASSERT_FALSE(coversLevel_.empty());
        }
        const int frames = ChaosFrames();
        context_ = chaos.name + " seed " + std::to_string(seed_) +
                   " (repeat: BLOMP_CHAOS_SEED=" + std::to_string(seed_) +
                   " BLOMP_CHAOS_FRAMES=" + std::to_string(frames) +
                   " game_tests --gtest_filter='Chaos/ChaosTest.Run/" + chaos.name + "')";
        engine::PlayerPrefs::SetInt(game::GameData::KeyLevelIndex, chaos.start.levelIndex);
        // The remote config as the kit finds it cached; its own sections (the store's products
        // among them) come from the same document. The loader's kit boots on it, as in the app.
        const engine::Json config = chaos.start.events ? EventsOnGameConfig() : ShippedGameConfig();
        kit::QuendoState::Instance().SetRemoteConfig(
            std::make_shared<kit::RemoteGameConfig>(engine::ReadJson<kit::RemoteGameConfig>(config, "chaos")),
            config.dump(), "v1");
        engine().SetBuildTable(game::BuildSceneTable());
        startLevel_ = chaos.start.levelIndex;
        lastLevel_ = startLevel_;
        // Well inside the test's own time-out, so that a hung frame is named as one.
        FrameWatchdog watchdog(EnvInt("BLOMP_CHAOS_HANG_SECONDS", 60), context_);
        watchdog_ = &watchdog;
        engine().LoadScene(static_cast<int>(game::SceneIndex::Loader));
        try {
            while (frame_ < frames) {
                Act();
            }
        } catch (const ChaosFault& fault) {
            ADD_FAILURE() << fault.what();
        }
        watchdog_ = nullptr;
        const int level = Level();
        std::cout << "chaos " << context_ << ": " << frame_ << " frames, " << scenes_ << " scenes ("
                  << lobbies_ << " lobbies), " << wins_ << " wins, level " << startLevel_ + 1 << " to "
                  << level + 1 << "\n";
        // What the run logged as errors and warnings, for a person to look over.
        for (const auto& [line, count] : logged_) {
            std::cout << "  " << count << " x " << line << "\n";
        }
    }

  private:
    // ------------------------------------------------------------------ one frame and its checks

    // One frame of `seconds` (a frame of the display's rate unless told).
    void Frame(double seconds = 0) {
        if (seconds <= 0) {
            seconds = runner().step();
        }
        const engine::TimeState& time = engine().time();
        const std::int64_t frameBefore = time.frameCount;
        const double timeBefore = time.unscaledTime;
        clock_->Advance(engine::TimeSpan::FromSeconds(seconds));
        wall_->Advance(seconds);
        watchdog_->Beat(frame_);
#ifdef BLOMP_CHAOS_DEATH_CALLBACK
        DeathNote() = "died in frame " + std::to_string(frame_) + " of " + context_ + "; last: " + Recent();
#endif
        try {
            runner().StepBy(seconds);
        } catch (const std::exception& e) {
            Fault(std::string("an exception escaped the frame: ") + e.what());
        } catch (...) {
            Fault("an exception escaped the frame");
        }
        ++frame_;
        // What the stand-ins started on their threads is in by the next frame: runs repeat.
        const platform::Services services = platform::Current();
        services.googleSignIn->WaitForWorkers();
        services.firebaseApp->WaitForWorkers();
        services.firebaseRemoteConfig->WaitForWorkers();
        if (time.frameCount != frameBefore + 1) {
            Fault("the frame counter did not move");
        }
        if (!(time.unscaledTime > timeBefore)) {
            Fault("the clock did not move");
        }
        for (; logSeen_ < log_.size(); ++logSeen_) {
            const test::LogLine& line = log_[logSeen_];
            if (line.type == engine::LogType::Exception || line.type == engine::LogType::Assert) {
                Fault("logged " + std::string(engine::LogTypeName(line.type)) + ": " + line.message);
            }
            if (line.type == engine::LogType::Error || line.type == engine::LogType::Warning) {
                if (verbose_) {
                    std::cout << "chaos " << frame_ << " logged " << line.message << "\n";
                }
                ++logged_[std::string(engine::LogTypeName(line.type)) + ": " + line.message.substr(0, 160)];
            }
        }
        Observe();
    }

    // What the run has reached, the level to play in a new level scene, and the stalls.
    void Observe() {
        game::GameManager* manager = game::GameManager::Instance();
        if (manager != nullptr && covers_ && !manager->IsLevelStarted() && !manager->debugLevel) {
            manager->debugLevel = coversLevel_;
        }
        const int level = Level();
        wins_ += level > lastLevel_ ? 1 : 0;
        lastLevel_ = level;

        const double now = engine().time().unscaledTime;
        const game::FadeManager* fade = game::FadeManager::Current();
        if (fade == nullptr || !fade->BlocksInput()) {
            unblockedAt_ = now;
        } else if (now - unblockedAt_ > kStallSeconds) {
            Fault("the fade has held every touch for " + std::to_string(static_cast<int>(kStallSeconds)) +
                  " s");
        }
        if (engine().activeScene().buildIndex != static_cast<int>(game::SceneIndex::Loader)) {
            outOfLoaderAt_ = now;
        } else if (now - outOfLoaderAt_ > kStallSeconds) {
            Fault("the loader has not gone on for " + std::to_string(static_cast<int>(kStallSeconds)) + " s");
        }
        // A level out of space shows its fail panel, or is on its way out.
        const game::UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
        const game::FailPanel* failPanel = ui != nullptr ? ui->GetFailPanel() : nullptr;
        if (manager == nullptr || !manager->IsSessionCreated() ||
            manager->GetSessionData().State != game::GameState::OutOfSpace || failPanel == nullptr ||
            failPanel->IsShown() || LevelLeaving()) {
            failedShownAt_ = now;
        } else if (now - failedShownAt_ > kStallSeconds) {
            Fault("the level has been out of space with no fail panel for " +
                  std::to_string(static_cast<int>(kStallSeconds)) + " s");
        }
        // The game's own clock (what its animations and routines run on) must not stand still.
        if (engine().time().time > gameTime_) {
            gameTime_ = engine().time().time;
            gameTimeMovedAt_ = now;
        } else if (now - gameTimeMovedAt_ > kStallSeconds) {
            Fault("the game's clock has stood still for " + std::to_string(static_cast<int>(kStallSeconds)) +
                  " s");
        }
    }

    // The saved level; the player data is not touched before the loader has made it.
    [[nodiscard]] int Level() {
        return engine().activeScene().buildIndex > static_cast<int>(game::SceneIndex::Loader)
                   ? game::GameData::Inst().GetCurrentLevelIndex()
                   : lastLevel_;
    }

    [[noreturn]] void Fault(const std::string& what) {
        throw ChaosFault("chaos: " + what + "\n  in frame " + std::to_string(frame_) + " of " + context_ +
                         "\n  last actions: " + Recent());
    }

    void Note(std::string action) {
        if (verbose_) {
            std::cout << "chaos " << frame_ << " scene " << engine().activeScene().buildIndex << " level "
                      << Level() + 1 << ": " << action << "\n";
        }
        recent_.push_back(std::to_string(frame_) + " " + std::move(action));
        if (recent_.size() > 12) {
            recent_.pop_front();
        }
    }
    [[nodiscard]] std::string Recent() const {
        std::string text;
        for (const auto& action : recent_) {
            text += (text.empty() ? "" : "; ") + action;
        }
        return text;
    }

    // ---------------------------------------------------------------------------------- actions

    int Roll(int below) {
        return std::uniform_int_distribution<int>(0, below - 1)(rng_);
    }
    float Uniform(float from, float to) {
        return std::uniform_real_distribution<float>(from, to)(rng_);
    }

    // Whether the greedy player can drop a figure now.
    [[nodiscard]] static bool CanPlay() {
        game::GameManager* manager = game::GameManager::Instance();
        if (manager == nullptr || !manager->IsLevelStarted() || !manager->IsSessionCreated() ||
            manager->GetBoard() == nullptr) {
            return false;
        }
        const game::FadeManager* fade = game::FadeManager::Current();
        if (LevelLeaving() || manager->GetSessionData().State != game::GameState::PlayerInput ||
            manager->GetBoardController().HasFigureInProcess() || (fade != nullptr && fade->BlocksInput())) {
            return false;
        }
        // A panel over the tray takes the finger first.
        const auto& tray = manager->GetBoard()->GetTilesPickupArea();
        engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        for (const auto& slot : tray.GetActiveSlots()) {
            const auto at = ScreenOf(tray.SlotWorldPos(slot));
            if (at && events != nullptr && events->Raycast(*at).isValid()) {
                return false;
            }
        }
        return true;
    }

    // Whether the board plays out a turn: the player waits for it, and the run mostly does too,
    // but now and then leaves the level in the middle of it.
    [[nodiscard]] static bool BoardBusy() {
        game::GameManager* manager = game::GameManager::Instance();
        if (manager == nullptr || !manager->IsSessionCreated() || manager->GetBoard() == nullptr) {
            return false;
        }
        const game::BoardController& board = manager->GetBoardController();
        return manager->GetSessionData().State == game::GameState::TurnAnimation ||
               board.HasFigureInProcess() || board.QueuedFigures() > 0;
    }
    [[nodiscard]] static bool LevelLeaving() {
        game::GameManager* manager = game::GameManager::Instance();
        const game::FadeManager* fade = game::FadeManager::Current();
        return manager != nullptr &&
               (manager->IsLevelTransitionStarted() || (fade != nullptr && fade->IsSwitching()));
    }

    // Spells of purposeful play (levels dropped to a win, the way on through panels and the
    // lobby) alternate with spells of chaos.
    void Act() {
        if (BoardBusy()) {
            if (!playing_ && Roll(kLeaveMidTurnOneIn) == 0) {
                // Controls, the back key, a switch: whatever the moment holds.
                Note("mid-turn");
                Chaos();
            } else if (!playing_ && Roll(4) == 0) {
                DragFromTray();
            } else {
                IdleBriefly();
            }
            return;
        }
        if (frame_ >= spellEnds_) {
            playing_ = !playing_;
            spellEnds_ = frame_ + (playing_ ? 800 + Roll(800) : 100 + Roll(300));
            Note(playing_ ? "the player plays" : "chaos");
        }
        // Even a player's spell has its slips.
        if (playing_ && Roll(12) != 0) {
            Play();
        } else {
            Chaos();
        }
    }

    void Play() {
        if (CanPlay()) {
            PlayerDrop();
            return;
        }
        if (const auto target = ProgressPoint(); target && Roll(3) != 0) {
            Note("go on: " + target->name + " " + Describe(target->at));
            Tap(target->at);
            return;
        }
        if (Roll(3) != 0) {
            TapButton();
        } else {
            IdleBriefly();
        }
    }

    void Chaos() {
        struct Weighted {
            int weight;
            void (ChaosTest::*act)();
        };
        const bool play = CanPlay();
        const std::vector<Weighted> actions = {
            {play ? 20 : 0, &ChaosTest::PlayerDrop},
            {40, &ChaosTest::TapButton},
            {16, &ChaosTest::TapAnywhere},
            {play ? 10 : 3, &ChaosTest::DragFromTray},
            {8, &ChaosTest::PressBack},
            {10, &ChaosTest::Idle},
            {3, &ChaosTest::SwitchScene},
            {2, &ChaosTest::JumpTheDate},
            {2, &ChaosTest::Hitch},
            {2, &ChaosTest::GoAway},
            {1, &ChaosTest::Resize},
            {3, &ChaosTest::LetGo},
        };
        int total = 0;
        for (const auto& a : actions) {
            total += a.weight;
        }
        int pick = Roll(total);
        for (const auto& a : actions) {
            if (pick < a.weight) {
                (this->*a.act)();
                return;
            }
            pick -= a.weight;
        }
    }

    void Pointer(PointerPhase phase, Vector2 at) {
        engine().input().QueuePointer({phase, at});
        Frame();
    }
    void Tap(Vector2 at) {
        Pointer(PointerPhase::Down, at);
        for (int held = Roll(4); held > 0; --held) {
            Frame();
        }
        Pointer(PointerPhase::Up, at);
    }
    // Down, held `hold` frames, moved in `steps`, up.
    void Drag(Vector2 from, Vector2 to, int hold, int steps) {
        Pointer(PointerPhase::Down, from);
        for (int i = 0; i < hold; ++i) {
            Frame();
        }
        for (int i = 1; i <= steps; ++i) {
            Pointer(PointerPhase::Move,
                    from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Pointer(PointerPhase::Up, to);
    }

    [[nodiscard]] Vector2 RandomPoint() {
        const auto& screen = engine().screen();
        return {Uniform(0, static_cast<float>(screen.width)), Uniform(0, static_cast<float>(screen.height))};
    }
    [[nodiscard]] static std::optional<Vector2> ScreenOf(Vector3 world) {
        const engine::Camera* camera = engine::Camera::main();
        if (camera == nullptr) {
            return std::nullopt;
        }
        const Vector3 p = camera->WorldToScreenPoint(world);
        return Vector2{p.x, p.y};
    }

    void TapAnywhere() {
        const Vector2 at = RandomPoint();
        Note("tap " + Describe(at));
        Tap(at);
    }

    // A point inside the laid-out rectangle of a control that a tap there would reach (nothing
    // else lies on top of it), with the control's name; none when it is covered or off screen.
    struct Target {
        Vector2 at;
        std::string name;
    };
    std::optional<Target> ReachablePoint(const engine::Component& control) {
        engine::ui::EventSystem* events = engine::ui::EventSystem::current();
        const engine::ui::RectTransform* rect = engine::ui::RectOf(control);
        if (events == nullptr || rect == nullptr || !control.gameObject().activeInHierarchy()) {
            return std::nullopt;
        }
        const engine::Rect screen{0, 0, static_cast<float>(engine().screen().width),
                                  static_cast<float>(engine().screen().height)};
        const engine::Rect visible = rect->screenRect().Intersect(screen);
        if (visible.width < 2 || visible.height < 2) {
            return std::nullopt;
        }
        const Vector2 at{visible.x + visible.width * Uniform(0.15f, 0.85f),
                         visible.y + visible.height * Uniform(0.15f, 0.85f)};
        const engine::ui::RaycastResult hit = events->Raycast(at);
        for (const engine::Transform* t = hit.isValid() ? &hit.gameObject->transform() : nullptr;
             t != nullptr; t = t->parent()) {
            if (t == &control.transform()) {
                const engine::Transform* parent = control.transform().parent();
                return Target{at, (parent != nullptr ? parent->gameObject().name() + "/" : std::string()) +
                                      control.gameObject().name()};
            }
        }
        return std::nullopt;
    }

    // Every live, interactable control (and click receiver) a tap can reach now.
    std::vector<Target> ReachableControls() {
        std::vector<Target> points;
        const auto add = [&](const engine::Component& control) {
            if (const auto at = ReachablePoint(control)) {
                points.push_back(*at);
            }
        };
        for (const engine::ui::Selectable* control : engine().FindObjectsOfType<engine::ui::Selectable>()) {
            if (control->IsInteractable()) {
                add(*control);
            }
        }
        for (const engine::ui::PointerClickReceiver* receiver :
             engine().FindObjectsOfType<engine::ui::PointerClickReceiver>()) {
            add(*receiver);
        }
        return points;
    }

    // The button that takes the player on, when one can be tapped: the lobby's Play, a win
    // panel's Next, the fail panel's retry.
    std::optional<Target> ProgressPoint() {
        std::vector<const engine::ui::Button*> buttons;
        if (game::LobbyManager* lobby = game::LobbyManager::Instance()) {
            if (const game::LobbyMainPanel* panel = lobby->GetUiManager().GetMainPanel()) {
                buttons.push_back(panel->playButton.Get());
            }
        }
        if (game::GameManager* manager = game::GameManager::Instance()) {
            if (const game::UiManager* ui = manager->GetUiManager()) {
                if (ui->winPanelNormalMode) {
                    buttons.push_back(ui->winPanelNormalMode->btnNext.Get());
                }
                if (ui->winPanelChallengeMode) {
                    buttons.push_back(ui->winPanelChallengeMode->btnNext.Get());
                }
                if (const game::FailPanel* fail = ui->GetFailPanel()) {
                    buttons.push_back(fail->btnTryAgain.Get());
                    buttons.push_back(fail->btnClose.Get());
                }
            }
        }
        for (const engine::ui::Button* button : buttons) {
            if (button != nullptr && button->IsInteractable()) {
                if (const auto at = ReachablePoint(*button)) {
                    return at;
                }
            }
        }
        return std::nullopt;
    }

    void TapButton() {
        const std::vector<Target> targets = ReachableControls();
        if (targets.empty()) {
            TapAnywhere();
            return;
        }
        const Target& target = targets[static_cast<std::size_t>(Roll(static_cast<int>(targets.size())))];
        Note("tap " + target.name + " " + Describe(target.at));
        Tap(target.at);
    }

    // A tray slot of the level on screen (also of one on its way out); none outside a level.
    std::optional<Vector2> TrayPoint() {
        game::GameManager* manager = game::GameManager::Instance();
        if (manager == nullptr || manager->GetBoard() == nullptr) {
            return std::nullopt;
        }
        const auto& tray = manager->GetBoard()->GetTilesPickupArea();
        const auto& slots = tray.GetActiveSlots();
        if (slots.empty()) {
            return std::nullopt;
        }
        return ScreenOf(
            tray.SlotWorldPos(slots[static_cast<std::size_t>(Roll(static_cast<int>(slots.size())))]));
    }

    // A figure from the tray to anywhere, held or thrown.
    void DragFromTray() {
        const Vector2 start = TrayPoint().value_or(RandomPoint());
        const Vector2 end = RandomPoint();
        Note("drag " + Describe(start) + " to " + Describe(end));
        Drag(start, end, Roll(30), 1 + Roll(10));
    }

    // The greedy player's best drop, with the finger as a person moves it; where a tutorial's
    // hand points, the drop it asks for.
    void PlayerDrop() {
        game::GameManager& manager = *game::GameManager::Instance();
        game::BoardEntity& board = *manager.GetBoard();
        auto move = test::ChooseMove(board, manager.GetBoardController().GetLevelCompletionWatcher(),
                                     manager.GetSessionData().GetBlompsCollected(), rng_, 0.5);
        const game::UniversalTutor* tutor = engine().FindObjectOfType<game::UniversalTutor>();
        const game::LogicTileTutor* logicTutor = engine().FindObjectOfType<game::LogicTileTutor>();
        const auto& logicLesson = manager.GetCurrentLevelInfo().LogicTileTutorInfo;
        if (tutor != nullptr && tutor->ActiveCell()) {
            move = test::BotMove{0, *tutor->ActiveCell()};
        } else if (logicTutor != nullptr && logicTutor->IsActive() && logicLesson) {
            move =
                test::BotMove{game::LogicTileTutor::TutorSlot, {logicLesson->TargetX, logicLesson->TargetY}};
        }
        auto& tray = board.GetTilesPickupArea();
        if (!move || move->slot >= static_cast<int>(tray.GetActiveSlots().size())) {
            Idle();
            return;
        }
        const game::MovableTile* tile =
            tray.GetActiveSlots()[static_cast<std::size_t>(move->slot)].GetMovableTile();
        // Where the figure is now: a new one may still be on its way into the slot.
        const auto from = tile != nullptr
                              ? ScreenOf(tile->WorldPositionAt(manager.GetBoardController().Now()))
                              : std::nullopt;
        if (!from) {
            Idle();
            return;
        }
        // The finger sits below the floating figure, which has shrunk about its centre; a figure's
        // first tile goes onto the cell.
        Vector3 local{};
        if (const auto* figure = dynamic_cast<const game::MovableTileEntity*>(tile);
            figure != nullptr && !figure->GetTileEntities().empty()) {
            local = figure->GetTileEntities().front().TileEntity->LocalPosition().to *
                    game::MovableTileEntity::kPickUpScale;
        }
        const Vector3 cell = board.CellWorldPos(move->cell);
        const auto to =
            ScreenOf({cell.x - local.x, cell.y - local.y - game::BoardController::TileDragOffsetY, 0});
        if (!to) {
            Idle();
            return;
        }
        Note("drop slot " + std::to_string(move->slot) + " at " + std::to_string(move->cell.x) + "," +
             std::to_string(move->cell.y));
        // Held past the figure's lift (0.2 s) before it moves.
        Drag(*from, *to, 8, 6);
    }

    void PressBack() {
        Note("back");
        engine().input().QueueKey(engine::Key::Escape, true);
        Frame();
        engine().input().QueueKey(engine::Key::Escape, false);
        Frame();
    }

    // A press whose release never comes (the window lost the mouse mid-drag): the next press
    // arrives on its own.
    void LetGo() {
        const Vector2 from = Roll(2) == 0 ? TrayPoint().value_or(RandomPoint()) : RandomPoint();
        const Vector2 to = RandomPoint();
        Note("press " + Describe(from) + " and let go at " + Describe(to));
        Pointer(PointerPhase::Down, from);
        for (int i = Roll(20); i > 0; --i) {
            Frame();
        }
        Pointer(PointerPhase::Move, to);
        if (Roll(2) == 0) {
            engine().SetApplicationFocus(false);
            Frame();
            engine().SetApplicationFocus(true);
        }
        Frame();
    }

    // The window is minimised and comes back seconds to hours later.
    void GoAway() {
        const double minutes = Uniform(0.1f, 600);
        Note("away " + std::to_string(static_cast<int>(minutes)) + " min");
        engine().SetApplicationFocus(false);
        engine().SetApplicationPause(true);
        Frame();
        clock_->Advance(engine::TimeSpan::FromMinutes(minutes));
        wall_->Advance(minutes * 60);
        engine().SetApplicationPause(false);
        engine().SetApplicationFocus(true);
        Frame();
    }

    // The window takes another size: a phone's, a tablet's, on its side.
    void Resize() {
        static constexpr std::array<std::pair<int, int>, 6> kSizes = {
            {{540, 960}, {720, 1280}, {1080, 1920}, {600, 1300}, {960, 540}, {1024, 768}}};
        const auto [width, height] = kSizes[static_cast<std::size_t>(Roll(static_cast<int>(kSizes.size())))];
        Note("window " + std::to_string(width) + "x" + std::to_string(height));
        engine().SetScreenSize(width, height);
        Frame();
    }

    // One frame that took far too long.
    void Hitch() {
        const double seconds = Uniform(0.1f, 0.6f);
        Note("a frame of " + std::to_string(static_cast<int>(seconds * 1000)) + " ms");
        Frame(seconds);
    }

    // A few long frames, as a slow device has them, while the board plays out a turn.
    void IdleBriefly() {
        Note("idle 5 long frames");
        for (int i = 0; i < 5; ++i) {
            Frame(kLongFrame);
        }
    }

    void Idle() {
        const int frames = 1 + Roll(90);
        Note("idle " + std::to_string(frames));
        for (int i = 0; i < frames; ++i) {
            Frame();
        }
    }

    // A switch as code asks for one: at once, or behind the scene's own fade.
    void SwitchScene() {
        // Code asks for switches from the lobby and the level only, once the loader is done.
        if (engine().activeScene().buildIndex <= static_cast<int>(game::SceneIndex::Loader)) {
            Idle();
            return;
        }
        const int choice = Roll(5);
        game::FadeManager* fade = game::FadeManager::Current();
        if (choice < 3 || fade == nullptr) {
            // The game never goes back to the loader.
            const int scene = 1 + choice % 2;
            Note("load scene " + std::to_string(scene));
            engine().LoadScene(scene);
        } else {
            const auto type = choice == 3 ? game::SceneType::Lobby : game::SceneType::Game;
            Note(std::string("fade to ") + (choice == 3 ? "the lobby" : "a level"));
            fade->SwitchToScene(type);
        }
        Frame();
    }

    // The player comes back minutes, hours or days later.
    void JumpTheDate() {
        const double minutes = Roll(4) == 0 ? Uniform(24 * 60, 3 * 24 * 60) : Uniform(1, 240);
        Note("date +" + std::to_string(static_cast<int>(minutes)) + " min");
        clock_->Advance(engine::TimeSpan::FromMinutes(minutes));
        Frame();
    }

    [[nodiscard]] static std::string Describe(Vector2 at) {
        return std::to_string(static_cast<int>(at.x)) + "," + std::to_string(static_cast<int>(at.y));
    }

    static constexpr double kStallSeconds = 40;
    static constexpr double kLongFrame = 0.1;
    // How rarely a chaos spell acts while the board plays out a turn.
    static constexpr int kLeaveMidTurnOneIn = 6;

    bool playing_ = true;
    long spellEnds_ = 1200;
    unsigned seed_ = 0;
    std::mt19937 rng_;
    // BLOMP_CHAOS_VERBOSE=1 prints every action.
    bool verbose_ = EnvInt("BLOMP_CHAOS_VERBOSE", 0) != 0;
    bool covers_ = false;
    std::string coversLevel_;
    std::string context_;
    FrameWatchdog* watchdog_ = nullptr;
    long frame_ = 0;
    std::size_t logSeen_ = 0;
    std::deque<std::string> recent_;
    std::map<std::string, int> logged_;
    double unblockedAt_ = 0;
    double outOfLoaderAt_ = 0;
    double failedShownAt_ = 0;
    double gameTime_ = 0;
    double gameTimeMovedAt_ = 0;
    int scenes_ = 0;
    int lobbies_ = 0;
    int wins_ = 0;
    int lastLevel_ = 0;
    int startLevel_ = 0;
};

TEST_P(ChaosTest, Run) {
#ifdef BLOMP_CHAOS_DEATH_CALLBACK
    __sanitizer_set_death_callback(PrintDeathNote);
#endif
    Run();
#ifdef BLOMP_CHAOS_DEATH_CALLBACK
    __sanitizer_set_death_callback(nullptr);
#endif
}

std::vector<ChaosCase> ChaosCases() {
    const ChaosStart starts[] = {
        {"Level1", 0, false, false},  {"Lobby14", 13, true, false}, {"Lobby30", 29, true, false},
        {"Lobby60", 59, true, false}, {"Covers", 11, true, true},
    };
    std::vector<ChaosCase> cases;
    for (unsigned seed = 1; seed <= 2; ++seed) {
        for (const ChaosStart& start : starts) {
            cases.push_back({std::string(start.name) + "Seed" + std::to_string(seed), start,
                             seed * 7919u + static_cast<unsigned>(start.levelIndex)});
        }
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Chaos, ChaosTest, ::testing::ValuesIn(ChaosCases()), test::CaseName());

}  // namespace
