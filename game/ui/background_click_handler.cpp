/*
 * Passes each pointer click on to two events, the plain one first, then the one carrying the event
 * data.
 */
#include "game/ui/background_click_handler.h"

namespace game {

void BackgroundClickHandler::OnPointerClick(engine::ui::PointerEventData& eventData) {
    onClick.Invoke();
    onClickExtended.Invoke(eventData);
}

}  // namespace game
