// A downloaded cloud snapshot as the cloud save takes it in, on a fresh player store that may be as
// damaged as the snapshot: the load's summary and conflict test, the conflict popup's texts, the
// apply (when the player takes the cloud's side or there is no conflict) and the next save's
// snapshot. Nothing may crash, overflow or throw, except the snapshot's own refusal of an item that
// is not a number, which the cloud save logs.
//
// Input: a first byte of flags (1: the first sign-in, 2: the player takes the cloud's side), then
// lines "Key=Value" for cloud items and "@Key=Value" for the device's store (an int when the value
// is one, else text).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/date_time.h"
#include "engine/engine.h"
#include "engine/key_value_store.h"
#include "engine/number_format.h"
#include "game/online/cloud_calls.h"
#include "game/online/cloud_save_conflict_panel.h"
#include "game/online/cloud_snapshot.h"
#include "game/online/pending_cloud_conflict.h"
#include "game/state/game_data.h"
#include "game/state/neighbours.h"
#include "game/state/saturating.h"
#include "platform/cloud_service.h"
#include "platform/platform.h"
#include "service_kit/core/zarn_kit.h"

namespace {

constexpr std::size_t kMaxLines = 64;
constexpr std::size_t kMaxLineBytes = 256;

// One engine for the run, on a clock that stands still, with a store in memory.
struct Host {
    Host()
        : clock(std::make_shared<engine::FixedClock>(
              engine::DateTime(2024, 6, 3, 9, 0, 0, engine::DateTimeKind::Utc))),
          scopedClock(clock),
          engine(Options()) {}
    static engine::EngineOptions Options() {
        engine::EngineOptions options;
        options.echoLogToConsole = false;
        return options;
    }

    std::shared_ptr<engine::FixedClock> clock;
    engine::ScopedClock scopedClock;
    engine::Engine engine;
};

// A cloud that never comes up, afresh for each input: the player data's online start-up asks it
// once per build, and each stand-in keeps a record of what it was asked.
void InstallOfflineServices() {
    auto cloud = std::make_shared<platform::CloudService>();
    cloud->Script(platform::CloudCall::Initialize,
                  {platform::CloudError{platform::CloudErrorKind::Transport, "offline"}}, -1);
    platform::Services services;
    services.cloud = std::move(cloud);
    platform::Install(std::move(services));
}

struct Input {
    bool firstTime = false;
    bool takeCloud = false;
    platform::CloudItems cloud;
};

Input Read(std::string_view text, engine::KeyValueStore& device) {
    Input input;
    if (!text.empty()) {
        input.firstTime = (text[0] & 1) != 0;
        input.takeCloud = (text[0] & 2) != 0;
        text.remove_prefix(1);
    }
    for (std::size_t lines = 0; !text.empty() && lines < kMaxLines; ++lines) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, std::min(end, kMaxLineBytes));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) {
            continue;
        }
        const std::string_view key = line.substr(0, equals);
        const std::string_view value = line.substr(equals + 1);
        if (key.starts_with('@')) {
            if (const auto number = engine::ParseInt(value)) {
                device.SetInt(key.substr(1), *number);
            } else {
                device.SetString(key.substr(1), value);
            }
        } else {
            input.cloud[std::string(key)] = platform::CloudItem{std::string(value), "lock"};
        }
    }
    return input;
}

void TakeIn(const Input& input) {
    game::GameData& data = game::GameData::Inst();
    const game::CloudSnapshot::Values cloud = game::CloudSnapshot::Read(input.cloud);
    if (!cloud.saveDate) {
        return;  // no cloud save yet: the next save creates one
    }
    bool apply = true;
    if (cloud.ConflictsWith(data.GetCurrentLevelIndex(), input.firstTime)) {
        game::PendingCloudConflict::ShowWhenAvailable(game::SaturatingAdd(cloud.levelIndex, 1), cloud.coins,
                                                      *cloud.saveDate);
        const auto conflict = game::PendingCloudConflict::Take();
        const int deviceLevel = data.GetCurrentLevelNumber();
        game::CloudSaveConflictPanel::InfoText(deviceLevel, data.GetCoins(), data.PreviousSessionStartTime());
        game::CloudSaveConflictPanel::InfoText(conflict.cloudLevel, conflict.cloudCoins, conflict.cloudDate);
        game::CloudSaveConflictPanel::PreselectedSide(deviceLevel, data.GetCoins(), conflict.cloudLevel,
                                                      conflict.cloudCoins);
        apply = input.takeCloud;
    }
    if (apply) {
        game::CloudSnapshot::Apply(cloud);
    }
    game::CloudSnapshot::Build(std::string("lock"));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static Host host;
    InstallOfflineServices();
    game::Neighbours::ResetForTests();
    engine::KeyValueStore& store = host.engine.prefs();
    const Input input = Read(std::string_view(reinterpret_cast<const char*>(bytes), size), store);
    try {
        TakeIn(input);
    } catch (const game::CloudSnapshotError&) {
        // The cloud save logs it and stays off for the run; nothing was applied.
    }
    // The online start-up's answer; then nothing of this input is left for the next one, so that
    // the fuzzer's leak check finds each input's allocations gone by its end.
    host.engine.Step(0.02);
    game::GameData::ResetForTests();
    game::PendingCloudConflict::ResetForTests();
    game::CloudCalls::ResetForTests();
    platform::Shutdown();
    kit::ZarnKit::ResetForTests();  // the analytics it holds until it starts
    store.DeleteAll();
    store.Save();
    return 0;
}
