/*
 * Keeps one process-wide line of objects that compete for the back key, with the newest at the
 * end. Enabling a handler appends its object and disabling removes it. Each enabled handler polls
 * Escape in Update, but only the one whose object is last clicks its button. The shared frame
 * number limits this to one click per frame.
 */
#include "game/ui/back_button_handler.h"

#include <algorithm>
#include <cstdint>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/builders.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"

namespace game {

namespace {

struct Line {
    std::vector<engine::Handle<engine::GameObject>> handlers;
    // One press is one back step: a panel closed by it must not pass the same press on to the
    // handler that is topmost next.
    std::int64_t lastHandledFrame = -1;
};

Line& TheLine() {
    static Line line;
    return line;
}

// Searches from the end, so the newest entry goes first: removing A from A, B, A leaves A, B. A
// reverse iterator's base() points one element further on, hence the std::next before the
// conversion to erase the match itself.
void Remove(const engine::GameObject& object) {
    auto& handlers = TheLine().handlers;
    const auto found = std::find_if(handlers.rbegin(), handlers.rend(),
                                    [&](const auto& handle) { return handle.Get() == &object; });
    if (found != handlers.rend()) {
        handlers.erase(std::next(found).base());
    }
}

}  // namespace

// The blocker needs no handler of its own. While it is last, no handler finds its own object there
// and the key does nothing.
void BackButtonHandler::PreventBackButtonWorking(engine::GameObject& blocker) {
    TheLine().handlers.emplace_back(&blocker);
}

const std::vector<engine::Handle<engine::GameObject>>& BackButtonHandler::AllHandlers() {
    return TheLine().handlers;
}

void BackButtonHandler::ResetForTests() {
    TheLine() = {};
}

void BackButtonHandler::OnEnable() {
    TheLine().handlers.emplace_back(&gameObject());
}

void BackButtonHandler::OnDisable() {
    Remove(gameObject());
}

void BackButtonHandler::Update() {
    if (!engine().input().GetKeyDown(engine::Key::Escape)) {
        return;
    }
    Line& line = TheLine();
    const std::int64_t frame = engine().time().frameCount;
    if (line.lastHandledFrame == frame) {
        return;
    }
    // Blockers have no OnDisable to take them out, so destroyed or inactive objects are dropped
    // here, before the topmost entry is read.
    std::erase_if(line.handlers, [](const auto& handle) {
        const engine::GameObject* object = handle.Get();
        return object == nullptr || !object->activeInHierarchy();
    });
    if (line.handlers.empty() || line.handlers.back().Get() != &gameObject()) {
        return;
    }
    // Claimed before the click, because the click may close this panel and make another handler
    // topmost, whose Update can still run in this frame. A handler without a button uses up the
    // press too.
    line.lastHandledFrame = frame;
    if (!button) {
        button = gameObject().GetComponent<engine::ui::Button>();
    }
    if (engine::ui::Button* target = button.Get()) {
        target->onClick.Invoke();
    }
}

engine::ui::Button& MakePopupCloseButton(engine::ui::Image& card, std::function<void()> onClick) {
    engine::ui::Button& close = look::MakeRoundButton(
        card.transform(), 104, look::kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, look::kTextLight); },
        std::move(onClick), "Close");
    engine::ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    return close;
}

}  // namespace game
