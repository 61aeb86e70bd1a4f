/*
 * Places one racer on the race board's shelves and animates it from its old streak to its new one.
 * SetRacer is the entry point: it stops what was running, stands the racer on the shelf of its old
 * wins, then either settles the view at once or starts a coroutine that moves it and settles
 * afterwards. Everything in between works from the copied racer, the current shelf index and the
 * fog flag. Init has to supply the shelves first, because without them every shelf resolves to the
 * racer's own lane position.
 */
#include "game/events/blomp_racer.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/game_object.h"
#include "engine/tween/tweens.h"
#include "game/services/audio_manager.h"
#include "game/state/game_data.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector3;

namespace {

RaceEventData& Race() {
    return GameData::Inst().RaceData();
}

// Wins are left out on purpose of the match: the leader comes from the live race data, while
// racer_ is the copy taken by SetRacer.
bool SameRacer(const RacerData& a, const RacerData& b) {
    return a.isPlayer == b.isPlayer && a.name == b.name;
}

}  // namespace

void BlompRacer::Init(std::vector<engine::Handle<ui::RectTransform>> newShelves,
                      engine::Handle<ui::RectTransform> finalOne) {
    shelves_ = std::move(newShelves);
    winnerPlace_ = std::move(finalOne);
}

int BlompRacer::Goal() const {
    return Race().RaceConfig().wins;
}

// Shelf 0 holds minShelfLevel_ - 1 wins or fewer, and each win above that is one shelf up. With
// minShelfLevel_ 3 and a goal of 10, 2 wins give shelf 0, 5 wins give 3, and 9 wins give 7,
// clamped to 4. A fogged player stops at 3, so the shelf under the fog is left to the others.
int BlompRacer::GetShelfIndex(int wins) const {
    if (wins >= Goal()) {
        return WinnerShelf;
    }
    const int top = racer_.isPlayer && isFog_ ? 3 : 4;
    return std::clamp(wins + 1 - minShelfLevel_, 0, top);
}

Vector3 BlompRacer::PlaceOf(int shelf) const {
    if (shelf == WinnerShelf && winnerPlace_) {
        return winnerPlace_->position();
    }
    // The parent supplies x and z and the shelf only y, so racers in different lanes can share a
    // shelf without overlapping.
    const Vector3 lane =
        transform().parent() != nullptr ? transform().parent()->position() : transform().position();
    if (shelves_.empty()) {
        return lane;
    }
    // A winner with no winner's place also lands here, and its index 5 is clamped to the highest
    // shelf.
    const auto at = static_cast<std::size_t>(std::clamp(shelf, 0, static_cast<int>(shelves_.size()) - 1));
    const ui::RectTransform* place = shelves_[at].Get();
    return place != nullptr ? Vector3{lane.x, place->position().y, lane.z} : lane;
}

void BlompRacer::SetRacer(const RacerData& racer, int place, int minLevel, bool isLeader, bool isFog) {
    // The old coroutine must end before the new state is written, or it would resume and move the
    // racer by mixed old and new values.
    StopAllCoroutines();
    tw::DOKill(transform());
    moving_ = false;
    outcome_ = "";
    racer_ = racer;
    minShelfLevel_ = minLevel;
    isFog_ = isFog;
    if (ui::Text* name = nameText.Get()) {
        name->SetText(look::Bold(racer.isPlayer ? GameData::Inst().OnlineData().PlayerName() : racer.name));
    }
    if (engine::GameObject* c = crown.Get()) {
        c->SetActive(isLeader);
    }
    if (ui::Text* placeLabel = placeText.Get()) {
        placeLabel->SetText(look::Bold(fmt::format("{0}", place)));
    }
    if (ui::Text* progress = progressText.Get()) {
        progress->SetText(look::Bold(fmt::format("{0}/{1}", racer.wins, Goal())));
    }
    // Starts from the old wins, so the move that follows begins where the board last showed the
    // racer.
    shelfIndex_ = GetShelfIndex(racer.oldWins);
    if (ui::Image* fog = mask.Get()) {
        fog->gameObject().SetActive(isFog_ && shelfIndex_ == 4);
    }
    transform().SetPosition(PlaceOf(shelfIndex_));
    FlipTooltip(shelfIndex_ == 0);
    if (racer.wins == racer.oldWins) {
        UpdateView();
    } else {
        MoveRacer();
    }
}

void BlompRacer::FlipTooltip(bool up) {
    ui::RectTransform* tip = tooltip.Get();
    if (tip == nullptr) {
        return;
    }
    // Plain bubbles without a pointer: placed over or under, never mirrored.
    tip->SetAnchoredPosition({0, up ? tooltipAbove : tooltipBelow});
}

void BlompRacer::MoveRacer() {
    // Set before the coroutine starts, so IsMoving is already true when SetRacer returns.
    moving_ = true;
    StartCoroutine(MoveRoutine());
}

engine::Routine BlompRacer::MoveRoutine() {
    const bool up = racer_.wins >= racer_.oldWins;
    if (ui::RectTransform* tip = tooltip.Get()) {
        tip->gameObject().SetActive(false);
    }
    if (ui::Image* fog = mask.Get()) {
        fog->gameObject().SetActive(false);
    }
    if (!up) {
        const int shelf = GetShelfIndex(racer_.wins);
        if (shelf != shelfIndex_) {
            shelfIndex_ = shelf;
            AnimateMove(false);
            co_await engine::WaitForSeconds(fallDelay);
        }
        moving_ = false;
        UpdateView();
        co_return;
    }
    // Counts win by win but jumps only when the shelf changes. From 2 to 5 wins with
    // minShelfLevel_ 1 and a higher goal, the shelves are 3, 4 and 4, so there are two jumps.
    for (int count = racer_.oldWins + 1; count <= racer_.wins; ++count) {
        const int shelf = GetShelfIndex(count);
        if (shelf != shelfIndex_) {
            shelfIndex_ = shelf;
            AnimateMove(true);
            // The default wait of 0.4 s equals the 0.05 s delay plus the 0.35 s move, so a jump is
            // over when the next begins.
            co_await engine::WaitForSeconds(jumpDelay);
        }
    }
    moving_ = false;
    UpdateView();
    if (ui::RectTransform* tip = tooltip.Get()) {
        // UpdateView has just shown the tooltip, so it is flattened to zero width here and then
        // opens sideways.
        tip->SetLocalScale({0, tip->localScale().y, 1});
        tw::DOScaleX(*tip, 1.0f, 0.4f);
    }
}

void BlompRacer::AnimateMove(bool isUp) {
    tw::DOKill(transform());
    const Vector3 target = PlaceOf(shelfIndex_);
    tw::DOMove(transform(), target, isUp ? speed : fallSpeed).SetDelay(isUp ? delay : fallStartDelay);
    if (AudioManager* audio = AudioManager::Instance()) {
        isUp ? audio->PlayRaceBlompJump() : audio->PlayRaceBlompFall();
    }
    if (ui::RectTransform* b = body.Get()) {
        tw::DOKill(*b);
        // A killed punch can leave the body stretched, and the next punch would then return to
        // that wrong scale.
        b->SetLocalScale({1, 1, 1});
        if (isUp) {
            // The jump: a stretch up, then back.
            tw::DOPunchScale(*b, {-0.15f, 0.25f, 0}, speed + delay, 2, 0.5f);
        } else {
            // The fall: a squash on landing.
            tw::DOPunchScale(*b, {0.3f, -0.3f, 0}, 0.3f, 3, 0.5f).SetDelay(fallStartDelay + fallSpeed);
        }
    }
}

void BlompRacer::UpdateView() {
    if (ui::Image* fog = mask.Get()) {
        fog->gameObject().SetActive(isFog_ && shelfIndex_ == 4);
    }
    if (ui::Text* progress = progressText.Get()) {
        progress->SetText(look::Bold(fmt::format("{0}/{1}", racer_.wins, Goal())));
    }
    if (ui::RectTransform* tip = tooltip.Get()) {
        tip->gameObject().SetActive(true);
    }
    FlipTooltip(shelfIndex_ == 0);
    // The outcome is decided by the race's leader, not by this racer's own wins, so all the others
    // turn to "Lose" once somebody reaches the goal. Until then it keeps the empty string SetRacer
    // gave it.
    const RacerData* leader = Race().CurrentLeader();
    if (leader == nullptr || leader->wins < Goal()) {
        return;
    }
    ui::RectTransform* b = body.Get();
    if (SameRacer(*leader, racer_)) {
        outcome_ = "Win";
        if (b != nullptr) {
            tw::DOKill(*b);
            tw::DOScale(*b, 1.15f, 0.35f).SetLoops(-1, tw::LoopType::Yoyo).SetEase(tw::Ease::InOutSine);
        }
    } else {
        outcome_ = "Lose";
        if (b != nullptr) {
            tw::DOKill(*b);
            tw::DOScaleY(*b, 0.8f, 0.3f).SetEase(tw::Ease::OutQuad);
        }
    }
}

}  // namespace game
