/*
 * Shows the win-streak badge and plays its two animations. Process runs at the level's start: it
 * reads the stored level into displayedWinstreak_, flies the badge to the centre and back, and
 * starts the trail and the rockets on the way. Animate moves the badge to the win panel and
 * advances displayedWinstreak_ by one on its own, without reading the stored level again. Both
 * report through onComplete, also when there is nothing to show, so a caller waiting on it can go
 * on.
 */
#include "game/level_ui/winstreak_widget.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/game_manager.h"
#include "game/level_ui/win_streak_util.h"
#include "game/level_ui/winstreak_trail_particles.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

namespace tw = engine::tween;
namespace ui = engine::ui;

namespace {

// The player must have unlocked the streak and the current mode must use it; without a game
// manager the answer is no.
bool StreakShown() {
    GameManager* manager = GameManager::Instance();
    return WinStreakUtil::IsWinStreakUnlocked() && manager != nullptr &&
           manager->GetGameModeController().UseWinstreakLike();
}

tw::Tween FadeTo(ui::Image& image, float alpha, float duration) {
    return tw::To(
        image, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); }, alpha,
        duration);
}

}  // namespace

void WinstreakWidget::ShowIcon(int level) {
    // Levels start at 1 and the icons at 0, so level 2 shows entry 1. Level 0 matches no icon and
    // hides them all.
    for (int i = 1; i <= MaxLevel; ++i) {
        if (engine::GameObject* icon = WinstreakIcons[static_cast<std::size_t>(i - 1)].Get()) {
            icon->SetActive(i == level);
        }
    }
}

void WinstreakWidget::SetStatus(int level) {
    if (StatusText) {
        StatusText->SetText(look::Bold(std::to_string(level) + "/" + std::to_string(MaxLevel)));
    }
}

void WinstreakWidget::ShowSmoke(int level) {
    if (engine::GameObject* smoke = SmokeParticles.Get()) {
        if (transform().parent() != nullptr) {
            // Made a sibling of the badge, so that the badge's later scaling and moves do not
            // carry the smoke along.
            smoke->transform().SetParent(transform().parent(), true);
        }
        smoke->SetActive(level != MaxLevel);
    }
    if (engine::GameObject* gold = goldSmokeParticles.Get()) {
        gold->SetActive(level == MaxLevel);
    }
}

void WinstreakWidget::Process(std::function<void()> onComplete) {
    if (!StreakShown()) {
        // The callback runs before Process returns here, whereas a shown streak above level 0
        // calls it only after the flight.
        gameObject().SetActive(false);
        onComplete();
        return;
    }
    StartCoroutine(ProcessCo(std::move(onComplete)));
}

void WinstreakWidget::FadeDarkPanel() {
    ui::Image* fade = fadePanel.Get();
    if (fade == nullptr) {
        return;
    }
    fade->gameObject().SetActive(true);
    fade->SetAlpha(0);
    // Starts to darken at 0.8 s, is full at 1.0 s, holds until 1.8 s and is clear at 2.3 s. In
    // ProcessCo the badge reaches the centre at about 0.8 s as well (0.3 s wait plus 0.5 s
    // flight).
    tw::MakeSequence()
        .AppendInterval(0.8f)
        .Append(FadeTo(*fade, 1, 0.2f))
        .AppendInterval(0.8f)
        .Append(FadeTo(*fade, 0, 0.5f))
        .SetLink(gameObject());
}

engine::Routine WinstreakWidget::ProcessCo(std::function<void()> onComplete) {
    displayedWinstreak_ = GameData::Inst().GetWinstreakData().GetWinStreakLevel();
    ShowIcon(displayedWinstreak_);
    if (ui::RectTransform* bar = ProgressBar.Get()) {
        bar->SetLocalScale({0, 0, 1});
        bar->gameObject().SetActive(false);
    }
    if (ProgressBarFill) {
        // Indexed by the level itself, so the table needs an entry for level 0, unlike the icons.
        ProgressBarFill->SetFillAmount(progressBarFills[static_cast<std::size_t>(displayedWinstreak_)]);
    }
    SetStatus(displayedWinstreak_);
    // With no streak there is no flight, trail, darkening or rocket launch, and the callback
    // follows at once.
    if (displayedWinstreak_ == 0) {
        startShown_ = true;
        onComplete();
        co_return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayWinStreakStartLevelMoving();
    }
    if (WinstreakTrailParticles* particles = trail.Get()) {
        particles->SetTrailEnabled(true, *this);
    }
    // Called before the flight, not after it, so that the rockets' launch can overlap the time the
    // badge is out.
    if (GameManager* manager = GameManager::Instance()) {
        manager->ActivateWinstreakRockets();
    }
    FadeDarkPanel();
    engine::Transform& self = transform();
    // Saved before the tweens move the badge; the way back needs it.
    const engine::Vector3 home = self.position();
    // A higher level stays longer at the centre. With the 0.3 s wait and two moves of 0.5 s, the
    // badge is home after about 1.9 s at level 1, 2.1 s at level 2 and 2.7 s at level 3.
    const float hold = displayedWinstreak_ == 3 ? 1.4f : displayedWinstreak_ == 2 ? 0.8f : 0.6f;
    co_await engine::WaitForSeconds(0.3f);
    const engine::Vector3 centre = ScreenCenterRoot ? ScreenCenterRoot->position() : home;
    // A way point left of and above the centre bends the path into a curve.
    const engine::Vector3 bend{centre.x - 150, centre.y + 200, 0};
    tw::DOScale(self, 1.7f, 0.5f).SetEase(tw::Ease::OutBack);
    auto flight = tw::DOPath(self, {bend, centre}, 0.5f, tw::PathType::CatmullRom).SetEase(tw::Ease::OutSine);
    co_await tw::WaitForCompletion(flight);
    co_await engine::WaitForSeconds(hold);
    tw::DOScale(self, 1.0f, 0.5f);
    auto back = tw::DOMove(self, home, 0.5f).SetEase(tw::Ease::InOutSine);
    co_await tw::WaitForCompletion(back);
    startShown_ = true;
    onComplete();
    // The callback has already run; this wait only leaves the trail on for another second after
    // the badge is home. The trail is then looked up again, as it may have gone meanwhile.
    co_await engine::WaitForSeconds(1.0f);
    if (WinstreakTrailParticles* particles = trail.Get()) {
        particles->SetTrailEnabled(false, *this);
    }
}

void WinstreakWidget::Animate(std::function<void()> onComplete) {
    GameManager* manager = GameManager::Instance();
    IWinPanel* panel = manager != nullptr ? manager->GetGameModeController().GetWinPanel() : nullptr;
    ui::RectTransform* parent = panel != nullptr ? panel->WinstreakParent() : nullptr;
    if (!gameObject().activeSelf() || parent == nullptr) {
        onComplete();
        return;
    }
    engine::Transform& self = transform();
    const engine::Vector3 centre = ScreenCenterRoot ? ScreenCenterRoot->position() : parent->position();
    self.SetParent(parent, true);
    // Set after the change of parent, so the badge starts from the centre, and later tweens to
    // local zero bring it to rest on the panel's place.
    self.SetPosition(centre);
    self.SetLocalScale({0, 0, 1});
    auto done = std::make_shared<std::function<void()>>(std::move(onComplete));
    ui::RectTransform* bar = ProgressBar.Get();
    if (bar != nullptr) {
        bar->gameObject().SetActive(true);
    }
    // At the top there is no next icon: the badge only grows into place. The callback comes after
    // 0.15 s, while the 0.75 s tweens are still running.
    if (displayedWinstreak_ >= MaxLevel) {
        tw::DOScale(self, 1.2f, 0.75f);
        tw::DOLocalMove(self, {0, 0, 0}, 0.75f).SetEase(tw::Ease::OutBack);
        if (bar != nullptr) {
            tw::DOScale(*bar, 0.66f, 0.75f).SetEase(tw::Ease::OutQuad);
        }
        tw::MakeSequence().AppendInterval(0.15f).AppendCallback([done] { (*done)(); }).SetLink(gameObject());
        return;
    }
    // The check above keeps n within the icons. From level 1, n becomes 2, next is entry 1 and
    // previous is entry 0. Each call below the maximum advances the shown level again.
    const int n = ++displayedWinstreak_;
    engine::GameObject* next = WinstreakIcons[static_cast<std::size_t>(n - 1)].Get();
    engine::GameObject* previous = n >= 2 ? WinstreakIcons[static_cast<std::size_t>(n - 2)].Get() : nullptr;
    engine::Handle<WinstreakWidget> handle(this);
    auto sequence = tw::MakeSequence();
    // The icon is switched on at scale zero just before its growing tween, so it does not flash at
    // full size.
    const auto reveal = [handle, n, next] {
        if (WinstreakWidget* widget = handle.Get()) {
            widget->ShowSmoke(n);
        }
        if (next != nullptr) {
            next->SetActive(true);
            next->transform().SetLocalScale({0, 0, 1});
        }
    };
    // The first level has no old icon to replace, so the badge starts large, the status changes at
    // once and the bar fills from the sequence itself, after the icon and the badge have grown.
    if (n == 1) {
        self.SetLocalScale({2.5f, 2.5f, 1});
        SetStatus(1);
        panel->ShowWinstreakUnlocked();
        sequence.AppendInterval(0.2f).AppendCallback(reveal);
        if (next != nullptr) {
            sequence.Append(tw::DOScale(next->transform(), 1.0f, 0.25f).SetEase(tw::Ease::InSine));
        }
        sequence.Join(tw::DOScale(self, 2.8f, 0.5f).SetEase(tw::Ease::InOutQuad));
        if (bar != nullptr) {
            sequence.Join(tw::DOScale(*bar, 0.66f, 0.5f).SetEase(tw::Ease::OutQuad));
        }
        if (ui::Image* fill = ProgressBarFill.Get()) {
            sequence.Append(tw::To(
                *fill, [](ui::Image& i) { return i.fillAmount(); },
                [](ui::Image& i, float f) { i.SetFillAmount(f); }, progressBarFills[1], 0.5f));
        }
    } else {
        tw::DOScale(self, 2.5f, 0.75f).SetEase(tw::Ease::OutBack);
        if (bar != nullptr) {
            tw::DOScale(*bar, 0.66f, 0.5f).SetDelay(1.55f).SetEase(tw::Ease::OutQuad);
        }
        sequence.AppendInterval(0.75f).AppendCallback([reveal] {
            reveal();
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlayWinstreakWidgetChangeState();
            }
        });
        if (next != nullptr) {
            sequence.Append(tw::DOScale(next->transform(), 1.0f, 0.25f).SetEase(tw::Ease::InSine));
        }
        // The old icon shrinks only once the new one is fully grown, so the badge is not left
        // empty between them.
        if (previous != nullptr) {
            sequence.Append(tw::DOScale(previous->transform(), 0.0f, 0.05f).SetEase(tw::Ease::OutSine));
        }
        sequence.Join(tw::DOScale(self, 2.8f, 0.5f).SetEase(tw::Ease::InOutQuad));
        if (ui::Image* fill = ProgressBarFill.Get()) {
            // Fixed times keep this in step with the bar, which begins to open at 1.55 s: the fill
            // runs from 1.75 s to 2.25 s and the number changes at 2.0 s, halfway through it.
            sequence.Insert(1.75f, tw::To(
                                       *fill, [](ui::Image& i) { return i.fillAmount(); },
                                       [](ui::Image& i, float f) { i.SetFillAmount(f); },
                                       progressBarFills[static_cast<std::size_t>(n)], 0.5f));
        }
        sequence.InsertCallback(2.0f, [handle, n] {
            if (WinstreakWidget* widget = handle.Get()) {
                widget->SetStatus(n);
            }
        });
    }
    // Below the maximum level, the caller is told only after the badge has settled on the panel.
    sequence.Append(tw::DOScale(self, 1.5f, 0.5f).SetEase(tw::Ease::InOutSine))
        .Join(tw::DOLocalMove(self, {0, 0, 0}, 0.5f).SetEase(tw::Ease::OutBack))
        .AppendCallback([done] { (*done)(); })
        .SetLink(gameObject());
}

engine::Vector3 WinstreakWidget::GetIconWorldPosition() const {
    const engine::Camera* camera = engine::Camera::main();
    // The first icon's rectangle stands for the badge at every level, whichever icon is showing.
    const engine::GameObject* icon = WinstreakIcons[0].Get();
    const ui::RectTransform* rect = icon != nullptr ? ui::RectOf(icon->transform()) : nullptr;
    if (camera == nullptr || rect == nullptr) {
        return {};
    }
    const engine::Vector2 screen = rect->screenRect().center();
    const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0});
    // A ray parallel to the board's plane never meets it, and the division below would blow up;
    // the zero vector is returned, as it is without a camera or an icon.
    if (std::abs(ray.direction.z) < 1e-6f) {
        return {};
    }
    // Solves for where the ray meets z = -1.5: from z = -10 with direction z = 1, t is 8.5.
    const float t = (-1.5f - ray.origin.z) / ray.direction.z;
    return ray.origin + ray.direction * t;
}

void WinstreakWidget::Pop() {
    tw::DOPunchScale(transform(), {1.03f, 1.03f, 1.03f}, 0.2f, 10, 1);
}

void WinstreakWidget::SetParticlesTrail(WinstreakTrailParticles& particles) {
    // Needed before Process for the flight to leave sparks; with no trail set, the flight runs
    // without them.
    trail = &particles;
}

void WinstreakWidget::MakeScaleShake() {
    tw::DOShakeScale(transform(), 0.8f, 0.5f, 5, 10, true);
}

}  // namespace game
