#include "game/online/online_services_data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

OnlineServicesData::OnlineServicesData()
    : GlobalLeaderboard("global", std::nullopt),
      WeeklyLeaderboard("weekly", ZarnKitConfigWrapper::GameConfig()->leaderboard.rewardsWeekly),
      playerName_(KeyPlayerName, "Player"),
      countryCode_(KeyCountryCode, DeviceRegionCode()),
      playerIcon_(KeyPlayerIcon, 0) {
    Init();
}

void OnlineServicesData::Init() {
    FixName();
    // The cloud sign-in, country lookup and board refresh belong to the online services, which
    // this build does not have yet: the boards stay FailedToRefresh, as after a failed start-up.
    engine::Debug::LogWarning("OnlineServices will be disabled, init error: no cloud service in this build");
}

void OnlineServicesData::FixName() {
    if (engine::PlayerPrefs::HasKey(KeyPlayerName)) {
        std::string name = playerName_.GetValue();
        std::replace(name.begin(), name.end(), ' ', '_');
        playerName_.SetValue(std::move(name));
    } else {
        playerName_.SetValue("Player" + std::to_string(engine::Random::Range(1000, 10000)));
    }
}

std::string OnlineServicesData::DeviceRegionCode() {
    // "de_DE.UTF-8" names the region after the underscore.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string locale(value);
        const auto underscore = locale.find('_');
        const auto letter = [&](std::size_t at) {
            return at < locale.size() && std::isalpha(static_cast<unsigned char>(locale[at])) != 0;
        };
        if (underscore != std::string::npos && letter(underscore + 1) && letter(underscore + 2)) {
            std::string code = locale.substr(underscore + 1, 2);
            std::transform(code.begin(), code.end(), code.begin(),
                           [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            return code;
        }
        break;
    }
    return "US";
}

}  // namespace game
