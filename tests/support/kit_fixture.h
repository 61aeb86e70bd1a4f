#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/engine.h"
#include "engine/wall_clock.h"
#include "platform/platform.h"
#include "service_kit/base/quendo_state.h"
#include "service_kit/core/zarn_kit.h"
#include "service_kit/publisher/quendo.h"
#include "support/engine_fixture.h"
#include "support/host_test_support.h"

namespace test {

// A data folder and a resources folder of the test's own, and the kit's process state fresh.
class KitEnvironment {
  public:
    KitEnvironment() {
        std::filesystem::create_directories(resources());
        Write("ZarnKitSettings.json",
              R"({"version": 7, "config": {"android": {"googlePlay": {"quendoGameId": "g1"}}}})");
        Write("build_info.json", R"({"commit_hash": "abc123", "branch_name": "main"})");
        Write("AppSettings.json", R"({"quendo": {}})");  // no publisher servers
        Reset();
    }
    ~KitEnvironment() { Reset(); }
    KitEnvironment(const KitEnvironment&) = delete;
    KitEnvironment& operator=(const KitEnvironment&) = delete;

    static void Reset() {
        // The stand-ins' worker threads end first: their continuations use the kit's state.
        platform::Shutdown();
        kit::ZarnKit::ResetForTests();
        kit::QuendoState::Instance().Reset();
        kit::Quendo::ResetStatics();
        platform::Install({});
    }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(resources() / name) << text;
    }
    void Remove(const std::string& name) const { std::filesystem::remove(resources() / name); }

    [[nodiscard]] std::filesystem::path data() const { return dir_ / "data"; }
    [[nodiscard]] std::filesystem::path resources() const { return dir_ / "resources"; }

    [[nodiscard]] engine::EngineOptions Options() const {
        engine::EngineOptions options;
        options.dataDir = data();
        options.resourcesDir = resources();
        options.echoLogToConsole = false;
        return options;
    }

  private:
    host_test::TempDir dir_;
};

// An engine over a kit environment; Boot() places the kit object and runs its start-up.
class KitTest : public ::testing::Test {
  protected:
    KitTest() { Start(); }
    ~KitTest() override {
        // Worker continuations of the stand-ins end while the kit and the engine still stand.
        platform::Shutdown();
        runner_.reset();
    }

    void Start() {
        runner_.reset();
        runner_ = std::make_unique<engine::HeadlessRunner>(env_.Options());
        log_.clear();
        runner_->engine().logMessageReceived.Add(
            [this](const std::string& message, const std::string&, engine::LogType type) {
                log_.push_back({message, type});
            });
    }
    // A new process against the same data folder.
    void Relaunch() {
        platform::Shutdown();
        runner_.reset();
        KitEnvironment::Reset();
        Start();
    }

    kit::ZarnKit& PlaceKit() { return engine().CreateGameObject("ZarnKit").AddComponent<kit::ZarnKit>(); }
    bool Boot(int maxFrames = 200) {
        PlaceKit();
        return runner_->RunUntil([] { return kit::ZarnKit::Initialized(); }, maxFrames);
    }

    [[nodiscard]] bool Logged(engine::LogType type, const std::string& part) const {
        for (const auto& line : log_) {
            if (line.type == type && line.message.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::Engine& engine() { return runner_->engine(); }
    engine::HeadlessRunner& runner() { return *runner_; }

    KitEnvironment env_;
    // Limits on outside answers count wall time; here it moves only when a test says so.
    std::shared_ptr<engine::FakeWallClock> wall_ = std::make_shared<engine::FakeWallClock>();
    engine::ScopedWallClock wallGuard_{wall_};
    std::vector<LogLine> log_;  // before the runner: the engine's shutdown still logs
    std::unique_ptr<engine::HeadlessRunner> runner_;
};

}  // namespace test
