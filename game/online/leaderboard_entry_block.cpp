/*
 * Turns a leaderboard entry into the texts, badges and backgrounds of one row, and animates the
 * row's gift tooltip. Both entry points set the player's own look and end in Init, which rewrites
 * the row and puts any gift away. SetReward therefore has to come after Init, and a tap on the
 * boxes opens nothing before it. ShowTooltip grows the tooltip and queues its closing, while
 * Update closes it early on a press.
 */
#include "game/online/leaderboard_entry_block.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/game_object.h"
#include "engine/input/input.h"
#include "engine/transform.h"
#include "engine/tween/tweens.h"
#include "game/meta/reward_display.h"
#include "game/online/online_names.h"
#include "game/online/online_seams.h"

namespace game {

namespace tw = engine::tween;

namespace {

void Write(const engine::Handle<engine::ui::Text>& text, const std::string& value) {
    if (engine::ui::Text* t = text.Get()) {
        t->SetText(value);
    }
}

bool AnyPressThisFrame() {
    using engine::Key;
    if (engine::Input::GetMouseButtonDown(0)) {
        return true;
    }
    for (const Key key :
         {Key::Escape, Key::Space, Key::Return, Key::Backspace, Key::Left, Key::Right, Key::Up, Key::Down}) {
        if (engine::Input::GetKeyDown(key)) {
            return true;
        }
    }
    return false;
}

int TruncatedScore(double score) {
    // NaN and infinities count as 0. The clamp comes before the cast because converting a double
    // outside int's range is undefined: 12.9 gives 12, 3e9 gives 2147483647.
    if (!std::isfinite(score)) {
        return 0;
    }
    constexpr double kMax = std::numeric_limits<int>::max();
    return static_cast<int>(std::trunc(std::clamp(score, -kMax, kMax)));
}

}  // namespace

std::string LeaderboardEntryBlock::FilterName(const std::string& playerName, std::string& countryCode,
                                              bool& hasBattlePass) {
    OnlineNames::DisplayNameParts parts = OnlineNames::ParseDisplayName(playerName);
    countryCode = std::move(parts.countryCode);
    hasBattlePass = parts.hasBattlePass;
    return std::move(parts.name);
}

int LeaderboardEntryBlock::PlaceOf(int rank) {
    // The no-entry rank is the largest int, so adding 1 would overflow. Left as it is, it still
    // gets "5K+" from PlaceLabel and the OtherBadge in Init.
    return rank == LeaderboardData::NoEntryRank ? rank : rank + 1;
}

std::string LeaderboardEntryBlock::PlaceLabel(int place) {
    // The highest bound is tested first: 4999 misses it and gives "2K+", while 999 misses all
    // three and is shown in full.
    if (place >= 5000) {
        return "5K+";
    }
    if (place >= 2000) {
        return "2K+";
    }
    if (place >= 1000) {
        return "1K+";
    }
    return std::to_string(place);
}

std::string LeaderboardEntryBlock::LevelsLabel(int score) {
    // Faint beside the number, yet readable on the row's dark plate.
    return std::to_string(score) + " <color=#FFFFFF99>LVL";
}

void LeaderboardEntryBlock::InitForCurrentPlayer(const LeaderboardEntry& entry) {
    engine::SetActive(BlockCurrentPlayer, true);
    engine::SetActive(CurrentPlayerBg, true);
    // The name and the pass mark come from this client, not from the entry's display name.
    Init(entry.rank, CurrentPlayerName, TruncatedScore(entry.score), OnlineSeams::Get().isPassPurchased());
}

void LeaderboardEntryBlock::InitForNonCurrentPlayer(const LeaderboardEntry& entry) {
    engine::SetActive(BlockCurrentPlayer, false);
    engine::SetActive(CurrentPlayerBg, false);
    std::string country;
    bool hasPass = false;
    const std::string name = FilterName(entry.displayName, country, hasPass);
    Init(entry.rank, name, TruncatedScore(entry.score), hasPass);
}

void LeaderboardEntryBlock::Init(int rank, const std::string& playerName, int score, bool hasBattlePass) {
    engine::SetActive(BattlePassActive, hasBattlePass);
    engine::SetActive(BattlePassInactive, !hasBattlePass);
    engine::SetActive(OddPlayerBg, rank % 2 != 0);
    const int place = PlaceOf(rank);
    engine::SetActive(GoldBadge, place == 1);
    engine::SetActive(SilverBadge, place == 2);
    engine::SetActive(BronzeBadge, place == 3);
    engine::SetActive(OtherBadge, place > 3);
    Write(PlaceText, PlaceLabel(place));
    // Names come checked from the model; rich text must not read them as tags.
    const std::string name = OnlineNames::CleanName(playerName);
    Write(NicknameText, name);
    Write(NicknameText2, name);
    Write(LevelsText, LevelsLabel(score));
    if (engine::ui::Button* boxes = BoxesRoot.Get()) {
        boxes->gameObject().SetActive(false);
        // Init can run again on the same row, and a second handler would call ShowTooltip twice
        // for one tap.
        if (!boxesWired_) {
            boxesWired_ = true;
            boxes->onClick.Add([this] { ShowTooltip(); });
        }
    }
    if (RewardDisplay* tooltip = RewardTooltip.Get()) {
        tooltip->gameObject().SetActive(false);
    }
    hasReward_ = false;
}

void LeaderboardEntryBlock::SetReward(int rank, const RewardRemoteConfig& reward) {
    if (engine::ui::Button* boxes = BoxesRoot.Get()) {
        boxes->gameObject().SetActive(true);
    }
    for (std::size_t i = 0; i < Boxes.size(); ++i) {
        // Leaves one box on for ranks 0 to 2 and none for another rank.
        engine::SetActive(Boxes[i], static_cast<int>(i) == rank);
    }
    if (RewardDisplay* tooltip = RewardTooltip.Get()) {
        // At scale 0 until a tap; kept out of the drawing until then.
        tooltip->transform().SetLocalScale({0, 0, 1});
        tooltip->SetReward(reward);
        hasReward_ = true;
    }
}

void LeaderboardEntryBlock::ShowTooltip() {
    RewardDisplay* tooltip = RewardTooltip.Get();
    if (tooltip == nullptr || !hasReward_) {
        return;
    }
    engine::Transform& at = tooltip->transform();
    // Drops the closing still queued by an earlier tap, which would otherwise shut the reopened
    // tooltip too soon.
    tw::DOKill(at);
    tooltip->gameObject().SetActive(true);
    at.SetLocalScale({0, 0, 1});
    tw::DOScale(at, 1.0f, TooltipDuration).SetEase(tw::Ease::OutBack);
    engine::GameObject* object = &tooltip->gameObject();
    // Created together with the growth, so the delay runs from the tap: full size at 0.3 s,
    // shrinking from 2.0 s, hidden at 2.3 s. TooltipStay must stay above TooltipDuration, or both
    // tweens would drive the scale at once.
    tw::DOScale(at, 0.0f, TooltipDuration)
        .SetEase(tw::Ease::InQuad)
        .SetDelay(TooltipStay)
        .OnComplete([object] { object->SetActive(false); });
}

void LeaderboardEntryBlock::ShrinkTooltip() {
    RewardDisplay* tooltip = RewardTooltip.Get();
    if (tooltip == nullptr || !tooltip->gameObject().activeSelf()) {
        return;
    }
    engine::Transform& at = tooltip->transform();
    // Stops the growth or the queued closing; the new tween starts from the scale reached, so a
    // half-open tooltip shrinks without a jump.
    tw::DOKill(at);
    engine::GameObject* object = &tooltip->gameObject();
    tw::DOScale(at, 0.0f, TooltipDuration).SetEase(tw::Ease::InQuad).OnComplete([object] {
        object->SetActive(false);
    });
}

void LeaderboardEntryBlock::Update() {
    if (AnyPressThisFrame()) {
        ShrinkTooltip();
    }
}

}  // namespace game
