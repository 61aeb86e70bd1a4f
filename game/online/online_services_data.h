#pragma once

#include <string>

#include "engine/event.h"
#include "game/online/leaderboard_data.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The player's identity towards the cloud service (name, icon, country) and its two boards.
class OnlineServicesData {
  public:
    static constexpr const char* KeyPlayerName = "PlayerName";
    static constexpr const char* KeyPlayerIcon = "PlayerIcon";
    static constexpr const char* KeyCountryCode = "CountryCode";

    // Opens the profile, fixes the stored name and starts the online start-up.
    OnlineServicesData();

    [[nodiscard]] const std::string& PlayerName() const { return playerName_.GetValue(); }
    [[nodiscard]] const std::string& CountryCode() const { return countryCode_.GetValue(); }
    [[nodiscard]] int PlayerIcon() const { return playerIcon_.GetValue(); }

    LeaderboardData GlobalLeaderboard;
    LeaderboardData WeeklyLeaderboard;
    engine::Event<> OnProfileChange;

    // The device's two-letter region code from the locale ("US" when it names none).
    static std::string DeviceRegionCode();

  private:
    void Init();
    // A stored name gets its spaces replaced by '_'; without one, "Player" and four digits.
    void FixName();

    prefs::PlayerPrefsStringValue playerName_;
    prefs::PlayerPrefsStringValue countryCode_;
    prefs::PlayerPrefsIntValue playerIcon_;
};

}  // namespace game
