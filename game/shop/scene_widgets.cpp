/*
 * Builds interface pieces in code: each function creates the objects, places them, hands the new
 * component pointers to its parts and returns it. The pieces that must not be seen at first, the
 * message box and the free-coins badge, are switched off as the last step of their setup.
 */
#include "game/shop/scene_widgets.h"

#include "engine/game_object.h"
#include "engine/ui/ui.h"
#include "game/services/audio_manager.h"
#include "game/shop/currency_counter.h"
#include "game/ui/fade_manager.h"
#include "game/ui/icons.h"
#include "game/ui/look.h"
#include "game/ui/message_box_panel.h"

namespace game {

namespace ui = engine::ui;

engine::Camera& MakeSceneBasics(engine::Engine& engine) {
    ui::EventSystem::For(engine);
    // Reuses a running AudioManager, so building a further scene does not add a second one.
    if (AudioManager::Instance() == nullptr) {
        engine.CreateGameObject("AudioManager").AddComponent<AudioManager>();
    }
    auto& camera = engine.CreateGameObject("Main Camera").AddComponent<engine::Camera>();
    camera.taggedMain = true;
    camera.orthographic = true;
    camera.backgroundColor = look::kNavyTop;
    return camera;
}

FadeManager& MakeFadeManager(engine::Engine& engine) {
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "Fade", look::kFadeOrder);
    ui::Image& panel = ui::MakeBlocker(canvas.transform(), look::kNavyBottom, "FadePanel");
    auto& fade = canvas.gameObject().AddComponent<FadeManager>();
    // The fade component sits on the canvas while the image it works on is a child, so it has to
    // be told which one.
    fade.fadePanel = &panel;
    return fade;
}

MessageBoxPanel& MakeMessageBoxPanel(engine::Engine& engine) {
    ui::Canvas& canvas = look::MakeSceneCanvas(engine, "Toasts", look::kToastOrder);
    ui::RectTransform& root = ui::MakeStretched(canvas.transform(), "MessageBoxPanel");
    auto& panel = root.gameObject().AddComponent<MessageBoxPanel>();
    ui::Image& box = ui::MakeImage(root, look::kTextDark.WithAlpha(0.94f), {900, 170}, "Message");
    box.SetCornerRadius(look::kButtonCorner + 20);
    // The message box must not catch input: with this and blocksRaycasts off, presses reach
    // whatever lies beneath it.
    box.raycastTarget = false;
    ui::Place(box, {0.5f, 0.5f}, {0, 240});
    auto& group = box.gameObject().AddComponent<ui::CanvasGroup>();
    group.blocksRaycasts = false;
    // The 840 by 140 label inside the 900 by 170 box leaves 30 at each side and 15 above and
    // below. Wrapping keeps a long message within that width.
    ui::Text& text = look::MakeLabel(box.transform(), "", {840, 140}, look::kBodySize, look::kTextLight);
    text.wrap = true;
    panel.message = &group;
    panel.messageText = &text;
    // Switches off the root, which also carries the component, so the whole panel starts inactive.
    root.gameObject().SetActive(false);
    return panel;
}

// The plus button goes back through addButton, whose earlier value is overwritten, as the counter
// itself gets no pointer to it.
CurrencyCounter& MakeCoinsCounter(engine::Transform& parent, ui::Button*& addButton) {
    ui::Image& pill = ui::MakeImage(parent, look::kPlate, {320, 96}, "CoinsCounter");
    // Half of the height of 96, which makes the ends fully round.
    pill.SetCornerRadius(48);
    pill.raycastTarget = false;
    ui::Place(pill, {1, 1}, {-look::kSideMargin, -82});
    auto& counter = pill.gameObject().AddComponent<CurrencyCounter>();
    ui::RectTransform& icon = icons::Coin(pill.transform(), 112);
    ui::Place(icon, {0, 0.5f}, {-36, 0});
    ui::Text& amount =
        look::MakeLabel(pill.transform(), "0", {180, 80}, look::kCounterSize, look::kTextLight);
    ui::Place(amount, {0.5f, 0.5f}, {-4, 0});
    // Apart from this button, the pill's own image and the badge take no raycasts, so they do not
    // compete with it for presses.
    addButton = &look::MakeRoundButton(
        pill.transform(), 84, look::kPrimary,
        [](engine::Transform& at, float size) { icons::Plus(at, size * 0.8f, look::kTextLight); }, {},
        "AddCoins");
    ui::Place(*addButton, {1, 0.5f}, {14, 0});
    ui::Image& badge = ui::MakeCircle(pill.transform(), look::kDanger, 40, "FreeCoinsBadge");
    badge.raycastTarget = false;
    ui::Place(badge, {1, 1}, {30, 14});
    look::MakeLabel(badge.transform(), "!", {40, 40}, 30, look::kTextLight);
    // Starts hidden; the counter gets the object below and can switch it on.
    badge.gameObject().SetActive(false);
    counter.labelAmount = &amount;
    counter.coinIcon = &icon;
    counter.freeCoinsBadge = &badge.gameObject();
    return counter;
}

}  // namespace game
