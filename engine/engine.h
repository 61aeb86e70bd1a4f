#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <typeindex>
#include <vector>

#include "engine/clock.h"
#include "engine/event.h"
#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/log.h"
#include "engine/log_sink.h"
#include "engine/render/render_world.h"
#include "engine/routine_scheduler.h"
#include "engine/scene.h"
#include "engine/time.h"

namespace engine {

class KeyValueStore;
class LogFile;
class TextResources;
class HttpClient;
namespace tween {
class TweenManager;
}

// Where a frame's work happens, in this order:
//   1. log lines from other threads are delivered, then posted work runs;
//   2. EarlyUpdate systems (HTTP polling);
//   3. Input systems;   4. Start of components enabled since the last Start pass;
//   5. Update;   6. routines;   7. invokes and delayed destroys that are due;
//   8. Tween systems;   9. LateUpdate;   10. destroys, then a pending scene change;
//   11. Render systems.
enum class FramePhase { EarlyUpdate, Input, Tweens, Render };

struct EngineOptions {
    std::filesystem::path dataDir;       // persisted files; empty: nothing is persisted to disk
    std::filesystem::path resourcesDir;  // shipped text resources
    std::string version = BLOMP_VERSION;
    std::string platform = "Linux";
    bool echoLogToConsole = true;
    // Where the log is kept as a file as well, size-bounded (LogFile); empty: nowhere.
    std::filesystem::path logFile;
    // Named values given at launch (the command line), for services that let them replace a
    // setting of their own.
    std::map<std::string, std::string, std::less<>> launchSettings;
};

// The host runtime: owns every scene object, runs frames, and serves the static facades
// (Time, SceneManager, Application, PlayerPrefs, Resources) while it exists. One at a time.
class Engine final : private detail::LogSink {
  public:
    explicit Engine(EngineOptions options = {}, std::shared_ptr<Clock> clock = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame whose real duration was `unscaledDelta` seconds.
    void Step(double unscaledDelta);

    // Objects.
    template <class TTransform = Transform>
    GameObject& CreateGameObject(std::string name, Transform* parent = nullptr) {
        return AddObject(std::make_unique<GameObject>(*this, std::move(name), std::make_unique<TTransform>()),
                         parent);
    }
    void Destroy(GameObject& object, double delay = 0);
    void Destroy(Component& component, double delay = 0);
    // Destroys now; not for use while the object's own callbacks run.
    void DestroyImmediate(GameObject& object);
    void DontDestroyOnLoad(GameObject& object);
    [[nodiscard]] std::size_t ObjectCount() const { return objects_.size(); }
    [[nodiscard]] GameObject* Find(std::string_view name) const;
    template <class T>
    T* FindObjectOfType() const {
        for (const auto& o : objects_) {
            if (o->activeInHierarchy()) {
                if (auto* t = o->GetComponent<T>()) {
                    return t;
                }
            }
        }
        return nullptr;
    }
    // Every active object's first component of type T, in creation order.
    template <class T>
    std::vector<T*> FindObjectsOfType() const {
        std::vector<T*> found;
        for (const auto& o : objects_) {
            if (o->activeInHierarchy()) {
                if (auto* t = o->GetComponent<T>()) {
                    found.push_back(t);
                }
            }
        }
        return found;
    }

    // Defers Awake/OnEnable of components added inside it until the outermost scope ends,
    // so code that builds an object tree can set its references first.
    class ConstructionScope {
      public:
        explicit ConstructionScope(Engine& engine) : engine_(engine) { ++engine_.constructionDepth_; }
        ~ConstructionScope() { engine_.EndConstruction(); }
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

      private:
        Engine& engine_;
    };

    // Scenes.
    void SetBuildTable(std::vector<SceneDefinition> scenes);
    void LoadScene(int buildIndex);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    [[nodiscard]] Scene activeScene() const { return activeScene_; }
    [[nodiscard]] int sceneCount() const { return static_cast<int>(buildTable_.size()); }
    Event<const Scene&> sceneLoaded;

    // Time.
    [[nodiscard]] const TimeState& time() const { return time_; }
    [[nodiscard]] double realtimeSinceStartup() const { return clock_->Now() - clockStart_; }
    void SetTimeScale(float scale) { time_.timeScale = scale < 0 ? 0 : scale; }
    void SetMaximumDeltaTime(double seconds) { time_.maximumDeltaTime = seconds; }
    int targetFrameRate = -1;

    // Routines and invokes.
    detail::RoutineScheduler& routines() { return routines_; }
    void ScheduleInvoke(GameBehaviour& owner, std::string method, double delay);
    void CancelInvokes(const GameBehaviour& owner, std::string_view method);  // empty: all
    [[nodiscard]] bool HasInvoke(const GameBehaviour& owner, std::string_view method) const;

    // Systems of the presentation layer run at their phase of each frame.
    using SystemId = std::uint64_t;
    SystemId AddSystem(FramePhase phase, std::function<void()> system);
    void RemoveSystem(SystemId id);

    // Runs `work` on the main thread at the start of the next frame; callable from any thread.
    void Post(std::function<void()> work);

    // Log.
    LogEvent logMessageReceived;
    [[nodiscard]] bool IsMainThread() const { return std::this_thread::get_id() == mainThread_; }

    // Application.
    [[nodiscard]] const EngineOptions& options() const { return options_; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }
    // Delivers OnApplicationQuit and saves; the app calls it once before it ends.
    void Shutdown();
    void SetApplicationFocus(bool focused);
    void SetApplicationPause(bool paused);
    [[nodiscard]] bool isFocused() const { return focused_; }
    Event<bool> applicationPaused;
    Event<> applicationQuitting;

    // Input and screen.
    InputState& input() { return input_; }
    struct ScreenInfo {
        int width = 540;
        int height = 960;
        int refreshRate = 60;
    };
    [[nodiscard]] const ScreenInfo& screen() const { return screen_; }
    // Raises resolutionChanged when the size differs.
    void SetScreenSize(int width, int height);
    void SetRefreshRate(int hz) { screen_.refreshRate = hz; }
    Event<int, int> resolutionChanged;

    // What is drawn each frame.
    RenderWorld& renderWorld() { return renderWorld_; }

    // Per-engine state of an optional host part (the 2D physics world, audio): made from the
    // engine on first use (`T(Engine&)`) and destroyed after every scene object.
    template <class T>
    T& Module() {
        if (T* found = FindModule<T>()) {
            return *found;
        }
        auto made = std::make_shared<T>(*this);
        T& ref = *made;
        modules_.push_back(ModuleSlot{std::type_index(typeid(T)), std::move(made)});
        return ref;
    }
    template <class T>
    [[nodiscard]] T* FindModule() const {
        for (const auto& slot : modules_) {
            if (slot.type == std::type_index(typeid(T))) {
                return static_cast<T*>(slot.instance.get());
            }
        }
        return nullptr;
    }

    // Services.
    KeyValueStore& prefs();
    const TextResources& resources();
    HttpClient& http();
    // Runs at FramePhase::Tweens once made (engine/tween/tween_manager.h).
    tween::TweenManager& tweens();

  private:
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;

    struct Invoke {
        const GameBehaviour* owner;
        std::shared_ptr<detail::Life> life;
        std::string method;
        double due;
        std::int64_t frame;
        std::uint64_t order;
    };
    struct TimedDestroy {
        std::shared_ptr<detail::Life> life;
        Object* target;
        bool isObject;
        double due;
    };
    struct System {
        SystemId id;
        FramePhase phase;
        std::function<void()> run;
    };
    struct PendingLog {
        LogType type;
        std::string message;
        std::string stackTrace;
    };
    struct ModuleSlot {
        std::type_index type;
        std::shared_ptr<void> instance;
    };

    GameObject& AddObject(std::unique_ptr<GameObject> object, Transform* parent);
    void Attach(GameObject& object, Component& component);
    void EndConstruction();

    // Activation of behaviours.
    void Activate(Behaviour& behaviour);
    void Deactivate(Behaviour& behaviour, bool objectDeactivated);
    void OnHierarchyActiveChanged(GameObject& root);
    void RefreshActive(GameObject& object, bool parentActive);
    void OnBehaviourEnabledChanged(Behaviour& behaviour);
    void OnParentChanged(GameObject& object);
    void SetSceneRecursive(GameObject& object, int sceneHandle);

    // Frame parts.
    void RunSystems(FramePhase phase);
    void RunPosted();
    void RunStarts();
    template <void (Behaviour::*Callback)()>
    void RunPhase(Behaviour::Phase phase);
    void RunInvokes();
    void ProcessDestroys();
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void JoinPhases(Behaviour& behaviour);
    void LeavePhases(Behaviour& behaviour);
    void CompactPhases();
    void ProcessSceneChange();
    void ActivateScene(int buildIndex);
    void FlushThreadLog();
    void SaveServices();
    void Deliver(LogType type, const std::string& message, const std::string& stackTrace);
    void Write(LogType type, std::string message, std::string stackTrace) override;
    template <class F>
    void Guarded(F&& f);

    EngineOptions options_;
    std::shared_ptr<Clock> clock_;
    double clockStart_ = 0;
    TimeState time_;
    std::thread::id mainThread_;

    std::vector<std::unique_ptr<GameObject>> objects_;
    // Enabled behaviours whose type has a phase's callback, in the order they were enabled. One
    // that leaves leaves a hole, closed at the end of the frame, so a pass under way keeps its places.
    struct PhaseList {
        std::vector<Behaviour*> members;
        std::size_t holes = 0;
        std::size_t started = 0;  // members before this place had their Start by this frame's start pass
    };
    std::array<PhaseList, Behaviour::kPhaseCount> phases_;
    std::vector<Handle<Behaviour>> pendingStarts_;
    int constructionDepth_ = 0;
    std::vector<Handle<Behaviour>> pendingAwake_;
    std::vector<Handle<GameObject>> destroyObjects_;
    std::vector<Handle<Component>> destroyComponents_;
    std::vector<TimedDestroy> timedDestroys_;
    std::vector<Invoke> invokes_;
    std::uint64_t invokeOrder_ = 0;

    detail::RoutineScheduler routines_{*this};
    std::vector<System> systems_;
    SystemId lastSystemId_ = 0;

    std::vector<SceneDefinition> buildTable_;
    Scene activeScene_;
    int lastSceneHandle_ = 0;
    int pendingScene_ = -1;
    std::shared_ptr<AsyncOperation> pendingAsync_;

    std::mutex postMutex_;
    std::vector<std::function<void()>> posted_;
    std::mutex logMutex_;
    std::vector<PendingLog> threadLog_;
    int logDepth_ = 0;
    std::unique_ptr<LogFile> logFile_;

    InputState input_;
    ScreenInfo screen_;
    RenderWorld renderWorld_;

    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool focused_ = true;

    // Shared so that this header needs only their declarations.
    std::shared_ptr<KeyValueStore> prefs_;
    std::shared_ptr<TextResources> resources_;
    std::shared_ptr<HttpClient> http_;
    std::vector<ModuleSlot> modules_;
    // Last, so that tweens go before the rest of the engine's members.
    std::shared_ptr<tween::TweenManager> tweens_;
};

inline constexpr int kDontDestroyOnLoadScene = -1;

template <class TTransform>
GameObject& GameObject::CreateWith(std::string name, Transform* parent) {
    return Engine::Current().CreateGameObject<TTransform>(std::move(name), parent);
}

// Static helpers in the host engine's style.
inline void Destroy(GameObject& object, double delay = 0) {
    Engine::Current().Destroy(object, delay);
}
inline void Destroy(Component& component, double delay = 0) {
    Engine::Current().Destroy(component, delay);
}
inline void DontDestroyOnLoad(GameObject& object) {
    Engine::Current().DontDestroyOnLoad(object);
}

class Application {
  public:
    static const std::string& version();
    static std::string persistentDataPath();
    static const std::string& platform();
    // A value given at launch under `name`; nullopt when none was.
    static std::optional<std::string> launchSetting(std::string_view name);
    static void Quit();
    static int targetFrameRate();
    static void SetTargetFrameRate(int fps);
};

}  // namespace engine
