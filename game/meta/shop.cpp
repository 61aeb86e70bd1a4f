/*
 * Opens and closes the shop's popup through the look helpers, noting and reporting the opening
 * context before the popup appears.
 */
#include "game/meta/shop.h"

#include "engine/game_object.h"
#include "game/state/custom_analytics.h"

namespace game {

void Shop::Init() {
    look::HidePopup(popup);
}

void Shop::Show(const std::string& context) {
    lastContext_ = context;
    CustomAnalyticsWrapper::Analytics().SendEvent(CustomAnalytics::EventShopShown, context);
    look::OpenPopup(popup);
}

void Shop::Hide() {
    look::ClosePopup(popup);
}

bool Shop::IsShown() const {
    // A shop whose popup has no root yet counts as hidden.
    return popup.root != nullptr && popup.root->activeSelf();
}

}  // namespace game
