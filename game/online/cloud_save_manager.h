#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/component.h"
#include "engine/engine.h"
#include "game/online/cloud_save_status.h"
#include "game/online/cloud_snapshot.h"
#include "game/state/neighbours.h"
#include "platform/cloud_types.h"

namespace game {

// Keeps a snapshot of the player's progress in the cloud service's per-player store: signs in,
// loads and applies the snapshot or queues the conflict popup, and saves after wins, purchases
// and coin changes, at most once every ten seconds unless forced. A write lock on "SaveDate"
// catches a save made meanwhile by another device; after such a clash nothing more is saved in
// the run. One instance lives for the whole run, made in the first scene. Main thread, except
// the hand-over, which any thread may fill.
class CloudSaveManager final : public engine::GameBehaviour, public ICloudSave {
  public:
    static constexpr double SaveInterval = 10.0;  // seconds of unscaled time between unforced saves
    static constexpr double SaveDelay = 0.01;

    // The live instance, or null.
    static CloudSaveManager* Instance();
    // The scene object of the first scene.
    static CloudSaveManager& Place(engine::Engine& engine);

    [[nodiscard]] CloudSaveStatus Status() const { return status_; }

    // Cloud sign-in, then load, then (when the snapshot was applied) a forced save. Only from
    // NotInitialized or FailedToConnect; returns at once.
    void InitializeAndSignIn(std::string googleToken, bool firstTime);
    void InitializeAndSignInFb(std::string facebookToken, bool firstTime);
    void InitializeAnonymously(bool firstTime);

    // Each runs as a step routine; the handle tells when it ended.
    engine::RoutineHandle LoadAllFromCloud(bool firstTime);
    // Takes the cloud's side of a conflict: only while WaitingForConflictResolution.
    engine::RoutineHandle LoadAllFromCloudForced();
    // Only while Synced: the cloud side of a waiting conflict is never overwritten before the
    // player answers (KeepDeviceProgress is that answer).
    engine::RoutineHandle SaveAllToCloud(bool force);
    void SaveAllToCloudAfterDelay(bool force) override;

    // The conflict popup's two answers.
    engine::RoutineHandle KeepDeviceProgress();
    engine::RoutineHandle TakeCloudProgress() { return LoadAllFromCloudForced(); }

    // Hands one action to the next frame; a newer one replaces an action not run yet, with a
    // warning. Any thread.
    void DispatchOnMainThread(std::function<void()> method);
    // The same on the live instance; false, dropping the action, when there is none. Any thread.
    static bool DispatchToInstance(std::function<void()> method);

    // Applies a loaded snapshot; when something changed, the running scene gives way to the lobby.
    // Throws CloudSnapshotError, applying nothing, for an item that is not valid.
    void LoadFromKeys(const platform::CloudItems& loadedKeys);

    // What the loader's cloud wait polls: the silent sign-in cancelled, no instance, or a status
    // that only a new sign-in leaves.
    [[nodiscard]] static bool IsStartupWaitOver(bool cancelled);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    struct HandOver;
    enum class Provider { Google, Facebook, Anonymous };

    void SignIn(Provider provider, std::string token, bool firstTime);
    engine::Routine SignInRoutine(Provider provider, std::string token, bool firstTime);
    // The player's items; on a failure `items` stays empty and the status says so.
    engine::Routine FetchItems(std::optional<platform::CloudItems>& items);
    engine::Routine LoadRoutine(bool firstTime, bool& applied);
    engine::Routine LoadOnly(bool firstTime);
    engine::Routine ForcedLoadRoutine();
    engine::Routine SaveRoutine(bool force, bool answersConflict);
    engine::Routine DelayedSaveRoutine(bool force);
    void Fail(CloudSaveStatus status, const std::string& message);
    void Take(const CloudSnapshot::Values& cloud);
    // The snapshot's values, or none with the status failed.
    std::optional<CloudSnapshot::Values> ReadOrFail(const platform::CloudItems& items);

    CloudSaveStatus status_ = CloudSaveStatus::NotInitialized;
    std::optional<std::string> writeLock_;
    double lastTimeSaved_ = 0;
    std::optional<CloudSnapshot::Values> loaded_;
    std::shared_ptr<HandOver> handOver_;
    bool isInstance_ = false;
};

// The loader's wait for the silent sign-in at start-up; the loader bounds it in time itself.
class CloudSaveStartupWait {
  public:
    // Starts the silent Google sign-in. Its cancel callback may come on another thread.
    void Begin();
    [[nodiscard]] bool IsOver() const { return CloudSaveManager::IsStartupWaitOver(cancelled_->load()); }

  private:
    std::shared_ptr<std::atomic<bool>> cancelled_ = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
