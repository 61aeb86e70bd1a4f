/*
 * Shows the selected skill during play and on the win screen. Init sets the badge up.
 * UpdateCooldown and Pop then change isReady_ and targetFill_, and Update moves the bar, glow and
 * text colour towards them each frame. Animate carries the same object over to the win screen and
 * compares skillLevel_, the level last shown, with the stored one to choose between a plain reveal
 * and the upgrade. It has to call onComplete on each route.
 */
#include "game/level_ui/skill_display_widget.h"

#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/skill.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

Skill* Selected() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetSelectedSkill() : nullptr;
}

int SkillsCount() {
    GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->GetSelectedSkillLevelsCount() : 0;
}

// Callers rely on this covering a missing manager too: Selected is null then.
bool SkillsOn() {
    return GameData::Inst().GetSkillsData().IsUnlocked() && Selected() != nullptr;
}

}  // namespace

void SkillDisplayWidget::BuildIcon(engine::Transform& parent, const std::string& icon, float size) {
    if (icon == "rockets") {
        icons::Rocket(parent, size);
    } else if (icon == "shifter") {
        icons::Shuffle(parent, size, look::kTextLight);
    } else if (icon == "logic") {
        icons::Retry(parent, size, look::kTextLight);
    } else {
        // An unknown or empty name gets the hammer, so a badge is not left without a picture.
        icons::Hammer(parent, size);
    }
}

int SkillDisplayWidget::ClampedSkillLevel() const {
    // Without skills the last index would be -1, and std::clamp needs its bounds in order, hence
    // the floor of 0. With four skills a stored level of 7 gives 3.
    const int last = std::max(0, SkillsCount() - 1);
    return std::clamp(GameData::Inst().GetSkillsData().GetSkillLevelUnclamped(), 0, last);
}

void SkillDisplayWidget::ReplaceIcon(ui::RectTransform& holder, const std::string& icon) {
    while (holder.childCount() > 0) {
        // The child has to be gone at once: the loop waits for childCount to fall, and a destroy
        // put off to the frame's end would keep it turning.
        engine::Engine::Current().DestroyImmediate(holder.GetChild(0).gameObject());
    }
    BuildIcon(holder, icon, holder.sizeDelta().x);
}

void SkillDisplayWidget::SetIcon(const Skill& skill) {
    if (ui::RectTransform* holder = SkillIcon.Get()) {
        ReplaceIcon(*holder, skill.WidgetIcon);
    }
}

void SkillDisplayWidget::Init() {
    Skill* skill = Selected();
    // Tested before skill is used, since skill may be null until this has passed.
    if (!SkillsOn()) {
        gameObject().SetActive(false);
        return;
    }
    UpdateCooldown(0, skill->MovesInterval());
    // A rockets skill with level-start rockets fires at once; the others start empty.
    if (const auto* rockets = dynamic_cast<const SkillRockets*>(skill)) {
        // Has to follow UpdateCooldown, which has just set isReady_ to false for a count of 0.
        isReady_ = rockets->StartingRocketCount > 0;
        if (isReady_ && CooldownBar) {
            CooldownBar->SetFillAmount(1);
        }
    }
    skillLevel_ = ClampedSkillLevel();
    UpdateLevel();
    if (LevelBadge) {
        LevelBadge->gameObject().SetActive(false);
    }
    SetIcon(*skill);
    // At level 0 the badge is set up but hidden; Animate switches it on when the first level is
    // reached.
    gameObject().SetActive(skillLevel_ != 0);
}

// Clamps first, so the text, fill and ready flag agree: 12 of 10 moves shows 10/10, a fill of 1
// and ready. A total below 1 counts as 1, which keeps the division valid and makes 0 moves not
// ready.
void SkillDisplayWidget::UpdateCooldown(int moves, int total) {
    total = std::max(total, 1);
    moves = std::clamp(moves, 0, total);
    if (ProgressText) {
        ProgressText->SetText(look::Bold(std::to_string(moves) + "/" + std::to_string(total)));
    }
    totalCooldown_ = total;
    targetFill_ = static_cast<float>(moves) / static_cast<float>(total);
    isReady_ = moves == total;
}

void SkillDisplayWidget::UpdateLevel() {
    // Levels count from 0, so with four skills level 3 reads "max" and level 2 reads "lvl2".
    const bool max = SkillsCount() == skillLevel_ + 1;
    if (LevelText) {
        LevelText->SetText(look::Bold(max ? "max" : "lvl" + std::to_string(skillLevel_)));
    }
    engine::SetActive(BgNonMax, !max);
    engine::SetActive(BgMax, max);
    if (LevelBadge) {
        LevelBadge->SetColor(max ? MaxBadgeColor : LevelBadgeColor);
    }
}

void SkillDisplayWidget::Update() {
    const float dt = engine().time().deltaTime;
    if (ui::Text* text = ProgressText.Get()) {
        // The clamp matters on a long frame: 0.5 s would give 1.5 and carry the colour past its
        // target.
        const float a = std::clamp(3 * dt, 0.0f, 1.0f);
        text->SetColor(
            engine::Color::Lerp(text->color(), isReady_ ? ReadyTextColor : engine::Color::White(), a));
    }
    if (ui::Image* glow = Glow.Get()) {
        glow->SetAlpha(engine::mathf::MoveTowards(glow->color().a, isReady_ ? 1.0f : 0.0f, dt / 0.3f));
    }
    if (ui::Image* bar = CooldownBar.Get()) {
        // Readiness outranks the stored fill, which is how a rockets badge stays full at the
        // level's start with targetFill_ still 0.
        const float target = isReady_ ? 1.0f : targetFill_;
        // The bar drops at once but climbs steadily, a whole bar taking 0.13 s per move of the
        // total: with 10 moves that is 1.3 s, or 0.13 s for one move's tenth.
        if (target < bar->fillAmount()) {
            bar->SetFillAmount(target);
        } else {
            bar->SetFillAmount(engine::mathf::MoveTowards(bar->fillAmount(), target,
                                                          dt / (static_cast<float>(totalCooldown_) * 0.13f)));
        }
    }
}

void SkillDisplayWidget::Pop() {
    tw::DOPunchScale(transform(), {1.1f, 1.1f, 1.1f}, 0.2f, 10, 1);
    engine::SetActive(SmokeParticles, true);
    // The next Update goes back to targetFill_, so a bar that was full for the starting rockets
    // falls to empty.
    isReady_ = false;
}

void SkillDisplayWidget::PopNumbers() {
    if (ui::Text* text = ProgressText.Get()) {
        tw::DOPunchScale(text->transform(), {0.17f, 0.17f, 0.17f}, 0.3f, 10, 1);
    }
}

// Casts a ray through the centre of the icon on the screen and follows it to the plane. From z =
// -10 with direction z = 1, t is (-1.5 + 10) / 1 = 8.5. Without a camera or icon the answer is the
// zero vector.
engine::Vector3 SkillDisplayWidget::GetIconWorldPosition() const {
    const engine::Camera* camera = engine::Camera::main();
    const ui::RectTransform* icon = SkillIcon.Get();
    if (camera == nullptr || icon == nullptr) {
        return {};
    }
    const engine::Vector2 screen = icon->screenRect().center();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    constexpr float kPlaneZ = -1.5f;
    // A ray running along the plane has no single crossing, and the division would blow up.
    if (std::abs(ray.direction.z) < 1e-6f) {
        return ray.origin;
    }
    const float t = (kPlaneZ - ray.origin.z) / ray.direction.z;
    return ray.origin + ray.direction * t;
}

void SkillDisplayWidget::BadgeReveal() {
    // The play-time look gives way to the level badge: the bar fades to alpha 0 but stays active,
    // while the badge grows from nothing.
    engine::SetActive(BgGameplay, false);
    if (ui::Image* bar = CooldownBar.Get()) {
        tw::To(
            *bar, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); },
            0.0f, 0.5f)
            .SetEase(tw::Ease::InSine);
    }
    if (ui::Image* badge = LevelBadge.Get()) {
        badge->gameObject().SetActive(true);
        badge->transform().SetLocalScale({0, 0, 1});
        tw::DOScale(badge->transform(), 1.0f, 0.5f).SetEase(tw::Ease::OutBack);
    }
}

void SkillDisplayWidget::ShowUpgrade(const Skill& skill) {
    // Animate has already stored the new level in skillLevel_, but the label keeps the old one
    // until this call.
    UpdateLevel();
    UpdateCooldown(0, skill.MovesInterval());
    if (UpgradeText) {
        UpgradeText->SetText(look::Bold(skill.UpgradeText));
    }
    if (ui::RectTransform* block = UpgradeBlock.Get()) {
        tw::DOScale(*block, 1.0f, 0.5f).SetEase(tw::Ease::OutSine);
    }
    SetIcon(skill);
    if (engine::GameObject* particles = UpgradeParticles.Get()) {
        particles->SetActive(true);
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWinstreakWidgetChangeState();
    }
}

void SkillDisplayWidget::Animate(std::function<void()> onComplete) {
    GameManager* manager = GameManager::Instance();
    IWinPanel* panel = manager != nullptr ? manager->GetGameModeController().GetWinPanel() : nullptr;
    ui::RectTransform* parent = panel != nullptr ? panel->WinstreakParent() : nullptr;
    if (!SkillsOn() || parent == nullptr) {
        // The callback is still owed when there is nothing to show, or whoever waits for it would
        // not go on.
        onComplete();
        return;
    }
    engine::Transform& self = transform();
    gameObject().SetActive(true);
    const engine::Vector3 centre = ScreenCenterRoot ? ScreenCenterRoot->position() : parent->position();
    self.SetParent(parent, true);
    self.SetPosition(centre);
    self.SetLocalScale({0, 0, 1});
    isReady_ = false;
    if (ui::RectTransform* block = UpgradeBlock.Get()) {
        block->gameObject().SetActive(true);
        // Kept at zero size until ShowUpgrade grows it, so a plain reveal leaves it unseen.
        block->SetLocalScale({0, 0, 1});
    }
    if (ui::Text* text = ProgressText.Get()) {
        tw::DOScale(text->transform(), 0.0f, 0.5f).SetEase(tw::Ease::InSine);
    }
    const int n = ClampedSkillLevel();
    // onComplete is moved from here on; both routes below must call it through done.
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    if (n == skillLevel_) {
        tw::DOScale(self, 1.2f, 0.75f).SetEase(tw::Ease::OutBack);
        tw::DOLocalMove(self, winScreenPlace, 0.75f).SetEase(tw::Ease::OutBack);
        BadgeReveal();
        // Reports done after 0.15 s, while the 0.75 s growth and move are still running, so what
        // follows overlaps them.
        tw::MakeSequence().AppendInterval(0.15f).AppendCallback([done] { (*done)(); }).SetLink(gameObject());
        return;
    }
    const int old = skillLevel_;
    skillLevel_ = n;
    const Skill* next = manager->GetSelectedSkill();
    auto sequence = tw::MakeSequence();
    // From level 0 there is no earlier badge to present, so the sequence goes almost straight to
    // the upgrade: ShowUpgrade comes after 0.2 s, against 0.75 + 0.55 + 0.2 = 1.5 s for a later
    // level.
    if (old <= 0) {
        self.SetLocalScale({0, 0, 1});
        engine::SetActive(BgGameplay, false);
        if (CooldownBar) {
            CooldownBar->gameObject().SetActive(false);
        }
        if (LevelBadge) {
            LevelBadge->gameObject().SetActive(true);
        }
    } else {
        sequence.Append(tw::DOScale(self, 2.5f, 0.75f).SetEase(tw::Ease::OutBack));
        BadgeReveal();
        sequence.AppendInterval(0.55f);
    }
    engine::Handle<SkillDisplayWidget> handle(this);
    sequence.AppendInterval(0.2f)
        .AppendCallback([handle, next] {
            // The widget is reached through a handle and next may be null; in either case the
            // upgrade is skipped and the sequence runs on to done.
            if (SkillDisplayWidget* widget = handle.Get(); widget != nullptr && next != nullptr) {
                widget->ShowUpgrade(*next);
            }
        })
        .Join(tw::DOScale(self, 2.4f, 0.5f).SetEase(tw::Ease::InOutQuad))
        .Append(tw::DOScale(self, 2.8f, 0.5f).SetEase(tw::Ease::InOutQuad))
        .Append(tw::DOScale(self, 1.2f, 0.5f).SetEase(tw::Ease::InOutSine))
        .Join(tw::DOLocalMove(self, winScreenPlace, 0.5f).SetEase(tw::Ease::OutBack))
        .AppendCallback([done] { (*done)(); })
        .SetLink(gameObject());
}

}  // namespace game
