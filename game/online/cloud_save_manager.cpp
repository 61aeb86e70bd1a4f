/*
 * Keeps the player's progress in step with a cloud snapshot, with status_ deciding which steps may
 * run. Sign-in leads into a load, which applies the cloud's values, queues a conflict, finds no
 * snapshot or fails. Saves start from Synced, or from WaitingForConflictResolution when they
 * answer the conflict. Values fetched by the load routines wait in loaded_ until Update applies
 * them, and writeLock_ carries the lock from one load or save into the next save. Other threads
 * reach the manager through a hand-over that Update empties.
 */
#include "game/online/cloud_save_manager.h"

#include <mutex>
#include <utility>

#include "engine/game_object.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/time.h"
#include "game/online/cloud_calls.h"
#include "game/online/cloud_snapshot.h"
#include "game/online/google_sign_in_helper.h"
#include "game/online/online_seams.h"
#include "game/online/pending_cloud_conflict.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

// A mailbox with one slot, guarded by its own mutex. Two Puts before the next Update leave only
// the second to run. It is shared, so a thread that holds a copy can still call Put while the
// manager is being destroyed.
struct CloudSaveManager::HandOver {
    std::mutex mutex;
    std::function<void()> action;

    void Put(std::function<void()> method) {
        const std::lock_guard lock(mutex);
        if (action) {
            engine::Debug::LogWarning("CloudSave: overriding DispatchOnMainThread");
        }
        action = std::move(method);  // the replaced one is dropped unrun
    }
    // The action leaves the slot under the lock but is run by Update after the lock is released.
    // It may therefore dispatch another action without deadlocking on the mutex.
    std::function<void()> Take() {
        const std::lock_guard lock(mutex);
        return std::exchange(action, {});
    }
};

namespace {

engine::Handle<CloudSaveManager>& InstanceSlot() {
    static engine::Handle<CloudSaveManager> instance;
    return instance;
}

// The live instance's hand-over, for threads that must not touch the scene object.
std::mutex g_handOverMutex;
// Held without its type; DispatchToInstance casts it back to HandOver, so nothing else may be
// stored here.
std::shared_ptr<void> g_handOver;

// The condition keeps its own shared pointer, so the answer stays alive for as long as something
// waits on it.
template <class T>
engine::WaitUntil Answered(const std::shared_ptr<PendingAnswer<T>>& pending) {
    return engine::WaitUntil([pending] { return pending->done; });
}

}  // namespace

CloudSaveManager* CloudSaveManager::Instance() {
    return InstanceSlot().Get();
}

CloudSaveManager& CloudSaveManager::Place(engine::Engine& engine) {
    return engine.CreateGameObject("CloudSaveManager").AddComponent<CloudSaveManager>();
}

void CloudSaveManager::Awake() {
    // A second manager removes itself before it takes the slot or makes a hand-over, so the first
    // one stays registered.
    if (Instance() != nullptr) {
        engine::Debug::LogError("Two CloudSaveHelper");
        engine::Destroy(gameObject());
        return;
    }
    isInstance_ = true;
    InstanceSlot() = engine::Handle<CloudSaveManager>(this);
    engine::DontDestroyOnLoad(gameObject());
    handOver_ = std::make_shared<HandOver>();
    {
        const std::lock_guard lock(g_handOverMutex);
        g_handOver = handOver_;
    }
    Neighbours::SetCloudSave(engine::Handle<ICloudSave>(this));
}

void CloudSaveManager::OnDestroy() {
    // A rejected duplicate must not clear the hand-over that belongs to the live manager.
    if (!isInstance_) {
        return;
    }
    // A hand-over still waiting dies with its manager, unrun.
    const std::lock_guard lock(g_handOverMutex);
    g_handOver.reset();
}

void CloudSaveManager::DispatchOnMainThread(std::function<void()> method) {
    if (handOver_) {
        handOver_->Put(std::move(method));
    }
}

// Returns false when no manager is live. True means the action was stored, not that it will run: a
// later Put can replace it, or the manager can go first.
bool CloudSaveManager::DispatchToInstance(std::function<void()> method) {
    std::shared_ptr<HandOver> handOver;
    {
        const std::lock_guard lock(g_handOverMutex);
        handOver = std::static_pointer_cast<HandOver>(g_handOver);
    }
    if (!handOver) {
        return false;
    }
    // Put runs outside the global lock; the copied pointer keeps the mailbox alive even if
    // OnDestroy resets the global one now.
    handOver->Put(std::move(method));
    return true;
}

void CloudSaveManager::Update() {
    if (loaded_) {
        const CloudSnapshot::Values cloud = std::move(*loaded_);
        // Moving the values out leaves the optional engaged, so it has to be reset. Doing this
        // before Take also means that an apply that throws is not tried again each frame.
        loaded_.reset();
        try {
            Take(cloud);
            // Set in the same Update that empties loaded_, because LoadRoutine wakes on the empty
            // loaded_ and then reads the status to learn whether the apply worked.
            status_ = CloudSaveStatus::Synced;
        } catch (const std::exception& e) {
            Fail(CloudSaveStatus::FailedToConnect, std::string("CloudSave apply error: ") + e.what());
        }
    }
    if (handOver_) {
        if (auto action = handOver_->Take()) {
            action();
        }
    }
}

// Applies at once, without loaded_, and leaves the status and the write lock as they were. An
// error from Read goes to the caller.
void CloudSaveManager::LoadFromKeys(const platform::CloudItems& loadedKeys) {
    Take(CloudSnapshot::Read(loadedKeys));
}

void CloudSaveManager::Take(const CloudSnapshot::Values& cloud) {
    if (CloudSnapshot::Apply(cloud)) {
        OnlineSeams::Get().returnToLobby();
    }
}

// An empty result means Fail has already logged the error and set the status, so callers have only
// to stop.
std::optional<CloudSnapshot::Values> CloudSaveManager::ReadOrFail(const platform::CloudItems& items) {
    try {
        return CloudSnapshot::Read(items);
    } catch (const CloudSnapshotError& e) {
        Fail(CloudSaveStatus::FailedToConnect, std::string("CloudSave apply error: ") + e.what());
        return std::nullopt;
    }
}

void CloudSaveManager::Fail(CloudSaveStatus status, const std::string& message) {
    if (status == CloudSaveStatus::WriteLockFailed) {
        engine::Debug::LogWarning(message);
    } else {
        engine::Debug::LogError(message);
    }
    status_ = status;
}

bool CloudSaveManager::IsStartupWaitOver(bool cancelled) {
    const CloudSaveManager* manager = Instance();
    // While the status is NotInitialized the wait goes on, so a startup where no sign-in begins
    // ends through cancelled.
    if (cancelled || manager == nullptr) {
        return true;
    }
    switch (manager->Status()) {
        case CloudSaveStatus::WaitingForConflictResolution:
        case CloudSaveStatus::Synced:
        case CloudSaveStatus::FailedToConnect:
        case CloudSaveStatus::WriteLockFailed:  // final for the run: waiting on would never end
            return true;
        default:
            return false;
    }
}

// Sign-in.

void CloudSaveManager::InitializeAndSignIn(std::string googleToken, bool firstTime) {
    SignIn(Provider::Google, std::move(googleToken), firstTime);
}

void CloudSaveManager::InitializeAndSignInFb(std::string facebookToken, bool firstTime) {
    SignIn(Provider::Facebook, std::move(facebookToken), firstTime);
}

void CloudSaveManager::InitializeAnonymously(bool firstTime) {
    SignIn(Provider::Anonymous, {}, firstTime);
}

void CloudSaveManager::SignIn(Provider provider, std::string token, bool firstTime) {
    // A failed load or save also ends in FailedToConnect, so signing in again is the way back from
    // those too. Any other status ignores the call.
    if (status_ != CloudSaveStatus::NotInitialized && status_ != CloudSaveStatus::FailedToConnect) {
        return;
    }
    // Set before the coroutine starts, so a second request in the same frame is turned away.
    status_ = CloudSaveStatus::SigningIn;
    StartCoroutine(SignInRoutine(provider, std::move(token), firstTime));
}

// The token is taken by value because the coroutine's frame must own it: a reference could dangle
// once the routine suspends.
engine::Routine CloudSaveManager::SignInRoutine(Provider provider, std::string token, bool firstTime) {
    // The service is started before its first sign-in, whoever asks for it first.
    auto ready = std::make_shared<PendingAnswer<platform::Nothing>>();
    CloudCalls::WhenReady([ready](const std::optional<platform::CloudError>& error) {
        ready->answer.error = error;
        ready->done = true;
    });
    // WhenReady may have answered during the call, and then there is nothing to wait for.
    if (!ready->done) {
        co_await Answered(ready);
    }
    if (!ready->answer.ok()) {
        Fail(CloudSaveStatus::FailedToConnect, "CloudSave sign in error: " + ready->answer.error->Text());
        co_return;
    }
    const auto service = CloudCalls::Service();
    const auto signIn = Ask<platform::Nothing>([&](auto done) {
        switch (provider) {
            case Provider::Google:
                service->SignInWithGoogle(token, std::move(done));
                break;
            case Provider::Facebook:
                service->SignInWithFacebook(token, std::move(done));
                break;
            case Provider::Anonymous:
                service->SignInAnonymously(std::move(done));
                break;
        }
    });
    co_await Answered(signIn);
    if (!signIn->answer.ok()) {
        Fail(CloudSaveStatus::FailedToConnect, "CloudSave sign in error: " + signIn->answer.error->Text());
        co_return;
    }
    if (provider != Provider::Facebook) {
        engine::Debug::Log("CloudSave: Signed in " + service->PlayerId());
    }
    // LoadRoutine does not set this itself. It keeps saves out while the load runs.
    status_ = CloudSaveStatus::Syncing;
    bool applied = false;
    co_await LoadRoutine(firstTime, applied);
    // True only when cloud values reached the device, and the result is then written back past the
    // save interval. With no snapshot found, nothing is saved here.
    if (applied) {
        co_await SaveRoutine(true, false);
    }
}

// Load.

engine::RoutineHandle CloudSaveManager::LoadAllFromCloud(bool firstTime) {
    return StartCoroutine(LoadOnly(firstTime));
}

// On failure items stays empty and the status is already set, so callers test only items.
engine::Routine CloudSaveManager::FetchItems(std::optional<platform::CloudItems>& items) {
    const auto service = CloudCalls::Service();
    const auto load = Ask<platform::CloudItems>([&](auto done) { service->LoadItems(std::move(done)); });
    co_await Answered(load);
    if (!load->answer.ok()) {
        Fail(CloudSaveStatus::FailedToConnect, "CloudSave load error" + load->answer.error->Text());
        co_return;
    }
    items = std::move(load->answer.value);
}

engine::Routine CloudSaveManager::LoadOnly(bool firstTime) {
    bool applied = false;
    co_await LoadRoutine(firstTime, applied);
}

// The reference to applied is sound because the awaiting routine is suspended, with its local
// alive, until this one ends. It stays false for a missing snapshot, a conflict and a failure
// alike.
engine::Routine CloudSaveManager::LoadRoutine(bool firstTime, bool& applied) {
    applied = false;
    std::optional<platform::CloudItems> loaded;
    co_await FetchItems(loaded);
    if (!loaded) {
        co_return;
    }
    const platform::CloudItems& items = *loaded;
    const auto read = ReadOrFail(items);
    if (!read) {
        co_return;
    }
    const CloudSnapshot::Values& cloud = *read;
    if (!cloud.saveDate) {
        engine::Debug::Log("No CloudSave found");
        writeLock_.reset();  // the next save creates the snapshot and its lock
        // An empty cloud counts as Synced, since saves are refused in other states and the first
        // snapshot could not be written.
        status_ = CloudSaveStatus::Synced;
        co_return;
    }
    // Taken before the conflict test, so that a save which keeps the device's side carries the
    // lock of the snapshot it replaces.
    writeLock_ = items.at(CloudSnapshot::KeySaveDate).writeLock;
    auto& data = GameData::Inst();
    engine::Debug::Log(cloud.saveDate->ToString() + " <= " + data.PreviousSessionStartTime().ToString() +
                       " (CloudSave load)");
    if (cloud.ConflictsWith(data.GetCurrentLevelIndex(), firstTime)) {
        engine::Debug::Log("CloudSave version conflict");
        // Levels are shown from one: cloud index 4 is queued as level 5. The saturating add keeps
        // the largest index from overflowing.
        PendingCloudConflict::ShowWhenAvailable(SaturatingAdd(cloud.levelIndex, 1), cloud.coins,
                                                *cloud.saveDate);
        status_ = CloudSaveStatus::WaitingForConflictResolution;
        co_return;
    }
    engine::Debug::Log("Loading from cloud");
    loaded_ = cloud;
    // The next frame applies it; a failed apply ends the wait too.
    co_await engine::WaitUntil([this] { return !loaded_.has_value(); });
    // The wait ends the same way after success and failure; only the status tells them apart.
    applied = status_ == CloudSaveStatus::Synced;
}

engine::RoutineHandle CloudSaveManager::LoadAllFromCloudForced() {
    return StartCoroutine(ForcedLoadRoutine());
}

engine::Routine CloudSaveManager::ForcedLoadRoutine() {
    // Valid only as the answer to a conflict. There is no second ConflictsWith test, since the
    // player has already chosen the cloud.
    if (status_ != CloudSaveStatus::WaitingForConflictResolution) {
        engine::Debug::LogError(std::string("Force loading from invalid state") +
                                CloudSaveStatusName(status_));
        co_return;
    }
    std::optional<platform::CloudItems> loaded;
    co_await FetchItems(loaded);
    if (!loaded) {
        co_return;
    }
    const platform::CloudItems& items = *loaded;
    // Looked up with find, so a snapshot without this key keeps the earlier lock instead of
    // throwing.
    if (const auto it = items.find(CloudSnapshot::KeySaveDate); it != items.end()) {
        writeLock_ = it->second.writeLock;
    }
    // If reading fails, loaded_ stays empty, the wait below ends at once and the status set by
    // Fail stands.
    loaded_ = ReadOrFail(items);
    co_await engine::WaitUntil([this] { return !loaded_.has_value(); });
}

// Save.

engine::RoutineHandle CloudSaveManager::SaveAllToCloud(bool force) {
    return StartCoroutine(SaveRoutine(force, false));
}

engine::RoutineHandle CloudSaveManager::KeepDeviceProgress() {
    // The first true skips the save interval, the second lets the save start from
    // WaitingForConflictResolution.
    return StartCoroutine(SaveRoutine(true, true));
}

void CloudSaveManager::SaveAllToCloudAfterDelay(bool force) {
    StartCoroutine(DelayedSaveRoutine(force));
}

engine::Routine CloudSaveManager::DelayedSaveRoutine(bool force) {
    co_await engine::WaitForSecondsRealtime(SaveDelay);
    // The status and interval are tested after the delay, so what counts is the state then, not
    // when the save was asked for.
    co_await SaveRoutine(force, false);
}

engine::Routine CloudSaveManager::SaveRoutine(bool force, bool answersConflict) {
    engine::Debug::Log(std::string("Status CloudSave ") + CloudSaveStatusName(status_));
    const bool open = status_ == CloudSaveStatus::Synced ||
                      (answersConflict && status_ == CloudSaveStatus::WaitingForConflictResolution);
    if (!open) {
        co_return;
    }
    const double now = engine::Time::unscaledTime();
    // A save that comes too early is dropped, not postponed: after one at 100 s, a call at 103 s
    // does nothing if SaveInterval is more than 3 s.
    if (!force && now - lastTimeSaved_ < SaveInterval) {
        co_return;
    }
    engine::Debug::Log("Saving to CloudSave");
    status_ = CloudSaveStatus::Syncing;  // a save asked for meanwhile stops at the status test
    platform::CloudWrites writes;
    std::string problem;
    try {
        writes = CloudSnapshot::Build(writeLock_);
    } catch (const std::exception& e) {
        problem = e.what();
    }
    if (!problem.empty()) {
        // The status has to leave Syncing here, or each later save and sign-in would be turned
        // away.
        Fail(CloudSaveStatus::FailedToConnect, "CloudSave error" + problem);
        co_return;
    }
    const auto service = CloudCalls::Service();
    const auto save =
        Ask<platform::CloudLocks>([&](auto done) { service->SaveItems(std::move(writes), std::move(done)); });
    co_await Answered(save);
    if (save->answer.ok()) {
        const auto& locks = save->answer.value;
        const auto it = locks.find(CloudSnapshot::KeySaveDate);
        // The next save must carry the lock this one brought back. If the answer has none for the
        // key, the old lock is dropped, not reused.
        writeLock_ = it != locks.end() ? std::optional<std::string>(it->second) : std::nullopt;
        engine::Debug::Log("Saved to CloudSave");
        // Counted from the end of a successful save, so a failed one does not hold back the next.
        lastTimeSaved_ = engine::Time::unscaledTime();
        status_ = CloudSaveStatus::Synced;
    } else if (save->answer.error->kind == platform::CloudErrorKind::WriteLockConflict) {
        // No retry follows: SignIn and SaveRoutine both refuse this status, so this device stops
        // writing over the snapshot that won.
        Fail(CloudSaveStatus::WriteLockFailed, "CloudSave conflict encountered");
    } else {
        Fail(CloudSaveStatus::FailedToConnect, "CloudSave error" + save->answer.error->Text());
    }
}

void CloudSaveStartupWait::Begin() {
    // The callback captures the cancelled_ pointer and not this, so it raises the flag without
    // touching the wait object.
    GoogleSignInHelper::SignInSilently([cancelled = cancelled_] { cancelled->store(true); });
}

}  // namespace game
