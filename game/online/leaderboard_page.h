#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/object.h"
#include "engine/template.h"
#include "game/records/feature_configs.h"
#include "game/state/leaderboard_data.h"

namespace game {

class LeaderboardEntryBlock;

// One board's page of the leaderboards popup: the error, refreshing or normal view, and the
// rows of the board's top page with the player's own row pinned when the player is not on it.
// While enabled it redraws whenever its board's state changes.
class LeaderboardPage final : public engine::GameBehaviour {
  public:
    // Set by the scene's builder.
    engine::Template entryTemplate;
    engine::Handle<LeaderboardEntryBlock> pinnedEntry;
    engine::Handle<engine::Transform> entriesContainer;
    engine::Handle<engine::GameObject> stateError;
    engine::Handle<engine::GameObject> stateRefreshing;
    engine::Handle<engine::GameObject> stateNormal;

    // The board shown; it lives for the run, the page only for its scene.
    void Init(LeaderboardData& data);
    void OnEnable() override;
    void OnDisable() override;

    void UpdateLeaderboard();
    void UpdateLeaderboard(LeaderboardState state);
    void SetState(LeaderboardState state);
    void FillList(const LeaderboardEntry& player, const std::vector<LeaderboardEntry>& entries,
                  const std::optional<LeaderboardRewardVariantConfig>& rewards);

    // The rows of the last fill, in page order (a row added for the player last).
    [[nodiscard]] std::vector<LeaderboardEntryBlock*> Entries() const;

  private:
    [[nodiscard]] LeaderboardData* Board() const;
    void Subscribe();
    void Unsubscribe();

    LeaderboardData* data_ = nullptr;
    std::weak_ptr<const char> dataLife_;
    std::optional<engine::Event<LeaderboardState>::Id> subscription_;
    std::vector<engine::Handle<LeaderboardEntryBlock>> entries_;
};

}  // namespace game
