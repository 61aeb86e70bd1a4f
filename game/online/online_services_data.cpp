/*
 * Brings the player online and keeps the profile and the level counts in step with the boards. The
 * constructor starts a chain in which every step begins in the callback of the one before: cloud
 * ready, anonymous sign-in, country, name, then an entry on each board. An error ends the chain in
 * Disable, except a failed country lookup, which is only logged. Later changes go out outside that
 * chain: ChangeName pushes the name, OnLevelCompleted adds one level to the boards.
 */
#include "game/online/online_services_data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <utility>

#include "engine/log.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "game/online/cloud_calls.h"
#include "game/online/country_lookup.h"
#include "game/online/online_seams.h"
#include "game/online/online_settings.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {
// The order counts: index 0 is the global board, the one whose sent levels are tallied in
// levelsOnBoard_.
constexpr const char* kBoards[] = {"global", "weekly"};
}  // namespace

OnlineServicesData::OnlineServicesData()
    : GlobalLeaderboard("global", std::nullopt),
      WeeklyLeaderboard("weekly", ZarnKitConfigWrapper::GameConfig()->leaderboard.rewardsWeekly),
      playerName_(KeyPlayerName, "Player"),
      countryCode_(KeyCountryCode, DeviceRegionCode()),
      playerIcon_(KeyPlayerIcon, 0, engine::kNonNegativeInt),
      levelsOnBoard_(KeyLevelsOnBoard, 0, engine::kNonNegativeInt) {
    // Called from the body, so every field exists before the first callback can use it.
    Init();
}

std::string OnlineServicesData::DisplayName() const {
    return OnlineNames::DisplayName(CountryCode(), OnlineSeams::Get().isPassPurchased(), PlayerName());
}

bool OnlineServicesData::IsLeaderboardsUnlocked() const {
    return GameData::Inst().GetCurrentLevelNumber() >=
           ZarnKitConfigWrapper::GameConfig()->leaderboardFromLevel;
}

void OnlineServicesData::Disable(const std::string& error) {
    engine::Debug::LogWarning("OnlineServices will be disabled, init error: " + error);
    startup_ = Startup::Disabled;
}

void OnlineServicesData::Init() {
    FixName();
    // A stored code that is not one (an older build, an edited store) gives way to the region's.
    if (OnlineNames::CheckedCountryCode(CountryCode()).empty()) {
        countryCode_.SetValue(DeviceRegionCode());
    }
    CloudCalls::WhenReady(guard_([this](const std::optional<platform::CloudError>& error) {
        if (error) {
            Disable(error->Text());
            return;
        }
        CloudCalls::Service()->SignInAnonymously(CloudCalls::Limited<platform::Nothing>(
            guard_([this](platform::CloudAnswer<platform::Nothing> answer) {
                if (!answer.ok()) {
                    Disable(answer.error->Text());
                    return;
                }
                // The country comes before the name because DisplayName builds the pushed name
                // with the country code.
                TryGetCountry(guard_([this] {
                    UpdateName(guard_([this](const std::optional<platform::CloudError>& nameError) {
                        if (nameError) {
                            Disable(nameError->Text());
                        } else {
                            EnterBoards(0);
                        }
                    }));
                }));
            })));
    }));
}

void OnlineServicesData::FixName() {
    // The key is asked for, not the value: playerName_ falls back to "Player", which would pass
    // for a stored name. A new player gets a numbered one such as Player4821.
    if (engine::PlayerPrefs::HasKey(KeyPlayerName)) {
        std::string name = playerName_.GetValue();
        std::replace(name.begin(), name.end(), ' ', '_');
        playerName_.SetValue(std::move(name));
    } else {
        playerName_.SetValue("Player" + std::to_string(engine::Random::Range(1000, 10000)));
    }
}

void OnlineServicesData::TryGetCountry(std::function<void()> next) {
    // A failed lookup keeps the code the player had: the online features stay on. Without a
    // lookup address nothing was asked, and nothing went wrong.
    CountryLookup::Run(OnlineSettings::Load(), guard_([this, next](const CountryLookup::Result& result) {
                           if (!result.code.empty()) {
                               countryCode_.SetValue(result.code);
                           } else if (!result.problem.empty()) {
                               engine::Debug::LogWarning("Cant get country code: " + result.problem);
                           }
                           // Runs after a failed lookup too, or the chain would stop at an
                           // optional step.
                           next();
                       }));
}

void OnlineServicesData::UpdateName(std::function<void(std::optional<platform::CloudError>)> done) {
    CloudCalls::Service()->UpdatePlayerName(
        DisplayName(), CloudCalls::Limited<platform::Nothing>(
                           [done](platform::CloudAnswer<platform::Nothing> answer) { done(answer.error); }));
}

void OnlineServicesData::EnterBoards(std::size_t board) {
    // Past the last board the recursion ends, and only now are both boards refreshed, with the
    // player's entries in place.
    if (board >= std::size(kBoards)) {
        startup_ = Startup::Done;
        GlobalLeaderboard.Refresh();
        WeeklyLeaderboard.Refresh();
        return;
    }
    // The global board counts every won level: those won before it opened go in with the entry.
    const int untold =
        board == 0 ? std::max(GameData::Inst().GetCurrentLevelIndex() - levelsOnBoard_.GetValue(), 0) : 0;
    // With level index 12 and 9 levels told, 3 are sent; with index 5 and 7 told, the difference
    // of -2 becomes 0. The weekly board gets 0, so there the call only enters the player.
    CloudCalls::Service()->AddPlayerScore(
        kBoards[board], untold,
        CloudCalls::Limited<platform::Nothing>(
            guard_([this, board, untold](platform::CloudAnswer<platform::Nothing> answer) {
                if (!answer.ok()) {
                    Disable(answer.error->Text());
                    return;
                }
                // Raised only once the service took the score: after a failure the same levels are
                // still untold at the next start. For the weekly board this adds 0.
                levelsOnBoard_.SetValue(SaturatingAdd(levelsOnBoard_.GetValue(), untold));
                EnterBoards(board + 1);
            })));
}

OnlineNames::NameCheck OnlineServicesData::ChangeName(std::string_view newName) {
    OnlineNames::NameCheck check = OnlineNames::CheckPlayerName(newName);
    if (!check.ok) {
        return check;
    }
    // Stores the name as the check returned it, not the raw input; a refused one has already left
    // without storing or notifying.
    playerName_.SetValue(check.name);
    OnProfileChange.Invoke();
    // A failed push is dropped: the name is stored on the device regardless.
    UpdateName([](const std::optional<platform::CloudError>&) {});
    return check;
}

void OnlineServicesData::ChangeIcon(int newIndex) {
    playerIcon_.SetValue(newIndex);
    OnProfileChange.Invoke();
}

void OnlineServicesData::OnLevelCompleted() {
    if (!IsLeaderboardsUnlocked()) {
        return;
    }
    // The next step runs on success only, so the weekly board is tried after the global one took
    // the level. A failure is logged and does not call Disable.
    const auto submit = [](const char* board, std::function<void()> next) {
        CloudCalls::Service()->AddPlayerScore(
            board, 1,
            CloudCalls::Limited<platform::Nothing>([next](platform::CloudAnswer<platform::Nothing> answer) {
                if (!answer.ok()) {
                    engine::Debug::LogError("Leaderboard submit error: " + answer.error->Text());
                } else if (next) {
                    next();
                }
            }));
    };
    submit(kBoards[0], guard_([this, submit] {
               levelsOnBoard_.SetValue(SaturatingAdd(levelsOnBoard_.GetValue(), 1));
               submit(kBoards[1], {});
           }));
}

std::string OnlineServicesData::DeviceRegionCode() {
    // "de_DE.UTF-8" names the region after the underscore.
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* value = std::getenv(variable);
        // The first variable with a value decides: with LC_ALL "C" and LANG "de_DE.UTF-8" the
        // result is the fallback "US", as the loop breaks below.
        if (value == nullptr || *value == '\0') {
            continue;
        }
        const std::string locale(value);
        const auto underscore = locale.find('_');
        const auto letter = [&](std::size_t at) {
            return at < locale.size() && std::isalpha(static_cast<unsigned char>(locale[at])) != 0;
        };
        // The npos test goes first: npos + 1 wraps to 0 and would test the start of the text. A
        // value of "pt_br" gives "BR".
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
