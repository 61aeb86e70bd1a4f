#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/event.h"
#include "game/online/callback_guard.h"
#include "game/online/leaderboard_data.h"
#include "game/online/online_names.h"
#include "game/state/prefs/player_prefs_values.h"
#include "platform/cloud_types.h"

namespace game {

// The player's identity towards the cloud service (name, icon, country) and its two boards. At
// start-up it starts the cloud service, signs in anonymously, looks the country up, pushes the
// display name, enters the player on both boards (the global one with the won levels it has not
// heard of) and refreshes them.
class OnlineServicesData {
  public:
    static constexpr const char* KeyPlayerName = "PlayerName";
    static constexpr const char* KeyPlayerIcon = "PlayerIcon";
    static constexpr const char* KeyCountryCode = "CountryCode";
    // Integer: the won levels the global board has been told of, so that its score is the
    // player's whole count of won levels, also those won before the boards opened.
    static constexpr const char* KeyLevelsOnBoard = "LevelsOnGlobalBoard";

    enum class Startup { Running, Done, Disabled };

    // Opens the profile, fixes the stored name and starts the online start-up.
    OnlineServicesData();

    [[nodiscard]] const std::string& PlayerName() const { return playerName_.GetValue(); }
    [[nodiscard]] const std::string& CountryCode() const { return countryCode_.GetValue(); }
    [[nodiscard]] int PlayerIcon() const { return playerIcon_.GetValue(); }
    // Country code, "+" with the running season's pass bought or "-", the name: DE+Player4821.
    [[nodiscard]] std::string DisplayName() const;
    // Disabled after a failed start-up: the boards then stay FailedToRefresh for the run.
    [[nodiscard]] Startup StartupState() const { return startup_; }

    // The level number has reached the remote leaderboardFromLevel.
    [[nodiscard]] bool IsLeaderboardsUnlocked() const;

    // Stores the name as the name rules make it, tells OnProfileChange and pushes the display
    // name (nobody waits for that). A name the rules refuse changes nothing; the answer carries
    // its message.
    OnlineNames::NameCheck ChangeName(std::string_view newName);
    void ChangeIcon(int newIndex);
    // A won level: one point on both boards once they are unlocked (read with the level index
    // already advanced). Returns at once.
    void OnLevelCompleted();

    LeaderboardData GlobalLeaderboard;
    LeaderboardData WeeklyLeaderboard;
    engine::Event<> OnProfileChange;

    // The device's two-letter region code from the locale ("US" when it names none).
    static std::string DeviceRegionCode();

  private:
    void Init();
    // A stored name gets its spaces replaced by '_'; without one, "Player" and four digits.
    void FixName();
    void TryGetCountry(std::function<void()> next);
    void UpdateName(std::function<void(std::optional<platform::CloudError>)> done);
    void EnterBoards(std::size_t board);
    void Disable(const std::string& error);

    prefs::PlayerPrefsStringValue playerName_;
    prefs::PlayerPrefsStringValue countryCode_;
    prefs::PlayerPrefsIntValue playerIcon_;
    prefs::PlayerPrefsIntValue levelsOnBoard_;
    Startup startup_ = Startup::Running;
    CallbackGuard guard_;  // last: answers after the object is gone do nothing
};

}  // namespace game
