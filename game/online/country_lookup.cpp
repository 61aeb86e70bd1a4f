/*
 * Asks a web service for the player's country and reduces every outcome to a Result. Run builds
 * the address, limits the time-out and sends one request; its completion turns a good body into a
 * code through ParseAnswer and a failed one into a short problem text. A Result with neither is
 * kept for the case where no address is set.
 */
#include "game/online/country_lookup.h"

#include <chrono>
#include <cmath>
#include <utility>

#include "engine/engine.h"
#include "engine/http.h"
#include "game/online/online_names.h"

namespace game {

// Takes the base with or without its last slash: "base" and "base/" both give "base/country_code".
std::string CountryLookup::Url(std::string_view base) {
    std::string url(base);
    if (!url.empty() && url.back() != '/') {
        url += '/';
    }
    return url + "country_code";
}

std::string CountryLookup::ParseAnswer(std::string_view body) {
    if (body.size() < 2 || body.size() > MaxAnswerBytes) {
        return {};
    }
    // "DE", "DE\n"; not "DEU" or "<html>".
    if (body.size() > 2 && body[2] != '\n' && body[2] != '\r' && body[2] != ' ') {
        return {};
    }
    // Only the first two characters are passed on, so whatever follows the separator is ignored.
    // CheckedCountryCode has the last word, and its empty string means the answer is refused.
    return OnlineNames::CheckedCountryCode(body.substr(0, 2));
}

std::string CountryLookup::StatusName(long status) {
    switch (status) {
        case 400:
            return "BadRequest";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "NotFound";
        case 408:
            return "RequestTimeout";
        case 429:
            return "TooManyRequests";
        case 500:
            return "InternalServerError";
        case 502:
            return "BadGateway";
        case 503:
            return "ServiceUnavailable";
        case 504:
            return "GatewayTimeout";
        default:
            return std::to_string(status);
    }
}

void CountryLookup::Run(const OnlineSettings& settings, std::function<void(const Result&)> done) {
    if (settings.countryLookupUrl.empty()) {
        done({});
        return;
    }
    // Zero, negative, infinite and NaN settings fall back to the default of OnlineSettings, and
    // longer ones are cut to a minute: 2.5 gives 2500 ms, 90 gives 60000 ms. The finite check also
    // keeps the cast to an integer defined.
    const double seconds =
        std::isfinite(settings.countryLookupTimeoutSeconds) && settings.countryLookupTimeoutSeconds > 0
            ? std::min(settings.countryLookupTimeoutSeconds, 60.0)
            : OnlineSettings{}.countryLookupTimeoutSeconds;
    const auto timeout = std::chrono::milliseconds(static_cast<long long>(seconds * 1000));
    // The client's time-out counts wall time, so a headless frame loop cannot use it up early.
    const auto request = engine::Engine::Current().http().Get(Url(settings.countryLookupUrl), {}, timeout);
    request->OnComplete([done = std::move(done)](const engine::HttpRequest& answer) {
        switch (answer.Result()) {
            case engine::HttpResult::Success: {
                std::string code = ParseAnswer(answer.Body());
                done(code.empty() ? Result{{}, "the answer is not a country code"}
                                  : Result{std::move(code), {}});
                break;
            }
            case engine::HttpResult::ProtocolError:
                done({{}, StatusName(answer.ResponseCode())});
                break;
            default:
                // An empty error text is replaced, because an empty problem without a code would
                // read as a lookup that was never asked.
                done({{}, answer.Error().empty() ? "no answer" : answer.Error()});
                break;
        }
    });
}

}  // namespace game
