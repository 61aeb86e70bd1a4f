#pragma once

#include <array>
#include <string>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/selectable.h"
#include "game/records/reward_remote_config.h"
#include "game/state/leaderboard_data.h"

namespace game {

class RewardDisplay;

// One row of a leaderboard page: place and badge, name, battle-pass mark, score and, on the
// weekly page's top three, the gift boxes with their tooltip.
class LeaderboardEntryBlock final : public engine::GameBehaviour {
  public:
    static constexpr const char* CurrentPlayerName = "YOU";
    static constexpr float TooltipDuration = 0.3f;
    static constexpr float TooltipStay = 2.0f;

    // Set by the row template.
    engine::Handle<engine::ui::Text> NicknameText;
    engine::Handle<engine::ui::Text> NicknameText2;
    engine::Handle<engine::ui::Text> LevelsText;
    engine::Handle<engine::ui::Text> PlaceText;
    engine::Handle<engine::GameObject> BlockCurrentPlayer;
    engine::Handle<engine::GameObject> CurrentPlayerBg;
    engine::Handle<engine::GameObject> OddPlayerBg;
    engine::Handle<engine::GameObject> BattlePassActive;
    engine::Handle<engine::GameObject> BattlePassInactive;
    engine::Handle<engine::GameObject> GoldBadge;
    engine::Handle<engine::GameObject> SilverBadge;
    engine::Handle<engine::GameObject> BronzeBadge;
    engine::Handle<engine::GameObject> OtherBadge;
    engine::Handle<engine::ui::Button> BoxesRoot;
    std::array<engine::Handle<engine::GameObject>, 3> Boxes;
    engine::Handle<RewardDisplay> RewardTooltip;

    void InitForCurrentPlayer(const LeaderboardEntry& entry);
    void InitForNonCurrentPlayer(const LeaderboardEntry& entry);
    void Init(int rank, const std::string& playerName, int score, bool hasBattlePass);
    void SetReward(int rank, const RewardRemoteConfig& reward);
    void ShowTooltip();
    void Update() override;

    // A display name read back: the service's tag cut, the country and the pass mark split off.
    static std::string FilterName(const std::string& playerName, std::string& countryCode,
                                  bool& hasBattlePass);
    // The place as the row shows it: "5K+", "2K+", "1K+" from those places on, else the number.
    static std::string PlaceLabel(int place);
    // The 1-based place of a 0-based rank; the no-entry rank stays as it is.
    static int PlaceOf(int rank);
    // The score followed by the faint "LVL".
    static std::string LevelsLabel(int score);

  private:
    void ShrinkTooltip();
    bool boxesWired_ = false;
    bool hasReward_ = false;
};

}  // namespace game
