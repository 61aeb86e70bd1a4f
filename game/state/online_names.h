#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace game {

// Names and country codes from outside (the service's answers, the country lookup, what the
// player types) are checked here before they reach rich text or a leaderboard row.
class OnlineNames {
  public:
    OnlineNames() = delete;

    static constexpr std::size_t MaxNameBytes = 32;
    static constexpr std::size_t MinNameCharacters = 3;
    static constexpr const char* NameTooShortMessage = "The name needs at least 3 letters";

    // Without '<', '>', control characters and broken UTF-8, cut to MaxNameBytes on a character
    // boundary.
    static std::string CleanName(std::string_view text);
    // Two ASCII letters in upper case, or empty.
    static std::string CheckedCountryCode(std::string_view text);
    // Characters, not bytes.
    static std::size_t CharacterCount(std::string_view text);

    struct NameCheck {
        bool ok = false;
        std::string name;     // the name to store when ok
        std::string message;  // why it was refused
    };
    // The player's name as typed: trimmed, inner spaces as '_', cleaned (and without '#', which
    // the service keeps for its own tag); refused below MinNameCharacters.
    static NameCheck CheckPlayerName(std::string_view typed);

    // The name on the cloud accounts: country code, "+" with a bought pass or "-", the name.
    static std::string DisplayName(std::string_view countryCode, bool hasBattlePass, std::string_view name);

    struct DisplayNameParts {
        std::string name;
        std::string countryCode;  // two letters or empty
        bool hasBattlePass = false;
    };
    // A display name from the service read back: the service's tag after the last '#' is cut,
    // then the form above is split. A text too short for the form is all name.
    static DisplayNameParts ParseDisplayName(std::string_view displayName);
};

}  // namespace game
