/*
 * Picks the first feature that is available, not yet pointed at and has a visible widget, and
 * holds the lobby queue while the hand points at it. Init must load the stored flags before
 * anything counts as due. Process places the hand, stores the flag and starts WaitForPanel, which
 * watches for the hand to be hidden, usually through HideCurrent, and then for the feature's panel
 * to close before it calls onComplete. Update keeps the hand moving meanwhile.
 */
#include "game/level_ui/tutor_overlay_panel.h"

#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/time.h"
#include "engine/ui/canvas.h"
#include "game/level_ui/win_streak_util.h"
#include "game/state/game_data.h"
#include "game/state/lava_event_util.h"

namespace game {

namespace {

engine::Handle<TutorOverlayPanel>& TheCurrent() {
    static engine::Handle<TutorOverlayPanel> current;
    return current;
}

}  // namespace

TutorOverlayPanel* TutorOverlayPanel::Current() {
    return TheCurrent().Get();
}

void TutorOverlayPanel::HideCurrent() {
    if (TutorOverlayPanel* overlay = Current()) {
        overlay->Hide();
    }
}

void TutorOverlayPanel::Awake() {
    TheCurrent() = this;
}

void TutorOverlayPanel::OnDestroy() {
    // Another overlay may have registered itself before this one is destroyed; clearing without
    // the check would drop that newer one.
    if (TheCurrent().Get() == this) {
        TheCurrent().Reset();
    }
}

void TutorOverlayPanel::Init() {
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        shown_[i] = std::make_unique<prefs::PlayerPrefsBoolValue>(Keys[i], false);
    }
    if (engine::ui::RectTransform* hand = finger.Get()) {
        hand->gameObject().SetActive(false);
    }
}

// Also false before Init, when the flags are not loaded; ShouldForce therefore tests the pointer
// itself, so that an unread flag does not count as not shown.
bool TutorOverlayPanel::WasShown(Feature feature) const {
    return shown_[feature] != nullptr && shown_[feature]->GetValue();
}

bool TutorOverlayPanel::FeatureAvailable(Feature feature) {
    GameData& data = GameData::Inst();
    switch (feature) {
        case Challenge: {
            const ChallengeEventData& challenge = data.GetChallengeEventData();
            return challenge.IsUnlocked() && challenge.TokensAmount() >= 1;
        }
        case Wheel: {
            const WheelOfFortuneData& wheel = data.GetWheelOfFortuneData();
            return wheel.IsUnlocked() && wheel.FreeSpinAvailable();
        }
        case LavaStart:
            return LavaEventUtil::GetState() == LavaEventState::Available;
        case CollectibleEvent:
            return data.GetCollectibleEventData().IsUnlocked();
        case Winstreak:
            return WinStreakUtil::ObtainWinStreakLevelSmart() > 0;
        case Skill:
            return data.GetSkillsData().IsUnlocked() && data.GetSkillsData().GetSkillLevelUnclamped() > 0;
        case BattlePass:
            return data.GetBattlePassData().GetState() == BattlePassState::Active;
        case kFeatureCount:
            break;
    }
    return false;
}

// Null when the lobby gave no callback, when the callback finds no widget, or when the widget or
// one of its parents is inactive: the hand must not point at something unseen.
engine::ui::RectTransform* TutorOverlayPanel::WidgetOf(Feature feature) const {
    const auto& widget = targets[feature].widget;
    engine::ui::RectTransform* rect = widget ? widget() : nullptr;
    return rect != nullptr && rect->gameObject().activeInHierarchy() ? rect : nullptr;
}

bool TutorOverlayPanel::ShouldForce(Feature feature) const {
    return shown_[feature] != nullptr && !WasShown(feature) && FeatureAvailable(feature) &&
           WidgetOf(feature) != nullptr;
}

// The enum order decides. If Wheel (1) and Skill (5) are both due, Wheel is returned and Skill
// stays due for a later call.
std::optional<TutorOverlayPanel::Feature> TutorOverlayPanel::FirstDue() const {
    for (std::size_t i = 0; i < kFeatureCount; ++i) {
        if (ShouldForce(static_cast<Feature>(i))) {
            return static_cast<Feature>(i);
        }
    }
    return std::nullopt;
}

bool TutorOverlayPanel::ShouldBeProcessed(bool isSessionStart) {
    return !isSessionStart && FirstDue().has_value();
}

void TutorOverlayPanel::Process(std::function<void()> onComplete, bool isSessionStart) {
    const std::optional<Feature> due = isSessionStart ? std::nullopt : FirstDue();
    engine::ui::RectTransform* widget = due ? WidgetOf(*due) : nullptr;
    // With nothing to point at, onComplete runs before Process returns, so the queue is not held
    // up.
    if (!due || widget == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    ShowFor(*widget);
    // Stored at once: a player who leaves now is not shown it again.
    shown_[*due]->SetValue(true);
    waiting_ = true;
    StartCoroutine(WaitForPanel(*due, std::move(onComplete)));
}

// Both parameters are taken by value because the coroutine outlives the call that started it.
engine::Routine TutorOverlayPanel::WaitForPanel(Feature feature, std::function<void()> onComplete) {
    co_await engine::NextFrame();
    co_await engine::WaitWhile([this] { return IsShown(); });
    // One more frame gives the panel time to report itself open after the hand is put away; if it
    // does not, the wait below ends at once.
    co_await engine::NextFrame();
    const std::function<bool()> panelShown = targets[feature].panelShown;
    if (panelShown) {
        co_await engine::WaitWhile(panelShown);
    }
    // Cleared before the callback, so code run by onComplete already sees IsProcessing as false.
    waiting_ = false;
    if (onComplete) {
        onComplete();
    }
}

void TutorOverlayPanel::ShowFor(engine::ui::RectTransform& target) {
    engine::ui::RectTransform* hand = finger.Get();
    if (hand == nullptr) {
        return;
    }
    if (engine::ui::Canvas* canvas = target.gameObject().GetComponentInParent<engine::ui::Canvas>()) {
        canvas->rootCanvas().UpdateLayout();
    }
    pointedAt_ = &target;
    bob_ = 0;
    hand->gameObject().SetActive(true);
    hand->SetPosition(target.position());
}

void TutorOverlayPanel::Hide() {
    pointedAt_.Reset();
    if (engine::ui::RectTransform* hand = finger.Get()) {
        hand->gameObject().SetActive(false);
    }
}

bool TutorOverlayPanel::IsShown() const {
    const engine::ui::RectTransform* hand = finger.Get();
    return hand != nullptr && hand->gameObject().activeSelf();
}

void TutorOverlayPanel::Update() {
    engine::ui::RectTransform* hand = finger.Get();
    engine::ui::RectTransform* target = pointedAt_.Get();
    if (hand == nullptr || target == nullptr || !IsShown()) {
        return;
    }
    // The hand taps at the widget, and follows it if the lobby moves it.
    bob_ += static_cast<float>(engine::Time::deltaTime());
    const float scale = hand->parent() != nullptr ? hand->parent()->lossyScale().y : 1.0f;
    // The offset swings from 0 to 24 units, scaled by the parent, and back about every 1.26
    // seconds. At bob_ = 0 the cosine is 1 and the offset 0; near 0.63 it is -1 and the offset the
    // full 24, downwards.
    const float tap = 24 * scale * (0.5f - 0.5f * std::cos(bob_ * 5.0f));
    hand->SetPosition(target->position() + engine::Vector3{0, -tap, 0});
}

}  // namespace game
