/*
 * Shows the displayed coin balance and animates won coins flying into it. Init subscribes to the
 * visual data, and TweenCollect splits an amount into coins, launches them one after another and
 * waits on flying_, the list of coins still under way. A landing coin goes through Land, which
 * raises the displayed amount, and a coin that is lost goes through Forget. When the list empties,
 * Sync brings the display to the real balance.
 */
#include "game/meta/currency_counter.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/random.h"
#include "engine/tween/tweens.h"
#include "game/level_ui/audio_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/meta/lobby_manager.h"
#include "game/state/currency_data.h"
#include "game/state/game_data.h"
#include "game/state/saturating.h"

namespace game {

namespace tw = engine::tween;

namespace {

constexpr int kMaxCoins = 6;
constexpr float kCoinSize = 96;
constexpr float kSpread = 45;

// The worth of each flying coin: one each up to six, else six with the rest on the last.
std::vector<int> SplitCoins(int amount) {
    if (amount <= 0) {
        return {};
    }
    // Six coins or fewer fly as single ones: 6 gives six coins worth 1.
    if (amount < kMaxCoins + 1) {
        return std::vector<int>(static_cast<std::size_t>(amount), 1);
    }
    std::vector<int> coins(kMaxCoins, amount / kMaxCoins);
    // The last coin takes the remainder so that the worths add up to the amount: 20 gives five
    // coins of 3 and a last one of 5.
    coins.back() = amount - (kMaxCoins - 1) * (amount / kMaxCoins);
    return coins;
}

}  // namespace

void CurrencyCounter::Init(GameVisualData& visualData) {
    visualData_ = &visualData;
    engine::Handle<CurrencyCounter> self(this);
    visualData.CoinsChanged().Add([self](int coins) {
        if (CurrencyCounter* counter = self.Get()) {
            counter->SetAmount(coins, true);
        }
    });
    // The first amount is set by hand, since the subscription reports later changes only.
    SetAmount(visualData.GetCoins().GetAmount(), false);
}

void CurrencyCounter::SetAmount(int amount, bool /*playEffect*/) {
    if (engine::ui::Text* label = labelAmount.Get()) {
        label->SetText(look::Bold(std::to_string(amount)));
    }
    if (engine::GameObject* badge = freeCoinsBadge.Get()) {
        const CurrencyData& coins = GameData::Inst().GetCoinsData();
        // The badge needs a lobby in the scene, the feature unlocked and no waiting time left. It
        // is refreshed only when the amount is set.
        badge->SetActive(LobbyManager::Instance() != nullptr && coins.IsFreeCoinsUnlocked() &&
                         coins.GetFreeCoinsTimeRemaining() == engine::TimeSpan::Zero);
    }
}

engine::Routine CurrencyCounter::TweenCollect(engine::Handle<engine::ui::RectTransform> source,
                                              int coinsAmount, float startScaleRate, float durationRate) {
    const std::vector<int> coins = SplitCoins(coinsAmount);
    engine::ui::RectTransform* target = coinIcon.Get();
    if (coins.empty() || target == nullptr || source.Get() == nullptr) {
        if (!coins.empty() && visualData_ != nullptr) {
            // Nowhere to fly from or to: the display catches up at once.
            visualData_->Sync();
        }
        // With nothing to fly the routine still lasts one frame.
        co_await engine::NextFrame();
        co_return;
    }
    float interval = 0;
    // The routine may be run by another object, which outlives this one.
    const engine::Handle<CurrencyCounter> self(this);
    for (const int worth : coins) {
        // The delay adds up over the coins, so at a rate of 1 each leaves 0.05 to 0.065 s after
        // the one before.
        interval += (engine::Random::Range(0.0f, 0.015f) + 0.05f) * durationRate;
        engine::ui::RectTransform& coin = icons::Coin(*source.Get(), kCoinSize);
        coin.SetLocalScale({startScaleRate, startScaleRate, 1});
        // Made at the source but moved under the counter's icon, so that local {0, 0, 0} is where
        // the flight ends.
        coin.SetParent(target, true);
        flying_.emplace_back(&coin.gameObject());
        // A random direction from -45 to 90 degrees, in radians, for the first swing outwards of
        // length kSpread.
        const float angle = engine::Random::Range(-45.0f, 90.0f) * 3.14159265f / 180;
        const engine::Vector3 spread{kSpread * std::cos(angle), kSpread * std::sin(angle), 0};
        engine::GameObject* copy = &coin.gameObject();
        auto sequence = tw::MakeSequence();
        // At a rate of 1 the coin swings out for 0.5 s and flies in for 0.5 s while it grows for
        // 0.3 s and shrinks for 0.8 s. It therefore lands 1.1 s after its delay, when the longer
        // scaling ends.
        sequence.AppendInterval(interval)
            .Append(tw::DOScale(coin, startScaleRate * 1.3f, 0.3f * durationRate).SetEase(tw::Ease::OutSine))
            .Append(tw::DOScale(coin, 0.2f, 0.8f * durationRate).SetEase(tw::Ease::InSine))
            .Insert(
                interval,
                tw::DOLocalMove(coin, spread, 0.5f * durationRate).SetRelative().SetEase(tw::Ease::OutSine))
            .Insert(interval + 0.5f * durationRate,
                    tw::DOLocalMove(coin, {0, 0, 0}, 0.5f * durationRate).SetEase(tw::Ease::InSine))
            .AppendCallback([self, copy, worth] {
                if (CurrencyCounter* counter = self.Get()) {
                    counter->Land(copy, worth);
                }
                engine::Destroy(*copy);
            })
            .OnKill([self, copy] {
                // Covers a flight that is cut short. After a normal landing the coin is already
                // off the list and this changes nothing.
                if (CurrencyCounter* counter = self.Get()) {
                    counter->Forget(copy);
                }
            })
            .SetLink(*copy);
    }
    // flying_ is shared, so overlapping collections end together when the list is empty. A
    // destroyed counter ends the wait too.
    co_await engine::WaitUntil([self] { return self == nullptr || self->flying_.empty(); });
}

void CurrencyCounter::Land(const engine::GameObject* coin, int worth) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayGetCoin();
    }
    if (visualData_ != nullptr) {
        CurrencyVisualData& coins = visualData_->GetCoins();
        // Capped at the real balance: with 95 shown, a coin worth 10 and a balance of 100, the
        // display stops at 100.
        coins.SetAmount(std::min(SaturatingAdd(coins.GetAmount(), worth), GameData::Inst().GetCoins()));
    }
    Forget(coin);
}

void CurrencyCounter::Forget(const engine::GameObject* coin) {
    const auto before = flying_.size();
    std::erase_if(flying_, [coin](const engine::Handle<engine::GameObject>& c) {
        return c.Get() == nullptr || c.Get() == coin;
    });
    // Syncs only when this call emptied the list, so a repeated Forget for the last coin does not
    // sync again.
    if (before > 0 && flying_.empty() && visualData_ != nullptr) {
        visualData_->Sync();
    }
}

// Forget(nullptr) removes just the dead handles, so TweenCollect does not wait for a coin that no
// longer exists.
void CurrencyCounter::LateUpdate() {
    if (flying_.empty()) {
        return;
    }
    // A coin whose copy was destroyed on the way never lands.
    Forget(nullptr);
}

}  // namespace game
