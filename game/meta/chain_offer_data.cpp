/*
 * Runs the chain offer as a repeating cycle held in saved values: start time, claimed blocks and
 * chosen variant. A cycle is open for timerMinutes, then cools down for cooldownMinutes.
 * ClaimedBlocks, CurrentVariant, CurrentVariantIndex and GetState first call
 * CheckShouldSwitchOffer, so merely reading them can start a new cycle and clear the claims.
 * StoredVariant and BlockClaimed skip that check and work on the cycle as saved.
 */
#include "game/meta/chain_offer_data.h"

#include <limits>

#include "engine/log.h"
#include "engine/random.h"
#include "engine/rounding.h"
#include "game/meta/offer_clock.h"
#include "game/state/adjustable_date_time.h"
#include "game/state/custom_event_catalogue.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"
#include "game/state/zarn_kit_config_wrapper.h"

namespace game {

namespace {

// Saturates, so an absurd remote value gives the longest span instead of a wrapped one.
engine::TimeSpan Minutes(std::int64_t minutes) {
    return SaturatingSpan(minutes, engine::TimeSpan::TicksPerMinute);
}

}  // namespace

std::string ToString(ChainOfferStatus status) {
    switch (status) {
        case ChainOfferStatus::Locked:
            return "Locked";
        case ChainOfferStatus::Available:
            return "Available";
        case ChainOfferStatus::Claimed:
            return "Claimed";
        case ChainOfferStatus::Cooldown:
            return "Cooldown";
    }
    return std::to_string(static_cast<int>(status));
}

ChainOfferData::ChainOfferData()
    : shownTime_(KeyShownTime, prefs::kNeverDate),
      claimed_(KeyClaimed, 0, engine::kNonNegativeInt),
      variant_(KeyVariant, -1, {-1, std::numeric_limits<int>::max()}),
      widgetNotification_(KeyWidgetNotification, true),
      lastOpen_(KeyLastOpen, prefs::kNeverDate) {
    // The remote list may have shrunk since the index was saved: 4 with three variants left
    // becomes 2.
    const auto variants = static_cast<int>(ZarnKitConfigWrapper::GameConfig()->chainOffer.variants.size());
    // Min first, then max: with no remote variants an index above 0 ends as -1 ("none").
    variant_.SetValue(engine::Clamp(variant_.GetValue(), 0, variants - 1));
}

bool ChainOfferData::IsUnlocked() {
    const int level = GameData::Inst().GetCurrentLevelNumber();
    return level >= ZarnKitConfigWrapper::GameConfig()->chainOfferFromLevel;
}

engine::TimeSpan ChainOfferData::SinceCycleStart() const {
    return AdjustableDateTime::UtcNow() - shownTime_.GetValue();
}

void ChainOfferData::CheckShouldSwitchOffer() {
    if (!IsUnlocked()) {
        return;
    }
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const auto& offer = config->chainOffer;
    // Added in 64 bits, since two large minute counts could overflow an int.
    const engine::TimeSpan cycle =
        Minutes(static_cast<std::int64_t>(offer.timerMinutes) + offer.cooldownMinutes);
    // With a timer of 60 and a cooldown of 30 the saved cycle lasts through minute 90; after that,
    // or with no variant chosen, a new one starts.
    if (SinceCycleStart() <= cycle && variant_.GetValue() >= 0) {
        return;
    }
    shownTime_.SetValue(AdjustableDateTime::UtcNow());
    claimed_.SetValue(0);
    // The last variant is not excluded, so the same one can come up twice running.
    variant_.SetValue(engine::Random::Range(0, static_cast<int>(offer.variants.size())));
    widgetNotification_.SetValue(true);
    lastOpen_.Delete();
}

std::optional<ChainOfferVariantConfig> ChainOfferData::StoredVariant() const {
    const auto config = ZarnKitConfigWrapper::GameConfig();
    const int index = variant_.GetValue();
    if (index < 0 || index >= static_cast<int>(config->chainOffer.variants.size())) {
        return std::nullopt;
    }
    return config->chainOffer.variants[static_cast<std::size_t>(index)];
}

int ChainOfferData::ClaimedBlocks() {
    CheckShouldSwitchOffer();
    return claimed_.GetValue();
}

std::optional<ChainOfferVariantConfig> ChainOfferData::CurrentVariant() {
    CheckShouldSwitchOffer();
    return StoredVariant();
}

int ChainOfferData::CurrentVariantIndex() {
    CheckShouldSwitchOffer();
    return variant_.GetValue();
}

ChainOfferStatus ChainOfferData::GetState() {
    if (!IsUnlocked()) {
        return ChainOfferStatus::Locked;
    }
    CheckShouldSwitchOffer();
    const auto variant = StoredVariant();
    const int blocks = variant ? static_cast<int>(variant->blocks.size()) : 0;
    // Tested before the cooldown, so a finished chain stays Claimed until the next cycle. With no
    // variant there are 0 blocks, which also reads as Claimed.
    if (claimed_.GetValue() >= blocks) {
        return ChainOfferStatus::Claimed;
    }
    if (SinceCycleStart() > Minutes(ZarnKitConfigWrapper::GameConfig()->chainOffer.timerMinutes)) {
        return ChainOfferStatus::Cooldown;
    }
    return ChainOfferStatus::Available;
}

bool ChainOfferData::ShouldForceOpen() {
    if (GetState() != ChainOfferStatus::Available) {
        return false;
    }
    const auto variant = StoredVariant();
    const int next = claimed_.GetValue();
    // Blocks are taken in order, so the claimed count is the index of the next one: after 2
    // claims, index 2. Only a free block may force the offer open.
    if (!variant || next < 0 || next >= static_cast<int>(variant->blocks.size()) ||
        !variant->blocks[static_cast<std::size_t>(next)].inAppId.empty()) {
        return false;
    }
    return AdjustableDateTime::UtcNow() - lastOpen_.GetValue() >
           engine::TimeSpan::FromHours(ForceOpenIntervalHours);
}

void ChainOfferData::OnForcedOpen() {
    lastOpen_.SetValue(AdjustableDateTime::UtcNow());
}

engine::TimeSpan ChainOfferData::GetTimerRemaining() {
    // Asked first because it may start a new cycle and move the start time used below. A state
    // other than Available is logged but still gets an answer: with a 60-minute timer, minute 45
    // gives 15 and minute 70 gives -10.
    const ChainOfferStatus state = GetState();
    if (state != ChainOfferStatus::Available) {
        engine::Debug::LogError("Getting chain offer time left in weird state: " + ToString(state));
    }
    const engine::TimeSpan open = Minutes(ZarnKitConfigWrapper::GameConfig()->chainOffer.timerMinutes);
    const engine::TimeSpan since = SinceCycleStart();
    // Both are far inside the tick range unless the remote timer is absurd; then "for ever".
    if (open == engine::TimeSpan::MaxValue) {
        return open;
    }
    return open - since;
}

void ChainOfferData::BlockClaimed() {
    const int block = claimed_.GetValue();
    claimed_.SetValue(SaturatingAdd(block, 1));
    // Sends the count from before the claim, so the first block is reported as 0.
    ZarnCustomAnalyticsEvents::Get().ChainClaimed.Track(variant_.GetValue(), block);
}

}  // namespace game
