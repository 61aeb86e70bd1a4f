#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/ui/rect_transform.h"
#include "game/records/prefs/player_prefs_values.h"
#include "game/ui/lobby_open_queue.h"

namespace game {

// The lobby's one-time pointing hand: when a feature has become available and has not been
// pointed at yet, the hand sits on its widget until the player taps it; the feature's panel puts
// the hand away when it opens, and the lobby's opening queue waits until that panel is closed.
// Each feature is pointed at once per install, at most one per lobby visit, never on the first
// visit after launch.
class TutorOverlayPanel final : public engine::GameBehaviour, public ILobbyOpenQueueElement {
  public:
    // In priority order.
    enum Feature : std::size_t {
        Challenge,
        Wheel,
        LavaStart,
        CollectibleEvent,
        Winstreak,
        Skill,
        BattlePass,
        kFeatureCount
    };
    static constexpr std::array<const char*, kFeatureCount> Keys = {
        "FingTutChall",  "FingTutWheel", "FingTutLava", "FingTutCollect",
        "FingTutWinstr", "FingTutSkill", "FingTutBPass"};

    // What the lobby tells of each feature: where its widget is (none: the feature has no widget
    // in this lobby, so it is not pointed at), and whether its panel is open.
    struct Target {
        std::function<engine::ui::RectTransform*()> widget;
        std::function<bool()> panelShown;
    };

    // Set by the scene's builder: the hand, shown only while it points.
    engine::Handle<engine::ui::RectTransform> finger;
    std::array<Target, kFeatureCount> targets;

    // The one of the running lobby, or none.
    static TutorOverlayPanel* Current();
    // What the features' panels call when they open.
    static void HideCurrent();

    // Reads the seven flags.
    void Init();
    bool ShouldBeProcessed(bool isSessionStart) override;
    void Process(std::function<void()> onComplete, bool isSessionStart) override;
    [[nodiscard]] bool IsProcessing() const override { return waiting_; }
    // Puts the hand on the target's place, the layout brought up to date first.
    void ShowFor(engine::ui::RectTransform& target);
    void Hide();
    [[nodiscard]] bool IsShown() const;

    [[nodiscard]] bool ShouldForce(Feature feature) const;
    [[nodiscard]] bool ShouldForceChallenge() const { return ShouldForce(Challenge); }
    [[nodiscard]] bool ShouldForceWheel() const { return ShouldForce(Wheel); }
    [[nodiscard]] bool ShouldForceLavaStart() const { return ShouldForce(LavaStart); }
    [[nodiscard]] bool ShouldForceCollectibleEvent() const { return ShouldForce(CollectibleEvent); }
    [[nodiscard]] bool ShouldForceWinstreak() const { return ShouldForce(Winstreak); }
    [[nodiscard]] bool ShouldForceSkill() const { return ShouldForce(Skill); }
    [[nodiscard]] bool ShouldForceBattlePass() const { return ShouldForce(BattlePass); }
    // The first due one in priority order.
    [[nodiscard]] std::optional<Feature> FirstDue() const;
    [[nodiscard]] bool WasShown(Feature feature) const;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

  private:
    [[nodiscard]] static bool FeatureAvailable(Feature feature);
    [[nodiscard]] engine::ui::RectTransform* WidgetOf(Feature feature) const;
    engine::Routine WaitForPanel(Feature feature, std::function<void()> onComplete);

    std::array<std::unique_ptr<prefs::PlayerPrefsBoolValue>, kFeatureCount> shown_;
    engine::Handle<engine::ui::RectTransform> pointedAt_;
    float bob_ = 0;
    bool waiting_ = false;
};

}  // namespace game
