#include "game/meta/reward_display.h"

#include <string>
#include <vector>

#include "engine/game_object.h"
#include "engine/ui/builders.h"
#include "game/flow/game_manager.h"
#include "game/level_ui/icons.h"
#include "game/level_ui/look.h"
#include "game/level_ui/transform_extension.h"
#include "game/level_ui/ui_manager.h"
#include "game/meta/currency_counter.h"

namespace game {

namespace ui = engine::ui;

namespace {
constexpr float kItemWidth = 220;
constexpr float kIconSize = 110;
}  // namespace

void RewardDisplay::SetReward(const RewardRemoteConfig& reward) {
    reward_ = reward;
    TransformExtension::ClearChildren(transform());
    auto* rect = ui::RectOf(*this);
    if (rect == nullptr) {
        return;
    }
    struct Item {
        int amount;
        int kind;
    };
    std::vector<Item> items;
    for (const Item item : {Item{reward.coins, 0}, Item{reward.hammers, 1}, Item{reward.shuffles, 2}}) {
        if (item.amount >= 1) {
            items.push_back(item);
        }
    }
    const float width = kItemWidth * static_cast<float>(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ui::RectTransform& holder = ui::MakeRect(*rect, "Reward", {kItemWidth, 200});
        ui::Place(holder, {0.5f, 0.5f}, {-width / 2 + kItemWidth * (static_cast<float>(i) + 0.5f), 0});
        ui::RectTransform& iconHolder = ui::MakeRect(holder, "Icon", {kIconSize, kIconSize});
        ui::Place(iconHolder, {0.5f, 1});
        if (items[i].kind == 0) {
            coinsIcon_ = &icons::Coin(iconHolder, kIconSize);
        } else if (items[i].kind == 1) {
            icons::Hammer(iconHolder, kIconSize);
        } else {
            icons::Shuffle(iconHolder, kIconSize, look::kSecondary);
        }
        ui::Text& amount = look::MakeLabel(holder, std::to_string(items[i].amount), {kItemWidth, 70},
                                           look::kCounterSize, look::kTextDark);
        ui::Place(amount, {0.5f, 0});
    }
}

void RewardDisplay::Fly(std::function<void()> onComplete) {
    StartCoroutine(FlyRoutine(std::move(onComplete)));
}

engine::Routine RewardDisplay::FlyRoutine(std::function<void()> onComplete) {
    GameManager* manager = GameManager::Instance();
    UiManager* ui = manager != nullptr ? manager->GetUiManager() : nullptr;
    if (reward_.coins >= 1 && ui != nullptr && ui->GetCoinsCounter() != nullptr) {
        StartCoroutine(ui->GetCoinsCounter()->TweenCollect(coinsIcon_, reward_.coins, 1, 0.7f));
    }
    co_await engine::WaitForSeconds(FlightDuration);
    if (onComplete) {
        onComplete();
    }
}

}  // namespace game
