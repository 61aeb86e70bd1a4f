/*
 * Drives game objects and their behaviours through time: Step advances the clock, then runs
 * systems, behaviour callbacks, routines, invokes, destruction and scene changes in a fixed order.
 * Behaviours pass from Attach through Activate into per-phase lists that RunPhase walks, and leave
 * them through Deactivate or destruction. Callbacks may create, disable or destroy objects while
 * these lists are being walked, so removal leaves holes, destruction is mostly queued and batches
 * are moved out before they run. Other threads hand over work and log lines through two
 * mutex-guarded queues, which Step empties first. Objects are owned by objects_, where each one
 * remembers its own index.
 */
#include "engine/engine.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/log.h"
#include "engine/log_file.h"

namespace engine {

namespace {
// Claimed in the constructor and cleared as the last step of the destructor, so Current still
// works inside OnDestroy callbacks during teardown.
std::atomic<Engine*> g_current{nullptr};
}  // namespace

// An exception from the callable is logged and dropped, so one failing callback does not end the
// frame or the rest of its batch. Code after the call runs either way, which is why callers set
// their state flags before it.
template <class F>
void Engine::Guarded(F&& f) {
    try {
        f();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
}

Engine::Engine(EngineOptions options, std::shared_ptr<Clock> clock)
    : options_(std::move(options)),
      clock_(clock ? std::move(clock) : std::make_shared<SteadyClock>()),
      mainThread_(std::this_thread::get_id()) {
    Engine* expected = nullptr;
    // Claiming the pointer is one atomic step, so of two threads constructing at once only one
    // succeeds. The loser throws before it touches the log sink, and as its destructor does not
    // run, the running engine stays registered.
    if (!g_current.compare_exchange_strong(expected, this)) {
        throw std::logic_error("only one engine may run at a time");
    }
    clockStart_ = clock_->Now();
    if (!options_.logFile.empty()) {
        logFile_ = std::make_unique<LogFile>(options_.logFile);
        // Runs share the file: each begins with a line of its own.
        logFile_->Write(LogType::Log, "----- start of version " + options_.version + " -----");
    }
    // Installed after the log file is open, so a message arriving through the sink finds what
    // Deliver needs.
    detail::SetLogSink(this);
}

Engine::~Engine() {
    // Does nothing if Shutdown was already called, so quit callbacks are not repeated.
    Shutdown();
    // Objects go first: their OnDestroy may still log or use services.
    while (!objects_.empty()) {
        // Removes at least this object from objects_. Testing for empty again each time also
        // catches objects created by an OnDestroy.
        DestroyNow(*objects_.back());
    }
    routines_.StopAll();
    // Newest first: a module may use the ones made before it.
    while (!modules_.empty()) {
        // Ownership moves to a local that ends at the closing brace, after pop_back, so a module
        // is torn down when the list no longer holds its entry.
        const auto last = std::move(modules_.back().instance);
        modules_.pop_back();
    }
    detail::SetLogSink(nullptr);
    // Lines queued by other threads would be lost with the engine, so they are delivered while the
    // log file is still open.
    FlushThreadLog();
    g_current.store(nullptr);
}

Engine& Engine::Current() {
    Engine* engine = g_current.load();
    if (engine == nullptr) {
        throw std::logic_error("no engine is running");
    }
    return *engine;
}

Engine* Engine::TryCurrent() {
    return g_current.load();
}

// ---------------------------------------------------------------------------------- frame

void Engine::Step(double unscaledDelta) {
    // Counted before anything runs: an invoke scheduled in this frame is stamped with the new
    // number, and RunInvokes holds it back until the number has grown.
    ++time_.frameCount;
    // On the time grid, so that the sum below is exact.
    time_.unscaledDeltaTime = FromGrid(ToGrid(std::clamp(unscaledDelta, 0.0, time_.maximumDeltaTime)));
    // With timeScale 0.5 an unscaled delta of 0.02 moves time by 0.01. With timeScale 0 time
    // stands still, and delayed invokes and destroys wait with it.
    time_.deltaTime = time_.unscaledDeltaTime * time_.timeScale;
    time_.unscaledTime += time_.unscaledDeltaTime;
    time_.time += time_.deltaTime;

    FlushThreadLog();
    RunPosted();
    RunSystems(FramePhase::EarlyUpdate);
    input_.BeginFrame();
    RunSystems(FramePhase::Input);
    // Comes before Update, so a behaviour gets its Start before its first Update.
    RunStarts();
    RunPhase<&Behaviour::Update>(Behaviour::kUpdate);
    routines_.Tick();
    RunInvokes();
    RunSystems(FramePhase::Tweens);
    RunPhase<&Behaviour::LateUpdate>(Behaviour::kLateUpdate);
    // Destroy only queues, so a behaviour whose object is destroyed in Update still gets
    // LateUpdate in the same frame.
    ProcessDestroys();
    ProcessSceneChange();
    // Must stay outside the RunPhase calls: closing the holes shifts members, and a pass in
    // progress would skip some of them.
    CompactPhases();
    RunSystems(FramePhase::Render);
}

void Engine::Post(std::function<void()> work) {
    const std::lock_guard lock(postMutex_);
    posted_.push_back(std::move(work));
}

void Engine::RunPosted() {
    std::vector<std::function<void()>> work;
    {
        const std::lock_guard lock(postMutex_);
        // The lock covers just the swap, so work may itself call Post without deadlock. What it
        // posts runs in the next frame.
        work.swap(posted_);
    }
    for (auto& w : work) {
        Guarded(w);
    }
}

void Engine::RunSystems(FramePhase phase) {
    // Index loop: a system may add systems.
    for (std::size_t i = 0; i < systems_.size(); ++i) {
        if (systems_[i].phase == phase) {
            // Run from a copy: the system may add systems, which can move the vector's storage, or
            // remove itself, which would destroy the function while it executes.
            auto run = systems_[i].run;
            Guarded(run);
        }
    }
}

Engine::SystemId Engine::AddSystem(FramePhase phase, std::function<void()> system) {
    // Ids count upward and are not handed out again after a removal, so an old id does not come to
    // name a newer system.
    systems_.push_back(System{++lastSystemId_, phase, std::move(system)});
    return lastSystemId_;
}

void Engine::RemoveSystem(SystemId id) {
    std::erase_if(systems_, [id](const System& s) { return s.id == id; });
}

void Engine::RunStarts() {
    // Components enabled by a Start are started in the same pass.
    while (!pendingStarts_.empty()) {
        // Start may enable other behaviours, which appends to pendingStarts_, so the batch is
        // moved out before it is walked. The outer loop then picks up the additions.
        auto batch = std::move(pendingStarts_);
        pendingStarts_.clear();
        for (auto& handle : batch) {
            Behaviour* b = handle.Get();
            if (b == nullptr) {
                continue;
            }
            // Cleared even if the behaviour is now disabled and Start is skipped, so that enabling
            // it later can queue it again.
            b->pendingStart_ = false;
            if (b->enabledState_ && !b->started_) {
                // Set before the call, so a Start that disables and re-enables its own behaviour
                // does not queue a second Start.
                b->started_ = true;
                Guarded([b] { b->Start(); });
            }
        }
    }
    // Every member is started now; the phases need not ask these.
    for (PhaseList& list : phases_) {
        list.started = list.members.size();
    }
}

template <void (Behaviour::*Callback)()>
void Engine::RunPhase(Behaviour::Phase phase) {
    const auto call = [](Behaviour& b) {
        try {
            (b.*Callback)();
        } catch (...) {
            Debug::LogException(std::current_exception());
        }
    };
    // Index loops over the members at the start: behaviours enabled during the pass wait for the
    // next frame, and those that leave read null. Only members that joined after the start pass
    // can still wait for their Start, so only they are asked.
    const PhaseList& list = phases_[phase];
    const std::size_t count = list.members.size();
    // Suppose the start pass saw 5 members and Update enabled a new behaviour. LateUpdate then
    // finds count 6 and started 5: the first five are called directly, and the sixth is passed
    // over because its started_ is still false.
    const std::size_t started = std::min(list.started, count);
    for (std::size_t i = 0; i < started; ++i) {
        // The slot is read anew at each index, because an earlier callback may have emptied it or
        // made the vector grow.
        if (Behaviour* b = list.members[i]) {
            call(*b);
        }
    }
    for (std::size_t i = started; i < count; ++i) {
        if (Behaviour* b = list.members[i]; b != nullptr && b->started_) {
            call(*b);
        }
    }
}

// Bit p of the behaviour's mask selects list p: a mask of 0b10 joins list 1 alone. The stored slot
// is the list's old size, which lets LeavePhases find the entry without a search. The behaviour
// must not be in the lists already; Activate ensures this by testing enabledState_.
void Engine::JoinPhases(Behaviour& behaviour) {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        if ((behaviour.phases_ & (1u << p)) != 0) {
            behaviour.phaseSlots_[p] = static_cast<int>(phases_[p].members.size());
            phases_[p].members.push_back(&behaviour);
        }
    }
}

void Engine::LeavePhases(Behaviour& behaviour) {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        int& slot = behaviour.phaseSlots_[p];
        // A slot of -1 means the behaviour is not in that list, so a repeated call changes
        // nothing.
        if (slot >= 0) {
            // Emptied rather than erased, so the other members' slots stay right and a RunPhase in
            // progress keeps its place.
            phases_[p].members[static_cast<std::size_t>(slot)] = nullptr;
            slot = -1;
            ++phases_[p].holes;
        }
    }
}

void Engine::CompactPhases() {
    for (std::size_t p = 0; p < phases_.size(); ++p) {
        PhaseList& list = phases_[p];
        if (list.holes == 0) {
            continue;
        }
        std::erase(list.members, nullptr);
        for (std::size_t i = 0; i < list.members.size(); ++i) {
            // Members [A, null, C] become [A, C], so C's slot goes from 2 to 1. With a stale slot,
            // LeavePhases would later empty the wrong entry.
            list.members[i]->phaseSlots_[p] = static_cast<int>(i);
        }
        list.holes = 0;
    }
}

// ---------------------------------------------------------------------------------- objects

GameObject& Engine::AddObject(std::unique_ptr<GameObject> object, Transform* parent) {
    GameObject& ref = *object;
    // Must equal the object's index in objects_, since DestroyNow removes the object through it.
    ref.slot_ = objects_.size();
    ref.sceneHandle_ = activeScene_.handle;
    objects_.push_back(std::move(object));
    if (parent != nullptr) {
        ref.transform_->parent_ = parent;
        parent->children_.push_back(ref.transform_);
        // The parent's scene replaces the active one, so a child made under a DontDestroyOnLoad
        // object survives scene changes with it.
        ref.sceneHandle_ = parent->gameObject().sceneHandle_;
        ref.activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
        ref.transform_->OnParentChanged();  // layout-aware transforms place themselves in the parent
    }
    return ref;
}

void Engine::Attach(GameObject& object, Component& component) {
    auto* behaviour = dynamic_cast<Behaviour*>(&component);
    if (behaviour == nullptr) {
        return;
    }
    if (constructionDepth_ > 0) {
        // During construction Awake is put off until EndConstruction, so it can see the siblings
        // and children that are still being built.
        pendingAwake_.emplace_back(behaviour);
        return;
    }
    // On an inactive object nothing happens yet; RefreshActive activates the behaviour once the
    // object becomes active.
    if (object.activeInHierarchy_) {
        Activate(*behaviour);
    }
}

void Engine::EndConstruction() {
    // Scopes nest: going from depth 2 to 1 returns here, and only the outermost end wakes the
    // behaviours.
    if (--constructionDepth_ > 0) {
        return;
    }
    // Taken out first, because an Awake may open a construction scope of its own, whose end
    // processes pendingAwake_ again.
    auto pending = std::move(pendingAwake_);
    pendingAwake_.clear();
    for (auto& handle : pending) {
        if (Behaviour* b = handle.Get(); b != nullptr && b->gameObject().activeInHierarchy_) {
            Activate(*b);
        }
    }
}

void Engine::Activate(Behaviour& b) {
    if (!b.awoken_) {
        // Set before the call, so an Awake that toggles its own object does not run a second time.
        b.awoken_ = true;
        Guarded([&b] { b.Awake(); });
        // Awake may have disabled, deactivated or destroyed it.
    }
    if (!b.enabled_ || b.enabledState_ || b.destroyQueued_ || !b.gameObject().activeInHierarchy_) {
        return;
    }
    // State and lists are updated before OnEnable runs. If OnEnable disables the behaviour,
    // Deactivate then finds it enabled, takes it out of the lists and sends the matching
    // OnDisable.
    b.enabledState_ = true;
    JoinPhases(b);
    // A behaviour disabled and re-enabled before its Start keeps its one entry in the queue.
    if (!b.started_ && !b.pendingStart_) {
        b.pendingStart_ = true;
        pendingStarts_.emplace_back(&b);
    }
    Guarded([&b] { b.OnEnable(); });
}

void Engine::Deactivate(Behaviour& b, bool objectDeactivated) {
    // Deactivating the object stops a behaviour's routines even if the behaviour was already
    // disabled; disabling just the behaviour leaves them running.
    if (objectDeactivated) {
        if (auto* mono = dynamic_cast<GameBehaviour*>(&b)) {
            routines_.StopOwner(mono);
        }
    }
    if (!b.enabledState_) {
        return;
    }
    // Cleared before OnDisable, so a nested Deactivate returns early and the callback is not
    // repeated.
    b.enabledState_ = false;
    LeavePhases(b);
    Guarded([&b] { b.OnDisable(); });
}

void Engine::OnBehaviourEnabledChanged(Behaviour& b) {
    if (constructionDepth_ > 0 || !b.awoken_) {
        return;  // activation at the end of construction looks at the flag
    }
    if (b.enabled_) {
        if (b.gameObject().activeInHierarchy_) {
            Activate(b);
        }
    } else {
        Deactivate(b, false);
    }
}

void Engine::OnHierarchyActiveChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    RefreshActive(object, parent == nullptr || parent->gameObject().activeInHierarchy_);
}

void Engine::RefreshActive(GameObject& object, bool parentActive) {
    const bool now = parentActive && object.activeSelf_;
    // An unchanged result also ends the descent: when a parent is activated, a child whose
    // activeSelf_ is false stays inactive, and so does everything below it.
    if (now == object.activeInHierarchy_) {
        return;
    }
    object.activeInHierarchy_ = now;
    // Index loops: callbacks may add components or children.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            if (now) {
                // During construction, behaviours that have not had Awake are left to
                // EndConstruction.
                if (constructionDepth_ == 0 || b->awoken_) {
                    Activate(*b);
                }
            } else {
                Deactivate(*b, true);
            }
        }
        if (object.activeInHierarchy_ != now) {
            return;  // a callback flipped it again and has handled the rest
        }
    }
    const auto children = object.transform_->children_;
    for (Transform* child : children) {
        RefreshActive(child->gameObject(), now);
    }
}

void Engine::OnParentChanged(GameObject& object) {
    const Transform* parent = object.transform_->parent_;
    if (parent != nullptr) {
        // The whole subtree follows the parent's scene, and does so before activation callbacks
        // run. An object that becomes a root keeps the scene it had.
        SetSceneRecursive(object, parent->gameObject().sceneHandle_);
    }
    OnHierarchyActiveChanged(object);
}

void Engine::SetSceneRecursive(GameObject& object, int sceneHandle) {
    object.sceneHandle_ = sceneHandle;
    for (Transform* child : object.transform_->children_) {
        SetSceneRecursive(child->gameObject(), sceneHandle);
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // The whole tree is marked from its root, because ActivateScene looks at roots only: a marked
    // child under an unmarked root would be destroyed with it.
    GameObject& root = object.transform_->root().gameObject();
    SetSceneRecursive(root, kDontDestroyOnLoadScene);
}

GameObject* Engine::Find(std::string_view name) const {
    for (const auto& o : objects_) {
        // With duplicate names the first in objects_ wins. Removal moves the last object into the
        // gap, so that order is not creation order.
        if (o->activeInHierarchy_ && !o->destroyQueued_ && o->name() == name) {
            return o.get();
        }
    }
    return nullptr;
}

void Engine::Destroy(GameObject& object, double delay) {
    if (delay > 0) {
        // Timed by the scaled clock. The object is not marked as queued, so Find still returns it
        // until the delay is over. The life token tells RunInvokes whether the raw pointer may
        // still be used.
        timedDestroys_.push_back(TimedDestroy{object.LifeToken(), &object, true, time_.time + delay});
        return;
    }
    if (!object.destroyQueued_) {
        object.destroyQueued_ = true;
        destroyObjects_.emplace_back(&object);
    }
}

void Engine::Destroy(Component& component, double delay) {
    // The engine uses transform_ without testing it for null, so an object has to keep its
    // transform for life.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        Debug::LogError(
            "Destroying the transform component is not permitted; destroy the game object instead.");
        return;
    }
    if (delay > 0) {
        timedDestroys_.push_back(TimedDestroy{component.LifeToken(), &component, false, time_.time + delay});
        return;
    }
    if (!component.destroyQueued_) {
        component.destroyQueued_ = true;
        destroyComponents_.emplace_back(&component);
    }
}

void Engine::DestroyImmediate(GameObject& object) {
    // Does not wait for the end of the frame: the reference is dead when this returns.
    DestroyNow(object);
}

void Engine::ProcessDestroys() {
    // OnDestroy may destroy more: repeat until nothing is queued.
    while (!destroyComponents_.empty() || !destroyObjects_.empty()) {
        auto components = std::move(destroyComponents_);
        destroyComponents_.clear();
        for (auto& handle : components) {
            if (Component* c = handle.Get()) {
                DestroyComponentNow(*c);
            }
        }
        auto objects = std::move(destroyObjects_);
        destroyObjects_.clear();
        for (auto& handle : objects) {
            // Null if an earlier entry already took the object, as when a parent and its child
            // were both queued.
            if (GameObject* o = handle.Get()) {
                DestroyNow(*o);
            }
        }
    }
}

void Engine::DestroyComponentNow(Component& component) {
    GameObject& owner = component.gameObject();
    if (auto* b = dynamic_cast<Behaviour*>(&component)) {
        Deactivate(*b, true);
        if (auto* mono = dynamic_cast<GameBehaviour*>(b)) {
            // Deactivate stops routines before it calls OnDisable, so this second stop catches
            // those that OnDisable started.
            routines_.StopOwner(mono);
            CancelInvokes(*mono, {});
        }
        // A behaviour that never had Awake gets no OnDestroy either.
        if (b->awoken_) {
            Guarded([b] { b->OnDestroy(); });
        }
        LeavePhases(*b);
    }
    auto& list = owner.components_;
    // Searched for only now, since the callbacks above may have changed the component list.
    const auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& c) { return c.get() == &component; });
    if (it != list.end()) {
        // Held in a local so that the component is destroyed after the erase, when the list is
        // consistent again.
        auto doomed = std::move(*it);
        list.erase(it);
    }
}

void Engine::DestroyNow(GameObject& object) {
    object.destroyQueued_ = true;
    // Children first, so that nothing keeps a pointer into a freed parent.
    while (!object.transform_->children_.empty()) {
        DestroyNow(object.transform_->children_.back()->gameObject());
    }
    // A pass of its own, so the object's behaviours are all deactivated before the first OnDestroy
    // runs.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            Deactivate(*b, true);
        }
    }
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(object.components_[i].get())) {
            if (auto* mono = dynamic_cast<GameBehaviour*>(b)) {
                routines_.StopOwner(mono);
                CancelInvokes(*mono, {});
            }
            if (b->awoken_) {
                Guarded([b] { b->OnDestroy(); });
            }
            // OnDestroy may have enabled the behaviour again, which puts it back in the phase
            // lists; a pointer left there would dangle.
            LeavePhases(*b);
        }
    }
    // OnDestroy may have added children; they go too.
    while (!object.transform_->children_.empty()) {
        DestroyNow(object.transform_->children_.back()->gameObject());
    }
    object.transform_->Detach();
    // Read this late because destroying children and running callbacks can move objects within
    // objects_.
    const std::size_t slot = object.slot_;
    std::unique_ptr<GameObject> doomed = std::move(objects_[slot]);
    if (slot + 1 != objects_.size()) {
        // Removing slot 1 of [A, B, C, D] moves D there, sets its slot_ to 1 and leaves [A, D, C].
        // No shifting is needed, but the order changes.
        objects_[slot] = std::move(objects_.back());
        objects_[slot]->slot_ = slot;
    }
    objects_.pop_back();
}

// ---------------------------------------------------------------------------------- invokes

void Engine::ScheduleInvoke(GameBehaviour& owner, std::string method, double delay) {
    // A negative delay counts as 0. The frame number keeps the call out of the current frame, and
    // the order number settles ties between equal due times.
    invokes_.push_back(Invoke{&owner, owner.LifeToken(), std::move(method), time_.time + std::max(0.0, delay),
                              time_.frameCount, ++invokeOrder_});
}

void Engine::CancelInvokes(const GameBehaviour& owner, std::string_view method) {
    std::erase_if(invokes_, [&](const Invoke& i) {
        // An empty method name matches every invoke of the owner, which is how the destroy
        // functions clear them.
        return i.owner == &owner && (method.empty() || i.method == method);
    });
}

bool Engine::HasInvoke(const GameBehaviour& owner, std::string_view method) const {
    return std::any_of(invokes_.begin(), invokes_.end(), [&](const Invoke& i) {
        return i.owner == &owner && i.life->alive && (method.empty() || i.method == method);
    });
}

void Engine::RunInvokes() {
    // Summed deltas can land just short of a due time: at 0.9999999995 an invoke due at 1.0 runs
    // now instead of a frame later.
    constexpr double kEpsilon = 1e-9;
    const auto due = [this](double at, std::int64_t frame) {
        // A zero-delay invoke scheduled during frame 10 runs in frame 11 at the earliest, so a
        // method that reschedules itself cannot loop within one frame.
        return frame < time_.frameCount && time_.time + kEpsilon >= at;
    };
    if (!timedDestroys_.empty()) {
        std::vector<TimedDestroy> ready;
        std::erase_if(timedDestroys_, [&](TimedDestroy& d) {
            if (!d.life->alive) {
                return true;
            }
            if (time_.time + kEpsilon >= d.due) {
                ready.push_back(d);
                return true;
            }
            return false;
        });
        for (const auto& d : ready) {
            if (!d.life->alive) {
                continue;
            }
            if (d.isObject) {
                // isObject records which type the pointer was stored as, so the cast must follow
                // it. This Destroy has no delay and queues the target for ProcessDestroys later in
                // the same Step.
                Destroy(*static_cast<GameObject*>(d.target));
            } else {
                Destroy(*static_cast<Component*>(d.target));
            }
        }
    }
    if (invokes_.empty()) {
        return;
    }
    std::vector<Invoke> ready;
    std::erase_if(invokes_, [&](Invoke& i) {
        if (!i.life->alive) {
            return true;
        }
        if (due(i.due, i.frame)) {
            // Due calls leave the list before any of them runs, so a method may schedule or cancel
            // invokes without disturbing this walk.
            ready.push_back(std::move(i));
            return true;
        }
        return false;
    });
    std::sort(ready.begin(), ready.end(), [](const Invoke& a, const Invoke& b) {
        // If one frame reaches A due at 1.2 and B and C both due at 1.0, the calls go B, C, A,
        // with B and C in the order they were scheduled.
        return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    for (const auto& i : ready) {
        // Asked again here because an earlier method in this batch may have destroyed the owner.
        if (i.life->alive) {
            // The owner is alive, so the const can go: the method belongs to it.
            auto* owner = const_cast<GameBehaviour*>(i.owner);
            Guarded([&] { owner->CallMethod(i.method); });
        }
    }
}

// ---------------------------------------------------------------------------------- scenes

void Engine::SetBuildTable(std::vector<SceneDefinition> scenes) {
    buildTable_ = std::move(scenes);
}

void Engine::LoadScene(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError(fmt::format(
            "Scene with build index {} couldn't be loaded because it is not in the build table", buildIndex));
        return;
    }
    // Only recorded: the switch happens near the end of Step, so the caller's objects outlive this
    // call. A later request replaces an earlier one of either kind.
    pendingScene_ = buildIndex;
    pendingAsync_.reset();
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= sceneCount()) {
        Debug::LogError(fmt::format(
            "Scene with build index {} couldn't be loaded because it is not in the build table", buildIndex));
        // Callers must expect null for an index outside the build table.
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->buildIndex_ = buildIndex;
    op->requestFrame_ = time_.frameCount;
    pendingAsync_ = op;
    pendingScene_ = -1;
    return op;
}

void Engine::ProcessSceneChange() {
    if (pendingScene_ >= 0) {
        // Cleared before activation, so a LoadScene made by the new scene's build function or
        // callbacks is kept for the next frame.
        const int index = std::exchange(pendingScene_, -1);
        ActivateScene(index);
        return;
    }
    if (!pendingAsync_) {
        return;
    }
    auto& op = *pendingAsync_;
    // A request made during frame 10 reaches 0.9 at the end of that frame and can activate at the
    // end of frame 11, or later while allowSceneActivation is false.
    if (op.progress_ < 0.9f) {
        op.progress_ = 0.9f;  // loaded in the background by the end of the frame it was asked in
        return;
    }
    if (!op.allowSceneActivation) {
        return;
    }
    // The local pointer keeps the operation alive while callbacks run, even if one of them starts
    // another load and fills pendingAsync_ again.
    auto keep = std::exchange(pendingAsync_, nullptr);
    ActivateScene(keep->buildIndex_);
    keep->progress_ = 1.0f;
    keep->done_ = true;
    keep->completed.Invoke(*keep);
}

void Engine::ActivateScene(int buildIndex) {
    // Everything of the old scene goes; DontDestroyOnLoad objects stay.
    std::vector<Handle<GameObject>> doomed;
    // Roots are gathered first because DestroyNow reorders objects_; children go with their roots.
    // The handles cover a root that another root's OnDestroy has already destroyed.
    for (const auto& o : objects_) {
        if (o->sceneHandle_ != kDontDestroyOnLoadScene && o->transform_->parent_ == nullptr) {
            doomed.emplace_back(o.get());
        }
    }
    for (auto& handle : doomed) {
        if (GameObject* o = handle.Get()) {
            DestroyNow(*o);
        }
    }
    // Destroys queued by the old scene's callbacks are finished before the new scene is built.
    ProcessDestroys();
    const auto& definition = buildTable_[static_cast<std::size_t>(buildIndex)];
    // Set before the build, because AddObject stamps new objects with this handle. Reloading the
    // same index still gives a new handle.
    activeScene_ = Scene{++lastSceneHandle_, buildIndex, definition.name};
    {
        ConstructionScope scope(*this);
        if (definition.build) {
            // A build that throws is logged, and the objects it had already added stay in the
            // scene.
            Guarded([&] { definition.build(*this); });
        }
    }
    sceneLoaded.Invoke(activeScene_);
}

// ---------------------------------------------------------------------------------- application

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the callbacks, so an OnApplicationQuit that calls Shutdown returns at once.
    shutDown_ = true;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        if (!o.activeInHierarchy_) {
            continue;
        }
        for (std::size_t c = 0; c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b] { b->OnApplicationQuit(); });
            }
        }
    }
    applicationQuitting.Invoke();
    // Saved last, so that changes made by quit callbacks and listeners are included.
    SaveServices();
}

void Engine::SetApplicationFocus(bool focused) {
    focused_ = focused;
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        // The active flag is tested again for each component, since a callback may deactivate its
        // own object.
        for (std::size_t c = 0; o.activeInHierarchy_ && c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b, focused] { b->OnApplicationFocus(focused); });
            }
        }
    }
}

void Engine::SetApplicationPause(bool paused) {
    for (std::size_t i = 0; i < objects_.size(); ++i) {
        GameObject& o = *objects_[i];
        for (std::size_t c = 0; o.activeInHierarchy_ && c < o.components_.size(); ++c) {
            if (auto* b = dynamic_cast<Behaviour*>(o.components_[c].get()); b && b->enabledState_) {
                Guarded([b, paused] { b->OnApplicationPause(paused); });
            }
        }
    }
    applicationPaused.Invoke(paused);
    // Saving follows the callbacks and listeners, so what they store on pause is included.
    // Resuming does not save.
    if (paused) {
        SaveServices();
    }
}

void Engine::SetScreenSize(int width, int height) {
    if (width == screen_.width && height == screen_.height) {
        return;
    }
    screen_.width = width;
    screen_.height = height;
    resolutionChanged.Invoke(width, height);
}

// ---------------------------------------------------------------------------------- log

void Engine::Write(LogType type, std::string message, std::string stackTrace) {
    // Other threads only queue their lines; console, file and listeners are served by the main
    // thread at the next flush.
    if (!IsMainThread()) {
        const std::lock_guard lock(logMutex_);
        threadLog_.push_back(PendingLog{type, std::move(message), std::move(stackTrace)});
        return;
    }
    Deliver(type, message, stackTrace);
}

void Engine::Deliver(LogType type, const std::string& message, const std::string& stackTrace) {
    if (options_.echoLogToConsole) {
        detail::WriteToConsole(type, message);
    }
    if (logFile_) {
        logFile_->Write(type, message);
    }
    // A listener that logs must not recurse without end.
    if (logDepth_ > 4) {
        // A listener that logs on every message runs at depths 0 to 4, five times in all. The
        // sixth message still reaches the console and the file but not the listeners.
        return;
    }
    ++logDepth_;
    try {
        logMessageReceived.Invoke(message, stackTrace, type);
    } catch (...) {
        // Never log from here: that could loop.
    }
    --logDepth_;
}

void Engine::FlushThreadLog() {
    std::vector<PendingLog> lines;
    {
        const std::lock_guard lock(logMutex_);
        // Swapped out under the lock and delivered after it is released, so slow listeners do not
        // hold up threads that log.
        lines.swap(threadLog_);
    }
    for (const auto& line : lines) {
        Deliver(line.type, line.message, line.stackTrace);
    }
}

}  // namespace engine
