#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/animation_clip.h"
#include "engine/component.h"

namespace engine {

class Animator;

enum class AnimatorControllerParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };
enum class AnimatorUpdateMode { Normal, UnscaledTime };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0;
    int defaultInt = 0;
    bool defaultBool = false;
};

// If: a bool is true or a trigger is set. IfNot: a bool is false. Greater, Less: a float or int
// against the threshold. Equals, NotEqual: an int against the threshold.
struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0;
};

struct AnimatorStateInfo {
    std::string name;
    int layer = 0;
    // Grows past 1 as the state keeps playing: a looping clip is in its n-th loop at n.x, a clip
    // that does not loop holds its last pose from 1 on.
    float normalizedTime = 0;
    float length = 0;  // seconds of one loop
    float speed = 1;
    bool loop = false;
    [[nodiscard]] bool IsName(std::string_view stateName) const { return name == stateName; }
};

// Hooks on a state, like the host engine's state machine behaviours.
class StateMachineBehaviour {
  public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    // After the state advanced in an animator update.
    virtual void OnStateUpdate(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
    virtual void OnStateExit(Animator& /*animator*/, const AnimatorStateInfo& /*state*/, int /*layer*/) {}
};

// A move to another state, taken on the first update in which all conditions hold and, with an
// exit time, the state's normalised time reaches it. Below 1 the exit time comes round in every
// loop (k + exitTime); from 1 on it holds once the time has passed it. Transitions are instant
// (no cross-fade) and a trigger they test is used up when they are taken.
struct AnimatorStateTransition {
    std::string destination;
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;
    float offset = 0;                 // normalised time the destination starts at
    bool canTransitionToSelf = true;  // for transitions from any state

    AnimatorStateTransition& If(std::string parameter);
    AnimatorStateTransition& IfNot(std::string parameter);
    AnimatorStateTransition& Greater(std::string parameter, float threshold);
    AnimatorStateTransition& Less(std::string parameter, float threshold);
    AnimatorStateTransition& Equals(std::string parameter, int value);
    AnimatorStateTransition& NotEqual(std::string parameter, int value);
    AnimatorStateTransition& ExitTime(float normalizedTime);
    AnimatorStateTransition& Offset(float normalizedTime);
    AnimatorStateTransition& CanTransitionToSelf(bool value);
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> motion;  // none: a one-second state that poses nothing
    float speed = 1;
    std::deque<AnimatorStateTransition> transitions;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;

    AnimatorStateTransition& AddTransition(std::string destinationState);
    AnimatorState& AddBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour);
    AnimatorState& OnEnter(std::function<void(Animator&, const AnimatorStateInfo&)> hook);
    AnimatorState& OnExit(std::function<void(Animator&, const AnimatorStateInfo&)> hook);
};

struct AnimatorControllerLayer {
    std::string name;
    std::deque<AnimatorState> states;
    std::deque<AnimatorStateTransition> anyStateTransitions;  // tried before the state's own
    std::string defaultState;                                 // empty: the first state

    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion = nullptr);
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState);
    [[nodiscard]] const AnimatorState* FindState(std::string_view stateName) const;
};

// States, transitions and parameters, defined in code. Layers run side by side on the same
// parameters; a later layer's poses are applied after an earlier one's.
class AnimatorController {
  public:
    AnimatorController();

    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorController& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorController& AddFloat(std::string name, float defaultValue = 0);
    AnimatorController& AddInt(std::string name, int defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);
    AnimatorControllerLayer& AddLayer(std::string name);

    // On the base layer, or the one given.
    AnimatorState& AddState(std::string stateName, std::shared_ptr<const AnimationClip> motion = nullptr,
                            int layer = 0);
    AnimatorStateTransition& AddTransition(std::string_view from, std::string to, int layer = 0);
    AnimatorStateTransition& AddAnyStateTransition(std::string to, int layer = 0);
};

// Plays an animator controller. It advances in its Update, in update order with the other
// behaviours, by the scaled frame time (or the unscaled one) times `speed`. Each layer starts in
// its default state when the controller is set and, unless `keepAnimatorStateOnDisable`, again
// whenever the animator is enabled; parameters keep their values.
//
// In each update a layer advances its state, raises the clip events it passed (in time order,
// every loop), calls OnStateUpdate, then takes at most the first transition that fires; time left
// after an exit time carries into the next state.
class Animator : public Behaviour {
  public:
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();

    void SetController(AnimatorController controller);
    [[nodiscard]] const AnimatorController* controller() const {
        return controller_ ? &*controller_ : nullptr;
    }

    float speed = 1;
    AnimatorUpdateMode updateMode = AnimatorUpdateMode::Normal;
    bool keepAnimatorStateOnDisable = false;

    // Parameters. An unknown name or a parameter of another type logs a warning.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetBool(std::string_view name, bool value);
    void SetFloat(std::string_view name, float value);
    void SetInteger(std::string_view name, int value);
    [[nodiscard]] bool GetBool(std::string_view name) const;  // also reads whether a trigger is set
    [[nodiscard]] float GetFloat(std::string_view name) const;
    [[nodiscard]] int GetInteger(std::string_view name) const;

    // Enters the state now. Layer -1: the first layer that has it. With kKeepTime a state that is
    // already current goes on, another one starts at 0.
    void Play(std::string_view stateName, int layer = -1, float normalizedTime = kKeepTime);
    // Back to every layer's default state and every parameter's default.
    void Rebind();

    [[nodiscard]] AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    [[nodiscard]] bool IsInTransition(int /*layer*/) const { return false; }
    [[nodiscard]] bool HasState(int layer, std::string_view stateName) const;
    [[nodiscard]] int layerCount() const;
    [[nodiscard]] int GetLayerIndex(std::string_view layerName) const;

    // Advances by `deltaTime` seconds (before `speed`), as the per-frame update does.
    void Update(float deltaTime);

    void OnEnable() override;
    void Update() override;

  private:
    struct ParameterValue {
        AnimatorControllerParameterType type;
        float f = 0;
        int i = 0;
        bool b = false;
    };
    struct LayerState {
        int state = -1;
        double normalizedTime = 0;
        bool startInclusive = true;  // events at the entry time are still due
    };

    [[nodiscard]] int ParameterIndex(std::string_view name) const;
    ParameterValue* Find(std::string_view name, AnimatorControllerParameterType type, const char* what);
    const ParameterValue* Find(std::string_view name) const;
    [[nodiscard]] bool ConditionsHold(const AnimatorStateTransition& transition) const;
    void ConsumeTriggers(const AnimatorStateTransition& transition);
    void EnterDefaultStates();
    void EnterState(int layer, int state, double normalizedTime);
    void UpdateLayer(int layer, double deltaTime);
    // False when an event handler changed the layer's state.
    bool FireEvents(int layer, const AnimatorState& state, double from, double to, bool inclusive);
    void DispatchEvent(const AnimationEvent& event);
    void SampleState(int layer);
    [[nodiscard]] AnimatorStateInfo Info(int layer) const;
    [[nodiscard]] const AnimatorState& StateAt(int layer, int state) const;
    [[nodiscard]] int StateIndex(int layer, std::string_view stateName) const;

    std::optional<AnimatorController> controller_;
    std::vector<std::string> parameterNames_;
    std::vector<ParameterValue> parameters_;
    std::vector<LayerState> layers_;
    std::uint64_t changes_ = 0;  // counts state entries, so that updates notice re-entry
};

}  // namespace engine
