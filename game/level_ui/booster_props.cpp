/*
 * Shows the hammer and shuffle props that play over the board while a booster works. Each prop is
 * created at scale zero at BoosterPropStart, grown by Appear and run by Animate as one tween
 * sequence, which calls the caller's function at the moment of effect and then has the prop shrink
 * and be destroyed. World positions become screen positions through BoardPointOnScreen. The
 * delayed callbacks reach the prop through a handle, since it may be gone when they run.
 */
#include "game/level_ui/booster_props.h"

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/tweens.h"
#include "engine/ui/ui.h"
#include "game/board/board_entity.h"
#include "game/board/cell_entity.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kHammerSize = 190;
constexpr float kShuffleSize = 260;

ui::RectTransform& PropRoot(engine::Transform& parent, const char* name, float size) {
    ui::RectTransform& root = ui::MakeRect(parent, name, {size, size});
    // Scale zero keeps the prop invisible until Appear or Animate gives it a size.
    root.SetLocalScale({0, 0, 1});
    return root;
}

void PlaceOnScreen(engine::Transform& transform, Vector3 world) {
    const Vector2 at = BoardPointOnScreen(world);
    transform.SetPosition({at.x, at.y, 0});
}

}  // namespace

Vector2 BoardPointOnScreen(Vector3 world) {
    if (const engine::Camera* camera = engine::Camera::main()) {
        const Vector3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    const auto& screen = engine::Engine::Current().screen();
    return {static_cast<float>(screen.width) / 2, static_cast<float>(screen.height) / 2};
}

Vector3 BoosterPropStart() {
    GameManager* manager = GameManager::Instance();
    const BoardEntity* board = manager != nullptr ? manager->GetBoard() : nullptr;
    if (board == nullptr) {
        return {};
    }
    const Vector3 offset = board->GetOffset();
    // The middle lies half of the width minus one from the offset: 7 columns from x = 0 give 3,
    // and 6 give 2.5. The cast comes before the division to keep that half.
    const float middle = offset.x + static_cast<float>(board->GetFieldWidth() - 1) / 2;
    return {middle, offset.y - 1.5f, 0};
}

// ------------------------------------------------------------------------------------ hammer

HammerBoosterEntity& HammerBoosterEntity::Create(engine::Transform& parent) {
    ui::RectTransform& root = PropRoot(parent, "HammerBooster", kHammerSize);
    icons::Hammer(root, kHammerSize);
    PlaceOnScreen(root, BoosterPropStart());
    return root.gameObject().AddComponent<HammerBoosterEntity>();
}

void HammerBoosterEntity::Appear() {
    tw::DOKill(transform());
    tw::DOScale(transform(), 1.0f, AppearDuration).SetEase(tw::Ease::OutBack);
}

void HammerBoosterEntity::Animate(GridPos targetCell, std::function<void(CellEntity&)> targetReached) {
    // Nothing sets this back, so IsStriking stays true from here until the hammer is destroyed.
    striking_ = true;
    engine::Transform& self = transform();
    tw::DOKill(self);
    // The kill may have cut Appear off halfway, so the full size is set by hand.
    self.SetLocalScale({1, 1, 1});
    GameManager* manager = GameManager::Instance();
    const BoardEntity* board = manager != nullptr ? manager->GetBoard() : nullptr;
    const Vector3 cell = board != nullptr ? board->CellWorldPos(targetCell) : Vector3{};
    const Vector2 at = BoardPointOnScreen(cell);
    // The head lands on the cell: the hammer hangs up and right of where it strikes.
    const Vector3 hold{at.x + kHammerSize * 0.3f, at.y + kHammerSize * 0.45f, 0};
    engine::Handle<HammerBoosterEntity> handle(this);
    // Flight and tilt run together for 0.45 s, then the swing from 35 to -20 degrees takes 0.15 s.
    // The impact comes about 0.6 s after the start, and the hammer is gone about 0.2 s later.
    tw::MakeSequence()
        .Append(tw::DOMove(self, hold, FlightDuration).SetEase(tw::Ease::OutSine))
        .Join(tw::DOLocalRotate(self, {0, 0, 35}, FlightDuration).SetEase(tw::Ease::OutSine))
        .Append(tw::DOLocalRotate(self, {0, 0, -20}, SwingDuration).SetEase(tw::Ease::InBack))
        .AppendCallback([targetCell, reached = std::move(targetReached)] {
            // The cell is looked up as the head lands: the board is another object's.
            GameManager* current = GameManager::Instance();
            BoardEntity* landed = current != nullptr ? current->GetBoard() : nullptr;
            CellEntity* target = landed != nullptr ? landed->TryGetCell(targetCell) : nullptr;
            // Without a board or a cell at that position targetReached is not called at all, so a
            // caller must not count on it to end its own work.
            if (reached && target != nullptr) {
                reached(*target);
            }
        })
        .Append(tw::DOScale(self, 0.0f, DisappearDuration).SetEase(tw::Ease::InBack))
        .AppendCallback([handle] {
            if (HammerBoosterEntity* hammer = handle.Get()) {
                engine::Destroy(hammer->gameObject());
            }
        })
        .SetLink(gameObject());
}

void HammerBoosterEntity::Disappear() {
    engine::Handle<HammerBoosterEntity> handle(this);
    tw::DOKill(transform());
    tw::DOScale(transform(), 0.0f, DisappearDuration).SetEase(tw::Ease::InBack).OnComplete([handle] {
        if (HammerBoosterEntity* hammer = handle.Get()) {
            engine::Destroy(hammer->gameObject());
        }
    });
}

// ----------------------------------------------------------------------------------- shuffle

ShuffleBoosterEntity& ShuffleBoosterEntity::Create(engine::Transform& parent) {
    ui::RectTransform& root = PropRoot(parent, "ShuffleBooster", kShuffleSize);
    ui::Image& disc = ui::MakeCircle(root, look::kSecondary, kShuffleSize, "Disc");
    disc.raycastTarget = false;
    icons::Shuffle(disc.transform(), kShuffleSize * 0.7f, look::kTextLight);
    PlaceOnScreen(root, BoosterPropStart());
    return root.gameObject().AddComponent<ShuffleBoosterEntity>();
}

void ShuffleBoosterEntity::Appear() {
    tw::DOKill(transform());
    tw::DOScale(transform(), 1.0f, 0.2f).SetEase(tw::Ease::OutBack);
}

void ShuffleBoosterEntity::Animate(std::function<void()> processBooster,
                                   std::function<void()> animationFinished) {
    engine::Transform& self = transform();
    tw::DOKill(self);
    self.SetLocalScale({1, 1, 1});
    engine::Handle<ShuffleBoosterEntity> handle(this);
    // The first step makes one turn, to -360, and the second two more, to -1080. The steps run one
    // after another, so processBooster is called at 0.5 s and animationFinished at 1.75 s.
    tw::MakeSequence()
        .Append(tw::DOLocalRotate(self, {0, 0, -360}, ProcessDelay, tw::RotateMode::FastBeyond360)
                    .SetEase(tw::Ease::InSine))
        .AppendCallback([process = std::move(processBooster)] {
            if (process) {
                process();
            }
        })
        .Append(tw::DOLocalRotate(self, {0, 0, -1080}, FinishDelay, tw::RotateMode::FastBeyond360)
                    .SetEase(tw::Ease::OutSine))
        .AppendCallback([handle, finished = std::move(animationFinished)] {
            // Disappear just starts the shrinking, so animationFinished runs at once and not 0.2 s
            // later.
            if (ShuffleBoosterEntity* shuffle = handle.Get()) {
                shuffle->Disappear();
            }
            if (finished) {
                finished();
            }
        })
        .SetLink(gameObject());
}

void ShuffleBoosterEntity::Disappear(std::function<void()> onComplete) {
    engine::Handle<ShuffleBoosterEntity> handle(this);
    tw::DOKill(transform());
    tw::DOScale(transform(), 0.0f, DisappearDuration)
        .SetEase(tw::Ease::InBack)
        .OnComplete([handle, done = std::move(onComplete)] {
            // Runs before the destroy call and outside the handle check, so it does not depend on
            // the handle still resolving.
            if (done) {
                done();
            }
            if (ShuffleBoosterEntity* shuffle = handle.Get()) {
                engine::Destroy(shuffle->gameObject());
            }
        });
}

}  // namespace game
