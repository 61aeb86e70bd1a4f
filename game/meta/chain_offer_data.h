#pragma once

#include <optional>

#include "game/state/feature_configs.h"
#include "game/state/prefs/player_prefs_values.h"

namespace game {

// The chain offer's persisted cycle (times in UTC). The cycle rules arrive with the offer.
class ChainOfferData {
  public:
    static constexpr const char* KeyShownTime = "ChainShownTime";
    static constexpr const char* KeyClaimed = "ChainClaimed";
    static constexpr const char* KeyVariant = "ChainVariant";
    static constexpr const char* KeyWidgetNotification = "ChainWidgNotif";
    static constexpr const char* KeyLastOpen = "ChainLastOpen";

    // Clamps the stored variant into the remote variants and stores it, so a new player has
    // variant 0 written at once.
    ChainOfferData();

    [[nodiscard]] engine::DateTime ShownTime() const { return shownTime_.GetValue(); }
    [[nodiscard]] int ClaimedCount() const { return claimed_.GetValue(); }
    [[nodiscard]] int VariantIndex() const { return variant_.GetValue(); }
    [[nodiscard]] bool ShowWidgetNotification() const { return widgetNotification_.GetValue(); }
    void SetShowWidgetNotification(bool value) { widgetNotification_.SetValue(value); }
    [[nodiscard]] engine::DateTime LastOpen() const { return lastOpen_.GetValue(); }

    // The blocks taken of the current variant, and that variant as the remote list has it (none
    // when the list lacks it).
    [[nodiscard]] int ClaimedBlocks() const { return claimed_.GetValue(); }
    [[nodiscard]] std::optional<ChainOfferVariantConfig> CurrentVariant() const;
    // One more block taken, reported as "chain_claimed" with the block's index.
    void BlockClaimed();

  private:
    prefs::PlayerPrefsDatetimeValue shownTime_;
    prefs::PlayerPrefsIntValue claimed_;
    prefs::PlayerPrefsIntValue variant_;
    prefs::PlayerPrefsBoolValue widgetNotification_;
    prefs::PlayerPrefsDatetimeValue lastOpen_;
};

}  // namespace game
