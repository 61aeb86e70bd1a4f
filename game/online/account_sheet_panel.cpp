/*
 * Builds a modal sign-in sheet in code and turns the way it closes into an answer for the caller.
 * Sheet wraps Show in a function that sign-in code can hold; Show makes the canvas, gives the
 * callback to the component on it and points both buttons at Answer. Answer and OnDestroy each
 * take the callback out of answer_ before calling it, so whichever runs first answers and the
 * other finds nothing left.
 */
#include "game/online/account_sheet_panel.h"

#include <string>
#include <utility>

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/ui/look.h"

namespace game {

namespace ui = engine::ui;

namespace {
// Above the game's popups and toasts: it stands for the system's own sheet.
constexpr int kSheetOrder = 30000;
}  // namespace

AccountSheetPanel& AccountSheetPanel::Show(engine::Engine& engine,
                                           const platform::AccountSheetRequest& request,
                                           std::function<void(platform::AccountSheetChoice)> answer) {
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "AccountSheet", kSheetOrder);
    // Without this a scene load would destroy the canvas, and OnDestroy would answer Cancel in the
    // middle of a sign-in.
    engine.DontDestroyOnLoad(canvas.gameObject());
    auto& sheet = canvas.gameObject().AddComponent<AccountSheetPanel>();
    sheet.answer_ = std::move(answer);

    engine::Transform& root = canvas.transform();
    ui::MakeBlocker(root, engine::Color{0, 0, 0, 0.5f}, "Dimmer");
    ui::Image& panel = ui::MakeImage(root, look::kPanel, {1080, 720}, "Sheet");
    panel.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    ui::Place(panel, {0.5f, 0});
    engine::Transform& body = panel.transform();

    ui::Image& header = ui::MakeImage(body, look::kPanelHeader, {1080, 130}, "Header");
    header.cornerRadii = {0, 0, look::kPanelCorner, look::kPanelCorner};
    header.raycastTarget = false;
    ui::Place(header, {0.5f, 1});
    look::MakeLabel(header.transform(), "Sign in with " + request.provider, {1000, 100}, look::kBodySize,
                    look::kTextDark);

    const std::string initial = request.accountName.empty() ? "?" : request.accountName.substr(0, 1);
    ui::Image& avatar = ui::MakeCircle(body, look::kSecondary, 140, "Avatar");
    avatar.raycastTarget = false;
    ui::Place(avatar, {0.5f, 1}, {0, -170});
    look::MakeLabel(avatar.transform(), initial, {140, 140}, look::kTitleSize, look::kTextLight);
    ui::Text& name =
        look::MakeLabel(body, request.accountName, {1000, 80}, look::kCounterSize, look::kTextDark);
    ui::Place(name, {0.5f, 1}, {0, -330});
    ui::Text& note = look::MakeLabel(body, "A stand-in account on this computer", {1000, 60},
                                     look::kSmallSize, look::kTextMuted, false);
    ui::Place(note, {0.5f, 1}, {0, -410});

    // The button lambdas hold a reference to the sheet, which stays valid because the buttons sit
    // under the canvas object that owns it.
    ui::Button& cont = look::MakeButton(
        body, "Continue", {440, look::kMainButtonHeight}, look::kPrimary,
        [&sheet] { sheet.Answer(platform::AccountSheetChoice::Continue); }, "Continue");
    ui::Place(cont, {0.5f, 0}, {240, 80});
    // The offsets of 240 and -240 put the two 440-wide buttons 480 apart, which leaves a gap of
    // 40.
    ui::Button& cancel = look::MakeButton(
        body, "Cancel", {440, look::kMainButtonHeight}, look::kSecondary,
        [&sheet] { sheet.Answer(platform::AccountSheetChoice::Cancel); }, "Cancel");
    ui::Place(cancel, {0.5f, 0}, {-240, 80});
    return sheet;
}

platform::AccountSheet AccountSheetPanel::Sheet() {
    return [](const platform::AccountSheetRequest& request,
              std::function<void(platform::AccountSheetChoice)> answer) {
        // The engine is looked up when the sheet is asked for, not when Sheet is installed.
        if (auto* engine = engine::Engine::TryCurrent()) {
            Show(*engine, request, std::move(answer));
        } else if (answer) {
            // With no engine nothing can be shown, so the caller gets Cancel at once instead of
            // waiting.
            answer(platform::AccountSheetChoice::Cancel);
        }
    };
}

void AccountSheetPanel::Answer(platform::AccountSheetChoice choice) {
    auto answer = std::exchange(answer_, {});
    if (!answer) {
        return;
    }
    // answer_ is already empty here, so the OnDestroy that follows does not add a Cancel to the
    // player's choice. The callback runs from the local copy and does not need the component.
    engine::Destroy(gameObject());
    answer(choice);
}

void AccountSheetPanel::OnDestroy() {
    if (auto answer = std::exchange(answer_, {})) {
        answer(platform::AccountSheetChoice::Cancel);
    }
}

}  // namespace game
