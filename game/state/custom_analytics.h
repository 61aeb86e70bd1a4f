#pragma once

#include <memory>
#include <string>

#include "engine/date_time.h"
#include "service_kit/analytics/analytics_service.h"

namespace game {

// The simple road of the game's analytics: named events with one free-text context, and coin
// income and spending, straight to the publisher SDK.
class ICustomAnalytics {
  public:
    virtual ~ICustomAnalytics() = default;
    virtual void SoftIncome(int amount, int total, const std::string& place) = 0;
    virtual void SoftOutcome(int amount, int total, const std::string& place) = 0;
    virtual void SendEvent(const std::string& eventName, const std::string& context) = 0;
};

class CustomAnalytics final : public ICustomAnalytics {
  public:
    static constexpr const char* EventOutOfLives = "out_of_lives";
    static constexpr const char* EventFailPopupShown = "fail_popup_shown";
    static constexpr const char* EventShopShown = "shop_shown";
    static constexpr const char* EventShopItemClicked = "shop_item_click";
    static constexpr const char* EventContextShopOutOfLives = "shop_out_of_lives";
    static constexpr const char* EventContextShopLevelFail = "shop_level_fail";
    static constexpr const char* EventContextShopHud = "shop_hud";
    static constexpr const char* EventContextShopOffers = "shop_more_offers";
    static constexpr const char* EventContextLobbyShopHud = "lobby_shop_hud";
    static constexpr const char* EventContextOutOfSpace = "out_of_space";
    static constexpr const char* EventContextShopBooster = "shop_booster";
    static constexpr const char* EventNoAdsOfferShown = "noads_shown";
    static constexpr const char* EventChallengeLevelStarted = "challenge_level_started";
    static constexpr const char* EventChallengeLevelCompleted = "challenge_level_completed";
    static constexpr const char* EventChallengeLevelFailed = "challenge_level_failed";
    static constexpr const char* EventFailPopupRestartLevel = "fail_popup_restart_level";
    static constexpr const char* EventFailPopupGoHome = "fail_popup_go_home";
    static constexpr const char* EventRestartPopupRestartLevel = "restart_popup_restart_level";
    static constexpr const char* EventFailPanelContinueNotEnoughSoft = "fail_panel_continue_not_enough_soft";
    static constexpr const char* EventLogicTileCreated = "logic_tile_created";
    static constexpr const char* EventLogicTilePlaced = "logic_tile_placed";
    static constexpr const char* EventWinStreakLost = "win_streak_lost";
    static constexpr const char* EventContextShiftLogicTile = "shift";
    static constexpr const char* EventContextRotateLogicTile = "rotate";
    static constexpr const char* EventBoosterPackOfferClicked = "booster_pack_offer_click";
    static constexpr const char* EventSmallPackOfferClicked = "small_pack_offer_click";
    static constexpr const char* EventMediumPackOfferClicked = "medium_pack_offer_click";
    static constexpr const char* EventBigPackOfferClicked = "big_pack_offer_click";
    static constexpr const char* EventNoAdsOfferClicked = "noads_offer_click";
    static constexpr const char* EventBoosterPackClicked = "booster_pack_click";
    static constexpr const char* EventBoosterItemClicked = "booster_item_click";
    static constexpr const char* EventFailOfferClicked = "fail_offer_click";
    static constexpr const char* EventConversionPackOfferClicked = "conversion_pack_offer_click";

    // "soft_income" / "soft_outcome" with {"amount":A,"total":T,"place":"P"}, the place escaped.
    void SoftIncome(int amount, int total, const std::string& place) override;
    void SoftOutcome(int amount, int total, const std::string& place) override;
    // The name and the context go to the publisher unchanged.
    void SendEvent(const std::string& eventName, const std::string& context) override;
};

// Writes console lines instead of sending.
class DebugCustomAnalytics final : public ICustomAnalytics {
  public:
    void SoftIncome(int amount, int total, const std::string& place) override;
    void SoftOutcome(int amount, int total, const std::string& place) override;
    void SendEvent(const std::string& eventName, const std::string& context) override;
};

class CustomAnalyticsWrapper {
  public:
    CustomAnalyticsWrapper() = delete;
    // The one CustomAnalytics, created on first use.
    static ICustomAnalytics& Analytics();
};

// The kit's analytics proxy, valid from the kit's class set-up on.
class ZarnAnalyticsWrapper {
  public:
    ZarnAnalyticsWrapper() = delete;
    static kit::IAnalyticsService& Analytics();
};

// Accepts handlers and events and does nothing with them.
class DebugLogAnalyticsService final : public kit::IAnalyticsService {
  public:
    void RegisterEventHandler(std::shared_ptr<kit::IAnalyticsEventHandler> /*handler*/) override {}
    void Track(kit::TrackedEvent /*event*/) override {}
};

// The one-time day-3 CPA events: at the first launch more than three days after the first start,
// each remote day3Events entry whose threshold the player has met is tracked once.
class CustomCpaEventsService {
  public:
    static constexpr const char* KeyFirstStart = "FirstStart";
    static constexpr const char* KeyHasDay3Sent = "HasDay3Sent";
    static constexpr const char* EventDay3LevelCount = "day3_level_count";
    static constexpr const char* EventDay3SessionCount = "day3_session_count";

    CustomCpaEventsService() = delete;

    // Called once per launch by the loader, after the kit is up. The evaluation is marked done
    // only when the configuration in force has day-3 events, so a launch without them (say, on
    // the shipped defaults) leaves it for a later launch.
    static void SendEventsIfNeeded();
};

}  // namespace game
