/*
 * Builds the strip of target counters and keeps it in step with the level. Init creates the views
 * and turns counting on; from then on Update polls the completion watcher and passes the remaining
 * amounts to DecreaseTo, which only ever lowers a counter and plays its effects. SetupForFail and
 * AnimateOnWin turn counting off, so the final look they set is not overwritten by a later poll.
 * Colour counters live in `targets_` and the frozen-block counter in `frozen_`, kept apart because
 * its colour id is just a filler.
 */
#include "game/level_ui/level_targets_widget.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/builders.h"
#include "game/board/blomp_entity.h"
#include "game/board/board_entity.h"
#include "game/board/board_presenter.h"
#include "game/flow/game_manager.h"
#include "game/flow/level_completion_watcher.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;

namespace {

constexpr float kViewWidth = 150;
constexpr float kIconSize = 96;

// Whether parts collected for the counter of `colorId` are still on their way to it (any part
// for the any-colour counter).
bool PartsFlyingTo(const BoardEntity& board, int colorId) {
    // Read once, so that all parts are compared against the same moment.
    const double now = board.Now();
    const auto& parts = board.DetachedBlomps();
    // A part is in flight while it has a fly target and its destruction still lies ahead. Parts of
    // one colour therefore hold back both their own counter and the any-colour one.
    return std::any_of(parts.begin(), parts.end(), [&](const std::unique_ptr<BlompEntity>& part) {
        return part->FlyTarget().has_value() && part->DestroyEndsAt() > now &&
               (colorId == BlompEntity::MultiColorId || part->GetId() == colorId);
    });
}

// Sits slightly outside the icon's lower right corner. The tick and the cross share this spot, so
// at most one of them should be active.
ui::Image& Badge(ui::RectTransform& parent, engine::Color color) {
    ui::Image& badge = ui::MakeCircle(parent, color, 52, "Badge");
    badge.raycastTarget = false;
    ui::Place(badge, {1, 0}, {6, -6});
    return badge;
}

}  // namespace

// The returned reference points into `targets_` or `frozen_`. Adding another colour view may
// reallocate the vector, so don't hold on to it.
LevelTargetsWidget::LevelTargetView& LevelTargetsWidget::AddView(int colorId, int amount, bool showTotal,
                                                                 bool frozen) {
    ui::RectTransform& root =
        ui::MakeRect(*contentRoot.Get(), "Target" + std::to_string(colorId), {kViewWidth, 170});
    ui::RectTransform& iconHolder = ui::MakeRect(root, "Icon", {kIconSize, kIconSize});
    ui::Place(iconHolder, {0.5f, 1}, {0, -8});
    // Tested first because the frozen counter is added with colour id 0, which would otherwise
    // draw an ordinary part.
    if (frozen) {
        icons::Ice(iconHolder, kIconSize);
    } else if (colorId < 0) {
        icons::AnyColor(iconHolder, kIconSize);
    } else {
        icons::Part(iconHolder, kIconSize, BoardPresenter::PartColor(colorId));
    }
    ui::Image& done = Badge(iconHolder, look::kPrimary);
    icons::Check(done.transform(), 36, look::kTextLight);
    done.gameObject().SetActive(false);
    ui::Image& failed = Badge(iconHolder, look::kDanger);
    icons::Close(failed.transform(), 32, look::kTextLight);
    failed.gameObject().SetActive(false);
    ui::Text& label = look::MakeLabel(root, "", {kViewWidth, 60}, look::kCounterSize, look::kTextLight);
    ui::Place(label, {0.5f, 0}, {0, 4});

    // The view holds handles to the widgets, so the copy stored below drives the same objects.
    LevelTargetView view;
    view.colorId = colorId;
    view.amount = amount;
    view.initialAmount = amount;
    view.showTotalAmount = showTotal;
    view.root = &root;
    view.icon = &iconHolder;
    view.labelAmount = &label;
    view.imgCompleted = &done.gameObject();
    view.imgFailed = &failed.gameObject();
    RefreshAmountLabel(view);
    if (frozen) {
        frozen_ = view;
        return *frozen_;
    }
    targets_.push_back(view);
    return targets_.back();
}

const LevelTargetsWidget::LevelTargetView& LevelTargetsWidget::ObtainTargetPartFlightTarget(int id) const {
    // The order gives a colour's own counter priority. With counters for colour 2 and any colour,
    // id 2 finds the first and id 5 falls through to the second.
    for (const int colorId : {id, BlompEntity::MultiColorId}) {
        const auto view = std::find_if(targets_.begin(), targets_.end(),
                                       [colorId](const LevelTargetView& v) { return v.colorId == colorId; });
        if (view != targets_.end()) {
            return *view;
        }
    }
    throw std::out_of_range("No target for id: " + std::to_string(id));
}

void LevelTargetsWidget::Init(const LevelInfo& levelInfo, bool emptyFieldWinCondition) {
    targets_.clear();
    frozen_.reset();
    if (engine::GameObject* banner = clearTheFieldGroup.Get()) {
        banner->SetActive(emptyFieldWinCondition);
    }
    if (!emptyFieldWinCondition && contentRoot) {
        for (const LevelTargetInfo& target : levelInfo.TargetsInfo.GetTargets()) {
            // A repeated colour keeps its first entry and the later amount is not added: targets
            // of 10 and then 5 for one colour give a single counter of 10.
            const bool known = std::any_of(targets_.begin(), targets_.end(), [&](const LevelTargetView& v) {
                return v.colorId == target.ColorId;
            });
            if (!known) {
                AddView(target.ColorId, target.Amount, target.ColorId == -1, false);
            }
        }
        if (levelInfo.TargetsInfo.FrozenAmount > 0) {
            AddView(0, levelInfo.TargetsInfo.FrozenAmount, false, true);
        }
    }
    // The plate hugs its counters.
    const auto counters = static_cast<float>(targets_.size() + (frozen_ ? 1 : 0));
    // Each counter takes 150 + 18 = 168 plus 80 for the ends, with a floor of 360. One counter
    // gives 248 and is raised to 360; three give 584.
    const float width = std::max(360.0f, counters * (kViewWidth + 18) + 80);
    if (ui::Image* plate = back.Get()) {
        plate->rectTransform()->SetSizeDelta({width, plate->rectTransform()->sizeDelta().y});
    }
    // Both badges are switched together, so if either handle is empty neither is touched.
    if (hardLevelGroup && superHardLevelGroup) {
        hardLevelGroup->SetActive(levelInfo.Flag == LevelFlag::Hard);
        superHardLevelGroup->SetActive(levelInfo.Flag == LevelFlag::SuperHard);
    }
    // Resumes polling if an earlier fail or win had stopped it.
    counting_ = true;
}

// With 14 of 20 remaining, a total counter reads "6/20" and a plain one "14".
void LevelTargetsWidget::RefreshAmountLabel(LevelTargetView& view) {
    if (ui::Text* label = view.labelAmount.Get()) {
        label->SetText(look::Bold(view.showTotalAmount ? std::to_string(view.initialAmount - view.amount) +
                                                             "/" + std::to_string(view.initialAmount)
                                                       : std::to_string(view.amount)));
    }
}

void LevelTargetsWidget::DecreaseTo(LevelTargetView& view, int amount) {
    // An unchanged amount stops here, which lets Update call this on every poll without replaying
    // the bounce and sound.
    if (amount >= view.amount) {
        return;
    }
    view.amount = std::max(amount, 0);
    RefreshAmountLabel(view);
    AudioManager* audio = AudioManager::Instance();
    if (ui::RectTransform* icon = view.icon.Get()) {
        // A hit during a bounce would otherwise start from a half-enlarged icon, so the old tween
        // is dropped and the scale reset. The sequence names the icon as its target so that this
        // kill can find it.
        tw::DOKill(*icon);
        icon->SetLocalScale({1, 1, 1});
        auto bounce = tw::MakeSequence();
        bounce.Append(tw::DOScale(*icon, 1.15f, 0.15f).SetEase(tw::Ease::OutSine))
            .Append(tw::DOScale(*icon, 1.0f, 0.15f).SetEase(tw::Ease::OutBack))
            .SetTarget(*icon);
    }
    if (audio != nullptr) {
        audio->PlayTargetCounter();
    }
    if (view.amount == 0) {
        if (audio != nullptr) {
            audio->PlayGoalReached();
        }
        // A total counter keeps its label, such as "20/20"; a plain one would only read "0", so
        // the tick replaces it.
        if (ui::Text* label = view.labelAmount.Get(); label != nullptr && !view.showTotalAmount) {
            label->gameObject().SetActive(false);
        }
        if (engine::GameObject* done = view.imgCompleted.Get()) {
            done->SetActive(true);
            // Starts from nothing so that the tween below makes the tick pop in.
            done->transform().SetLocalScale({0, 0, 1});
            tw::DOScale(done->transform(), 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
        }
    }
}

void LevelTargetsWidget::Update() {
    if (!counting_) {
        return;
    }
    GameManager* manager = GameManager::Instance();
    const LevelCompletionWatcher* watcher = manager != nullptr ? manager->Watcher() : nullptr;
    // Without a manager or watcher the counters simply keep their last values.
    if (watcher == nullptr) {
        return;
    }
    const auto& remaining = watcher->GetRemainingTargetsInfo();
    const BoardEntity* board = manager->GetBoard();
    for (LevelTargetView& view : targets_) {
        // The count goes down, and its check shows, once the collected parts have landed on it.
        if (board != nullptr && PartsFlyingTo(*board, view.colorId)) {
            // Nothing is lost by skipping, because the watcher reports absolute amounts. If a
            // counter shows 10 while the remainder falls to 7 and then 4 during flights, it goes
            // from 10 to 4 in one step with one bounce.
            continue;
        }
        const auto found = remaining.find(view.colorId);
        // A colour absent from the map has nothing left to collect and counts as 0.
        DecreaseTo(view, found == remaining.end() ? 0 : found->second);
    }
    if (frozen_) {
        DecreaseTo(*frozen_, watcher->FrozenBlocksRemaining());
    }
}

void LevelTargetsWidget::SetupForFail(const std::map<int, int>& remaining) {
    counting_ = false;
    for (LevelTargetView& view : targets_) {
        // Presence of the key decides, not its value, so an entry of 0 would still show the cross.
        const bool missing = remaining.contains(view.colorId);
        if (engine::GameObject* failed = view.imgFailed.Get()) {
            failed->SetActive(missing);
        }
        if (engine::GameObject* done = view.imgCompleted.Get()) {
            done->SetActive(!missing);
            // The pop-in tween may have left the tick at a partial scale, so full size is set
            // directly.
            done->transform().SetLocalScale({1, 1, 1});
        }
        if (ui::Text* label = view.labelAmount.Get()) {
            label->gameObject().SetActive(false);
        }
    }
}

void LevelTargetsWidget::AnimateOnWin(engine::Transform& newParent) {
    counting_ = false;
    engine::Transform& self = transform();
    // Reparenting comes first because the move and scale below are relative to the new parent;
    // `true` keeps the world position, so the tween starts from where the strip was.
    self.SetParent(&newParent, true);
    tw::DOLocalMove(self, {0, 0, 0}, 0.75f).SetEase(tw::Ease::OutBack);
    tw::DOScale(self, 1.1f, 0.75f).SetEase(tw::Ease::OutBack);
    for (LevelTargetView& view : targets_) {
        if (engine::GameObject* done = view.imgCompleted.Get()) {
            // Ticks are shown whatever the counter last displayed, since parts still in flight may
            // have held it above zero.
            done->SetActive(true);
        }
        if (ui::Text* label = view.labelAmount.Get()) {
            label->gameObject().SetActive(false);
        }
    }
}

}  // namespace game
