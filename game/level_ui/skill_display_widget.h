#pragma once

#include <functional>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/level_ui/win_panel.h"

namespace game {

class Skill;

// The heads-up display's skill badge: the selected skill's icon over a cooldown bar that fills as
// moves are made and glows when the skill is about to fire; on the win screen it shows the skill
// level, and the upgrade when a new skill level is reached.
class SkillDisplayWidget final : public engine::GameBehaviour, public IWinScreenQueueElement {
  public:
    static constexpr engine::Color ReadyTextColor{0.99f, 0.76f, 0.17f, 1};
    static constexpr engine::Color MaxBadgeColor{1, 0.75f, 0.12f, 1};
    static constexpr engine::Color LevelBadgeColor{0.49f, 0.14f, 0.87f, 1};

    // Set by the scene's builder.
    engine::Handle<engine::GameObject> BgNonMax;
    engine::Handle<engine::GameObject> BgMax;
    engine::Handle<engine::GameObject> BgGameplay;
    engine::Handle<engine::ui::RectTransform> SkillIcon;
    engine::Handle<engine::ui::Image> CooldownBar;
    engine::Handle<engine::ui::Text> ProgressText;
    engine::Handle<engine::ui::Image> Glow;
    engine::Handle<engine::ui::RectTransform> UpgradeBlock;
    engine::Handle<engine::ui::Text> UpgradeText;
    engine::Handle<engine::ui::Image> LevelBadge;
    engine::Handle<engine::ui::Text> LevelText;
    engine::Handle<engine::GameObject> SmokeParticles;
    engine::Handle<engine::GameObject> UpgradeParticles;
    engine::Handle<engine::ui::RectTransform> ScreenCenterRoot;
    // Where the badge sits among the win screen's widgets, beside the streak's.
    engine::Vector3 winScreenPlace{0, 0, 0};

    void Init();
    void UpdateCooldown(int moves, int total);
    void UpdateLevel();
    void PopNumbers();
    void Pop();
    // The icon's place on the plane the rockets start from (z = -1.5).
    [[nodiscard]] engine::Vector3 GetIconWorldPosition() const;
    void Animate(std::function<void()> onComplete) override;
    void Update() override;

    [[nodiscard]] int SkillLevel() const { return skillLevel_; }
    [[nodiscard]] bool IsReady() const { return isReady_; }
    [[nodiscard]] float TargetFill() const { return targetFill_; }

    // The badge's picture for a skill's icon name.
    static void BuildIcon(engine::Transform& parent, const std::string& icon, float size);
    // Puts the picture of `icon` in place of whatever `holder` shows, at the holder's width.
    static void ReplaceIcon(engine::ui::RectTransform& holder, const std::string& icon);

  private:
    void SetIcon(const Skill& skill);
    void BadgeReveal();
    void ShowUpgrade(const Skill& skill);
    [[nodiscard]] int ClampedSkillLevel() const;

    int skillLevel_ = 0;
    bool isReady_ = false;
    float targetFill_ = 0;
    int totalCooldown_ = 1;
};

}  // namespace game
