#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/online/online_settings.h"

namespace game {

// The player's country from a public IP-to-country service: a GET of its "country_code", which
// answers a text starting with the two-letter code.
class CountryLookup {
  public:
    CountryLookup() = delete;

    static constexpr std::size_t MaxAnswerBytes = 256;

    struct Result {
        std::string code;     // two upper-case letters, empty when the lookup failed
        std::string problem;  // what went wrong, for the log
    };
    // `done` runs once on the main thread, also when no lookup address is set: then nothing is
    // asked, and the result has neither a code nor a problem.
    static void Run(const OnlineSettings& settings, std::function<void(const Result&)> done);

    // The code at the start of an answer; empty for anything else.
    static std::string ParseAnswer(std::string_view body);
    // "NotFound" for 404, the number for a status without a name here.
    static std::string StatusName(long status);
    static std::string Url(std::string_view base);
};

}  // namespace game
