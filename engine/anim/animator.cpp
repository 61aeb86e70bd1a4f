/*
 * Runs a layered state machine over animation clips. The first part builds the controller
 * definition, which refers to states and parameters by name; SetController turns its parameter
 * defaults into live values and enters the default states. An update takes the layers in order: it
 * picks a transition, fires the events passed, samples the clip, calls the update hooks and enters
 * the destination. Hooks and event handlers may call back into the animator, so changes_, raised
 * at each state entry and each reset, tells the interrupted code that it has to stop.
 */
#include "engine/anim/animator.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

#include "engine/engine.h"
#include "engine/log.h"

namespace engine {

namespace {

using ParamType = AnimatorControllerParameterType;

// A behaviour made of two plain hooks.
class HookBehaviour final : public StateMachineBehaviour {
  public:
    using Hook = std::function<void(Animator&, const AnimatorStateInfo&)>;
    HookBehaviour(Hook enter, Hook exit) : enter_(std::move(enter)), exit_(std::move(exit)) {}
    void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) override {
        // Either hook may be empty, since OnEnter and OnExit each fill just one of the two.
        if (enter_) {
            enter_(animator, state);
        }
    }
    void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int /*layer*/) override {
        if (exit_) {
            exit_(animator, state);
        }
    }

  private:
    Hook enter_;
    Hook exit_;
};

const char* TypeName(ParamType type) {
    switch (type) {
        case ParamType::Float:
            return "Float";
        case ParamType::Int:
            return "Int";
        case ParamType::Bool:
            return "Bool";
        case ParamType::Trigger:
            return "Trigger";
    }
    return "?";
}

// Where in (from, to] (or [from, to]) the exit time is reached, if it is.
std::optional<double> ExitCrossing(double exitTime, double from, double to, bool inclusive) {
    // An exit time of 1 or more is a threshold that stays passed. With exit time 1, a step from
    // 3.25 to 3.5 gives 3.25, so a condition that turns true late need not wait for another loop.
    if (exitTime >= 1) {
        if (to < exitTime) {
            return std::nullopt;
        }
        return std::max(from, exitTime);
    }
    const double e = std::max(0.0, exitTime);
    // An exit time below 1 comes round once per unit of normalised time. With 0.75 and a step from
    // 1.5 to 2, k is floor(0.75) + 1 = 1 and the crossing is 1.75. Starting exactly on 1.75, the
    // inclusive form gives 1.75 and the other one 2.75.
    double k = inclusive ? std::ceil(from - e) : std::floor(from - e) + 1;
    // A state entered at a negative time would give a negative k; its first crossing is e itself.
    k = std::max(k, 0.0);
    const double at = k + e;
    if (at > to || (!inclusive && at <= from)) {
        return std::nullopt;
    }
    return at;
}

float StateLength(const AnimatorState& state) {
    // A state without a clip counts as one second long, so its time still advances and its exit
    // times still work.
    return state.motion ? state.motion->length() : 1.0f;
}

}  // namespace

// ---------------------------------------------------------------------------------- definition

AnimatorStateTransition& AnimatorStateTransition::If(std::string parameter) {
    // Each call adds one more condition, and ConditionsHold requires all of them.
    conditions.push_back({AnimatorConditionMode::If, std::move(parameter), 0});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::IfNot(std::string parameter) {
    conditions.push_back({AnimatorConditionMode::IfNot, std::move(parameter), 0});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Greater(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Greater, std::move(parameter), threshold});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Less(std::string parameter, float threshold) {
    conditions.push_back({AnimatorConditionMode::Less, std::move(parameter), threshold});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Equals(std::string parameter, int value) {
    // Integers share the float threshold field; ConditionsHold casts it back before comparing.
    conditions.push_back({AnimatorConditionMode::Equals, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::NotEqual(std::string parameter, int value) {
    conditions.push_back({AnimatorConditionMode::NotEqual, std::move(parameter), static_cast<float>(value)});
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::ExitTime(float normalizedTime) {
    hasExitTime = true;
    // Conditions still apply: the transition is taken only where they hold and the step also
    // reaches this time.
    exitTime = normalizedTime;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::Offset(float normalizedTime) {
    // Normalised time at which the destination starts: 0.25 enters a 2 s clip at 0.5 s.
    offset = normalizedTime;
    return *this;
}
AnimatorStateTransition& AnimatorStateTransition::CanTransitionToSelf(bool value) {
    // Read only for any-state transitions; a state's own transition may lead back to itself
    // regardless.
    canTransitionToSelf = value;
    return *this;
}

AnimatorStateTransition& AnimatorState::AddTransition(std::string destinationState) {
    auto& transition = transitions.emplace_back();
    // Kept as a name and looked up when the transition is taken, so the destination may be added
    // later.
    transition.destination = std::move(destinationState);
    return transition;
}

AnimatorState& AnimatorState::AddBehaviour(std::shared_ptr<StateMachineBehaviour> behaviour) {
    // Null is dropped here because the loops that call the behaviours do not test for it.
    if (behaviour) {
        behaviours.push_back(std::move(behaviour));
    }
    return *this;
}

AnimatorState& AnimatorState::OnEnter(std::function<void(Animator&, const AnimatorStateInfo&)> hook) {
    return AddBehaviour(std::make_shared<HookBehaviour>(std::move(hook), nullptr));
}

AnimatorState& AnimatorState::OnExit(std::function<void(Animator&, const AnimatorStateInfo&)> hook) {
    return AddBehaviour(std::make_shared<HookBehaviour>(nullptr, std::move(hook)));
}

AnimatorState& AnimatorControllerLayer::AddState(std::string stateName,
                                                 std::shared_ptr<const AnimationClip> motion) {
    auto& state = states.emplace_back();
    state.name = std::move(stateName);
    state.motion = std::move(motion);
    return state;
}

AnimatorStateTransition& AnimatorControllerLayer::AddAnyStateTransition(std::string destinationState) {
    auto& transition = anyStateTransitions.emplace_back();
    transition.destination = std::move(destinationState);
    return transition;
}

const AnimatorState* AnimatorControllerLayer::FindState(std::string_view stateName) const {
    // With duplicate names the first state wins, as it does in Animator::StateIndex.
    for (const auto& state : states) {
        if (state.name == stateName) {
            return &state;
        }
    }
    return nullptr;
}

AnimatorController::AnimatorController() {
    // Layer 0 exists from the start, so states can be added without calling AddLayer.
    layers.emplace_back().name = "Base Layer";
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorControllerParameterType type) {
    AnimatorControllerParameter parameter;
    parameter.name = std::move(name);
    parameter.type = type;
    parameters.push_back(std::move(parameter));
    return *this;
}
AnimatorController& AnimatorController::AddFloat(std::string name, float defaultValue) {
    AddParameter(std::move(name), ParamType::Float);
    // AddParameter has just appended the entry, so back() is the new one.
    parameters.back().defaultFloat = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddInt(std::string name, int defaultValue) {
    AddParameter(std::move(name), ParamType::Int);
    parameters.back().defaultInt = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddBool(std::string name, bool defaultValue) {
    AddParameter(std::move(name), ParamType::Bool);
    parameters.back().defaultBool = defaultValue;
    return *this;
}
AnimatorController& AnimatorController::AddTrigger(std::string name) {
    return AddParameter(std::move(name), ParamType::Trigger);
}

AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    auto& layer = layers.emplace_back();
    layer.name = std::move(name);
    return layer;
}

AnimatorState& AnimatorController::AddState(std::string stateName,
                                            std::shared_ptr<const AnimationClip> motion, int layer) {
    // A bad layer index, negative ones included, makes at() throw std::out_of_range.
    return layers.at(static_cast<std::size_t>(layer)).AddState(std::move(stateName), std::move(motion));
}

AnimatorStateTransition& AnimatorController::AddTransition(std::string_view from, std::string to, int layer) {
    auto& l = layers.at(static_cast<std::size_t>(layer));
    for (auto& state : l.states) {
        if (state.name == from) {
            return state.AddTransition(std::move(to));
        }
    }
    // Unlike the destination, the source state must already exist, because the transition is
    // stored inside it.
    throw std::invalid_argument(fmt::format("no state '{}' in layer '{}'", from, l.name));
}

AnimatorStateTransition& AnimatorController::AddAnyStateTransition(std::string to, int layer) {
    return layers.at(static_cast<std::size_t>(layer)).AddAnyStateTransition(std::move(to));
}

// ---------------------------------------------------------------------------------- animator

void Animator::SetController(AnimatorController controller) {
    // Checked before the controller is moved from. A missing destination is only logged; the
    // controller is installed anyway, and UpdateLayer stays in the current state when such a
    // transition comes up.
    for (const auto& layer : controller.layers) {
        const auto check = [&](const AnimatorStateTransition& t) {
            if (layer.FindState(t.destination) == nullptr) {
                Debug::LogError(
                    fmt::format("Animator of '{}': a transition leads to '{}', which layer '{}' lacks.",
                                name(), t.destination, layer.name));
            }
        };
        for (const auto& state : layer.states) {
            std::for_each(state.transitions.begin(), state.transitions.end(), check);
        }
        std::for_each(layer.anyStateTransitions.begin(), layer.anyStateTransitions.end(), check);
    }
    controller_ = std::move(controller);
    // Both lists run parallel to the controller's parameters: an index found in parameterNames_ is
    // used in parameters_, and Rebind reads the defaults by the same index.
    parameterNames_.clear();
    parameters_.clear();
    for (const auto& p : controller_->parameters) {
        parameterNames_.push_back(p.name);
        parameters_.push_back({p.type, p.defaultFloat, p.defaultInt, p.defaultBool});
    }
    // Comes last because enter hooks run inside it and may already read or set the new parameters.
    EnterDefaultStates();
}

void Animator::Rebind() {
    if (!controller_) {
        return;
    }
    // Puts back every default, which also discards values and triggers set since; the controller
    // itself stays.
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        const auto& p = controller_->parameters[i];
        parameters_[i] = {p.type, p.defaultFloat, p.defaultInt, p.defaultBool};
    }
    EnterDefaultStates();
}

void Animator::EnterDefaultStates() {
    ++changes_;  // whatever was running is left
    // One slot per layer, matched to the controller's layers by index. Earlier play positions are
    // dropped.
    layers_.assign(controller_->layers.size(), LayerState{});
    for (std::size_t l = 0; l < layers_.size(); ++l) {
        const auto& layer = controller_->layers[l];
        if (layer.states.empty()) {
            continue;
        }
        // No default name means the first state. An unknown name gives -1, which the clamp below
        // also turns into the first state.
        const int index =
            layer.defaultState.empty() ? 0 : StateIndex(static_cast<int>(l), layer.defaultState);
        EnterState(static_cast<int>(l), std::max(index, 0), 0);
    }
}

void Animator::OnEnable() {
    // Starts the states over but leaves parameter values alone, unlike Rebind.
    if (controller_ && !keepAnimatorStateOnDisable) {
        EnterDefaultStates();
    }
}

// ---------------------------------------------------------------------------------- parameters

int Animator::ParameterIndex(std::string_view parameterName) const {
    // The first of several equal names wins; -1 means there is none.
    for (std::size_t i = 0; i < parameterNames_.size(); ++i) {
        if (parameterNames_[i] == parameterName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

const Animator::ParameterValue* Animator::Find(std::string_view parameterName) const {
    const int index = ParameterIndex(parameterName);
    // This lookup is silent, so getters and conditions treat a missing parameter as a normal case,
    // while the overload used by the setters logs it.
    return index < 0 ? nullptr : &parameters_[static_cast<std::size_t>(index)];
}

Animator::ParameterValue* Animator::Find(std::string_view parameterName, ParamType type, const char* what) {
    const int index = ParameterIndex(parameterName);
    if (index < 0) {
        Debug::LogWarning(
            fmt::format("Animator of '{}': parameter '{}' does not exist.", name(), parameterName));
        return nullptr;
    }
    ParameterValue& p = parameters_[static_cast<std::size_t>(index)];
    // The type must match exactly, with no conversion: SetInteger on a Float parameter warns and
    // changes nothing. The text in what names the setter for that warning.
    if (p.type != type) {
        Debug::LogWarning(fmt::format("Animator of '{}': {} on parameter '{}', which is a {}.", name(), what,
                                      parameterName, TypeName(p.type)));
        return nullptr;
    }
    return &p;
}

void Animator::SetTrigger(std::string_view parameterName) {
    if (auto* p = Find(parameterName, ParamType::Trigger, "SetTrigger")) {
        // Stays set across updates until a transition consumes it, ResetTrigger clears it or the
        // defaults are restored. Setting it twice before that counts once.
        p->b = true;
    }
}
void Animator::ResetTrigger(std::string_view parameterName) {
    if (auto* p = Find(parameterName, ParamType::Trigger, "ResetTrigger")) {
        p->b = false;
    }
}
void Animator::SetBool(std::string_view parameterName, bool value) {
    if (auto* p = Find(parameterName, ParamType::Bool, "SetBool")) {
        p->b = value;
    }
}
void Animator::SetFloat(std::string_view parameterName, float value) {
    if (auto* p = Find(parameterName, ParamType::Float, "SetFloat")) {
        p->f = value;
    }
}
void Animator::SetInteger(std::string_view parameterName, int value) {
    if (auto* p = Find(parameterName, ParamType::Int, "SetInteger")) {
        p->i = value;
    }
}
bool Animator::GetBool(std::string_view parameterName) const {
    const auto* p = Find(parameterName);
    // A missing parameter or one of another type reads as false; the other getters return 0 in the
    // same way.
    return p != nullptr && (p->type == ParamType::Bool || p->type == ParamType::Trigger) && p->b;
}
float Animator::GetFloat(std::string_view parameterName) const {
    const auto* p = Find(parameterName);
    return p != nullptr && p->type == ParamType::Float ? p->f : 0.0f;
}
int Animator::GetInteger(std::string_view parameterName) const {
    const auto* p = Find(parameterName);
    return p != nullptr && p->type == ParamType::Int ? p->i : 0;
}

bool Animator::ConditionsHold(const AnimatorStateTransition& transition) const {
    // An empty list holds, so a transition with neither conditions nor an exit time is taken at
    // the next update.
    for (const auto& c : transition.conditions) {
        const auto* p = Find(c.parameter);
        if (p == nullptr) {
            return false;
        }
        // A double represents both int and float exactly, so an Int of 3 compares as greater than
        // 2.5. Bool and Trigger count as 1 or 0.
        const double value = p->type == ParamType::Float ? p->f
                             : p->type == ParamType::Int ? p->i
                             : p->b                      ? 1
                                                         : 0;
        bool holds = false;
        switch (c.mode) {
            case AnimatorConditionMode::If:
                holds = (p->type == ParamType::Bool || p->type == ParamType::Trigger) && p->b;
                break;
            case AnimatorConditionMode::IfNot:
                // Bool only: an unset trigger does not satisfy IfNot.
                holds = p->type == ParamType::Bool && !p->b;
                break;
            case AnimatorConditionMode::Greater:
                holds = value > c.threshold;
                break;
            case AnimatorConditionMode::Less:
                holds = value < c.threshold;
                break;
            case AnimatorConditionMode::Equals:
                // Equality is for Int alone; on a Float parameter neither Equals nor NotEqual
                // holds.
                holds = p->type == ParamType::Int && p->i == static_cast<int>(c.threshold);
                break;
            case AnimatorConditionMode::NotEqual:
                holds = p->type == ParamType::Int && p->i != static_cast<int>(c.threshold);
                break;
        }
        if (!holds) {
            return false;
        }
    }
    return true;
}

void Animator::ConsumeTriggers(const AnimatorStateTransition& transition) {
    // Clears the triggers named by the transition taken, whatever the condition mode; other
    // triggers stay set for later transitions.
    for (const auto& c : transition.conditions) {
        const int index = ParameterIndex(c.parameter);
        if (index >= 0 && parameters_[static_cast<std::size_t>(index)].type == ParamType::Trigger) {
            parameters_[static_cast<std::size_t>(index)].b = false;
        }
    }
}

// ---------------------------------------------------------------------------------- states

const AnimatorState& Animator::StateAt(int layer, int state) const {
    // Neither index is checked, so callers must first rule out a negative state.
    return controller_->layers[static_cast<std::size_t>(layer)].states[static_cast<std::size_t>(state)];
}

int Animator::StateIndex(int layer, std::string_view stateName) const {
    const auto& states = controller_->layers[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == stateName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

AnimatorStateInfo Animator::Info(int layer) const {
    AnimatorStateInfo info;
    info.layer = layer;
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    // Nothing is playing on this layer; only the layer number is filled in.
    if (l.state < 0) {
        return info;
    }
    const AnimatorState& state = StateAt(layer, l.state);
    info.name = state.name;
    // Whole loops stay in the number: 2.25 is a quarter of the way into the third pass.
    info.normalizedTime = static_cast<float>(l.normalizedTime);
    info.length = StateLength(state);
    info.speed = state.speed;
    info.loop = state.motion && state.motion->isLooping();
    return info;
}

void Animator::EnterState(int layer, int state, double normalizedTime) {
    if (const int current = layers_[static_cast<std::size_t>(layer)].state; current >= 0) {
        const std::uint64_t before = changes_;
        // Taken before the slot is overwritten, so exit hooks are told about the state being left.
        const AnimatorStateInfo old = Info(layer);
        // Copies: a hook may set another controller.
        const auto behaviours = StateAt(layer, current).behaviours;
        for (const auto& b : behaviours) {
            b->OnStateExit(*this, old, layer);
        }
        // An entry made inside an exit hook has already completed by now; carrying on would
        // overwrite it with the older request.
        if (changes_ != before) {
            return;  // an exit hook chose where to go
        }
    }
    // Raised before the enter hooks run, so entry marks this very entry and any nested one makes
    // the numbers differ.
    const std::uint64_t entry = ++changes_;
    auto& l = layers_[static_cast<std::size_t>(layer)];
    l.state = state;
    l.normalizedTime = normalizedTime;
    // Lets the first step include its own starting point; otherwise an event at 0 would be missed
    // in a state entered at 0.
    l.startInclusive = true;
    const AnimatorStateInfo info = Info(layer);
    const auto behaviours = StateAt(layer, state).behaviours;
    for (const auto& b : behaviours) {
        b->OnStateEnter(*this, info, layer);
        if (changes_ != entry) {
            return;  // the hook moved on to another state
        }
    }
    // Applies the first pose at once instead of leaving the previous state's pose until the next
    // update.
    SampleState(layer);
}

void Animator::SampleState(int layer) {
    const auto& l = layers_[static_cast<std::size_t>(layer)];
    const AnimatorState& state = StateAt(layer, l.state);
    if (!state.motion) {
        return;
    }
    const double t = l.normalizedTime;
    // A looping clip keeps the fraction, so 2.25 samples at 0.25 and 1.0 at 0. Any other clip is
    // clamped and holds its last pose from 1 on.
    const double local = state.motion->isLooping() ? t - std::floor(t) : std::clamp(t, 0.0, 1.0);
    state.motion->Sample(static_cast<float>(local));
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    if (!controller_) {
        Debug::LogWarning(
            fmt::format("Animator of '{}' has no controller to play '{}' with.", name(), stateName));
        return;
    }
    int state = -1;
    if (layer < 0) {
        for (int l = 0; l < layerCount() && state < 0; ++l) {
            state = StateIndex(l, stateName);
            // Set on each pass, so when the loop stops at the first layer that has the state,
            // layer names that one.
            layer = l;
        }
    } else if (layer < layerCount()) {
        state = StateIndex(layer, stateName);
    }
    if (state < 0) {
        Debug::LogWarning(fmt::format("Animator of '{}': state '{}' could not be found.", name(), stateName));
        return;
    }
    // Negative infinity asks to leave the state running if it is already current, and to start it
    // at 0 otherwise. Any other time enters again, with exit and enter hooks, even for the same
    // state.
    const bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    if (keep && layers_[static_cast<std::size_t>(layer)].state == state) {
        return;
    }
    EnterState(layer, state, keep ? 0.0 : static_cast<double>(normalizedTime));
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    // layerCount is 0 until a controller has been set, so this test also covers an animator
    // without one.
    if (layer < 0 || layer >= layerCount()) {
        return {};
    }
    return Info(layer);
}

bool Animator::HasState(int layer, std::string_view stateName) const {
    return layer >= 0 && layer < layerCount() && StateIndex(layer, stateName) >= 0;
}

int Animator::layerCount() const {
    return static_cast<int>(layers_.size());
}

int Animator::GetLayerIndex(std::string_view layerName) const {
    if (!controller_) {
        return -1;
    }
    for (std::size_t i = 0; i < controller_->layers.size(); ++i) {
        if (controller_->layers[i].name == layerName) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// ---------------------------------------------------------------------------------- update

void Animator::Update() {
    const auto& time = engine().time();
    Update(static_cast<float>(updateMode == AnimatorUpdateMode::UnscaledTime ? time.unscaledDeltaTime
                                                                             : time.deltaTime));
}

void Animator::Update(float deltaTime) {
    if (!controller_) {
        return;
    }
    const double dt = static_cast<double>(deltaTime) * speed;
    // layerCount is read on each pass because a hook may install a controller with fewer layers.
    for (int l = 0; l < layerCount(); ++l) {
        UpdateLayer(l, dt);
    }
}

void Animator::UpdateLayer(int layer, double deltaTime) {
    // More than one move in an update only when exit times leave time over.
    constexpr int kMaxMoves = 8;
    // Time does not run backwards: a negative step becomes zero, which still checks transitions
    // and samples.
    double seconds = std::max(0.0, deltaTime);
    for (int move = 0; move < kMaxMoves; ++move) {
        auto& l = layers_[static_cast<std::size_t>(layer)];
        if (l.state < 0) {
            return;
        }
        const std::uint64_t entry = changes_;
        const AnimatorState& state = StateAt(layer, l.state);
        const double length = StateLength(state);
        const double from = l.normalizedTime;
        // Seconds become normalised time: in a 2 s clip at speed 1, 0.5 s from 0.5 leads to 0.75.
        // A negative state speed holds the position.
        const double to = from + seconds * std::max(0.0f, state.speed) / length;
        const bool inclusive = l.startInclusive;

        const auto& definition = controller_->layers[static_cast<std::size_t>(layer)];
        const AnimatorStateTransition* taken = nullptr;
        // A transition without an exit time happens at the end of the step; an exit time moves
        // this back to its crossing.
        double at = to;
        const auto consider = [&](const AnimatorStateTransition& t, bool fromAnyState) {
            // The first transition that qualifies is kept, any-state ones ahead of the state's
            // own, in the order added. A later one does not replace it even if its exit time is
            // reached sooner.
            if (taken != nullptr || (fromAnyState && !t.canTransitionToSelf && t.destination == state.name) ||
                !ConditionsHold(t)) {
                return;
            }
            if (t.hasExitTime) {
                const auto crossing = ExitCrossing(t.exitTime, from, to, inclusive);
                if (!crossing) {
                    return;
                }
                at = *crossing;
            }
            taken = &t;
        };
        for (const auto& t : definition.anyStateTransitions) {
            consider(t, true);
        }
        for (const auto& t : state.transitions) {
            consider(t, false);
        }

        // Runs only up to at, so events beyond the point of leaving do not fire. Handlers still
        // see the position from before the step. If one enters another state or replaces the
        // controller, the references held here no longer describe what plays, so the step ends.
        if (!FireEvents(layer, state, from, at, inclusive) || changes_ != entry) {
            return;
        }
        l.normalizedTime = at;
        // The point at has now been handled; the next step excludes it, so an event exactly there
        // does not fire twice.
        l.startInclusive = false;
        SampleState(layer);
        if (changes_ != entry) {
            return;
        }
        const AnimatorStateInfo info = Info(layer);
        // A copy, because an update hook may replace the controller that owns the list. The loop
        // finishes over the copy even then.
        const auto behaviours = state.behaviours;
        for (const auto& b : behaviours) {
            b->OnStateUpdate(*this, info, layer);
        }
        // Tested before taken is read, since it points into the controller's data.
        if (taken == nullptr || changes_ != entry) {
            return;
        }
        const int destination = StateIndex(layer, taken->destination);
        if (destination < 0) {
            return;
        }
        // Done only once the destination is known to exist, so a transition that leads nowhere
        // uses up no trigger.
        ConsumeTriggers(*taken);
        // Turns the unused part of the step back into seconds. In a 2 s clip at speed 1, a step
        // from 0.5 to 1 that leaves at 0.75 has 0.25 * 2 = 0.5 s left for the destination.
        const double left = (to - at) * length / std::max(1e-6f, state.speed);
        EnterState(layer, destination, taken->offset);
        if (left <= 1e-9 || !taken->hasExitTime) {
            return;
        }
        // The next pass plays the destination for this time, with its own length and speed; the
        // move limit ends chains of very short states.
        seconds = left;
    }
}

bool Animator::FireEvents(int layer, const AnimatorState& state, double from, double to, bool inclusive) {
    if (!state.motion || state.motion->events().empty() || to < from) {
        return true;
    }
    // Held: a handler may replace the controller and with it the state.
    const std::shared_ptr<const AnimationClip> motion = state.motion;
    const auto& events = motion->events();
    const std::uint64_t entry = changes_;
    const bool loop = motion->isLooping();
    // A huge step over a tiny looping clip raises each event at most this many times.
    constexpr double kMaxLoops = 64;
    const double first = std::max(0.0, std::floor(from));
    // A clip that does not loop gets only pass 0, so its events fire once although normalised time
    // goes on past 1.
    const double last = loop ? std::min(std::floor(to), first + kMaxLoops) : 0.0;
    for (double k = loop ? first : 0.0; k <= last; ++k) {
        for (const auto& event : events) {
            const double t = k + event.time;
            // Excluding the start keeps neighbouring steps from sharing an event. In a looping
            // clip a step from 0.75 to 1.25 tests an event at 0 as 0 and as 1, and fires it for 1.
            if ((t > from || (inclusive && t == from)) && t <= to) {
                DispatchEvent(event);
                // The handler left this state, so its remaining events are dropped and the caller
                // is told to stop.
                if (changes_ != entry || layers_[static_cast<std::size_t>(layer)].state < 0) {
                    return false;
                }
            }
        }
    }
    return true;
}

void Animator::DispatchEvent(const AnimationEvent& event) {
    // A callback takes precedence; the function name is then not looked up.
    if (event.callback) {
        event.callback();
        return;
    }
    std::vector<GameBehaviour*> receivers;
    gameObject().GetComponents(receivers);
    bool received = false;
    for (GameBehaviour* receiver : receivers) {
        // Each behaviour that registered the name is called, so one event can reach several
        // receivers.
        if (receiver->HasMethod(event.functionName)) {
            received = true;
            receiver->CallMethod(event.functionName, event.intParameter);
        }
    }
    // Logged each time the event fires, not once per clip.
    if (!received) {
        Debug::LogError(
            fmt::format("AnimationEvent '{}' on '{}' has no receiver.", event.functionName, name()));
    }
}

}  // namespace engine
