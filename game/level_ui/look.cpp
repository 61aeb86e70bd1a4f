/*
 * Builds the shared interface shapes out of engine UI objects and animates popups. Buttons and
 * cards have the same structure: a holder rect with a shadow image and a plate image as its
 * children, and the content inside the plate. MakePopup lays such a card over a dimmer and returns
 * the pointers that the sizing, opening and closing functions work on. Those functions scale or
 * resize the holder, which is the parent of popup.card, so that shadow and face change together.
 */
#include "game/level_ui/look.h"

#include <algorithm>
#include <utility>

#include "engine/tween/tweens.h"
#include "game/level_ui/back_button_handler.h"
#include "game/level_ui/button_with_pressed_content_offset.h"
#include "game/level_ui/icons.h"

namespace game::look {

namespace ui = engine::ui;
namespace tw = engine::tween;
using engine::Vector2;

namespace {

constexpr float kShadowDrop = 8;
constexpr float kPressedDrop = -4;
const Color kShadow = Color{0, 0, 0, 0.28f};

// A rounded plate with its shadow 8 px below, both filling `holder`.
ui::Image& ShadowedPlate(ui::RectTransform& holder, Color color, Vector2 size, float corner,
                         const char* name) {
    ui::Image& shadow = ui::MakeImage(holder, kShadow, size, "Shadow");
    shadow.SetCornerRadius(corner);
    // The shadow sticks out under the plate, and that strip must not take touches.
    shadow.raycastTarget = false;
    ui::Place(shadow, {0.5f, 0.5f}, {0, -kShadowDrop});
    ui::Image& plate = ui::MakeImage(holder, color, size, name);
    plate.SetCornerRadius(corner);
    return plate;
}

// Adds a group only when the object has none, so repeated calls work on the same alpha.
ui::CanvasGroup& GroupOf(engine::GameObject& object) {
    if (auto* group = object.GetComponent<ui::CanvasGroup>()) {
        return *group;
    }
    return object.AddComponent<ui::CanvasGroup>();
}

}  // namespace

std::string Bold(const std::string& text) {
    return "<b>" + text + "</b>";
}

// Bold is markup inside the text, so a caller that replaces the text later must pass it through
// Bold again to keep the weight.
ui::Text& MakeLabel(engine::Transform& parent, const std::string& text, Vector2 size, float fontSize,
                    Color color, bool bold, ui::TextAnchor alignment) {
    ui::TextStyle style{fontSize, color, alignment, true, fontSize * 0.5f};
    ui::Text& label = ui::MakeText(parent, bold ? Bold(text) : text, size, style, "Label");
    return label;
}

ui::Button& MakeButton(engine::Transform& parent, const std::string& label, Vector2 size, Color color,
                       std::function<void()> onClick, const std::string& name) {
    ui::RectTransform& holder = ui::MakeRect(parent, name, size);
    // Part names are a contract: "Plate", "Plate/Content" and the label inside are looked up by
    // path, so renaming one breaks those lookups.
    ui::Image& plate = ShadowedPlate(holder, color, size, kButtonCorner, "Plate");
    ui::RectTransform& content = ui::MakeStretched(plate.transform(), "Content");
    // An empty label creates no text object, which leaves the content free for a round button's
    // icon.
    if (!label.empty()) {
        // Text shrinks with buttons lower than 120: a height of 60 gives 56 * 0.5 = 28, while 120
        // or more keeps 56.
        MakeLabel(content, label, {size.x - 24, size.y - 12}, kButtonTextSize * std::min(1.0f, size.y / 120),
                  kTextLight);
    }
    ui::Button& button = holder.gameObject().AddComponent<ui::Button>();
    button.targetGraphic = &plate;
    button.colors.pressedColor = Color{0.9f, 0.9f, 0.9f, 1};
    button.colors.highlightedColor = Color::White();
    auto& offset = holder.gameObject().AddComponent<ButtonWithPressedContentOffset>();
    offset.content = &content;
    offset.yOffset = kPressedDrop;
    offset.button = &button;
    engine::Transform& punched = holder;
    button.onClick.Add([&punched] {
        // A punch still running is stopped and the scale put back to 1, or quick clicks would
        // start from a half-punched size and could leave the button off scale.
        tw::DOKill(punched);
        punched.SetLocalScale({1, 1, 1});
        tw::DOPunchScale(punched, {0.1f, 0.1f, 0}, 0.15f, 1, 0);
    });
    // An empty onClick is allowed; the button then only plays its punch.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    return button;
}

ui::Button& MakeRoundButton(engine::Transform& parent, float diameter, Color color,
                            const std::function<void(engine::Transform&, float)>& icon,
                            std::function<void()> onClick, const std::string& name) {
    ui::Button& button = MakeButton(parent, "", {diameter, diameter}, color, std::move(onClick), name);
    engine::Transform* content = button.transform().Find("Plate/Content");
    // A corner radius of half the diameter turns both square images into circles. The shadow needs
    // it too, or its corners would show behind the round plate.
    for (const char* part : {"Shadow", "Plate"}) {
        if (engine::Transform* t = button.transform().Find(part)) {
            t->gameObject().GetComponent<ui::Image>()->SetCornerRadius(diameter / 2);
        }
    }
    if (content != nullptr && icon) {
        // The icon gets 62% of the diameter: the close button's 104 gives about 64, which its own
        // factor of 0.8 brings to about 52.
        icon(*content, diameter * 0.62f);
    }
    return button;
}

ui::Button& MakeCloseButton(ui::Image& card, std::function<void()> onClick) {
    ui::Button& close = MakeRoundButton(
        card.transform(), 104, kDanger,
        [](engine::Transform& at, float size) { icons::Close(at, size * 0.8f, kTextLight); },
        std::move(onClick), "Close");
    ui::Place(close, {1, 1}, {24, 24});
    close.gameObject().AddComponent<BackButtonHandler>().button = &close;
    return close;
}

ui::Image& MakeCard(engine::Transform& parent, Vector2 size, const std::string& name) {
    ui::RectTransform& holder = ui::MakeRect(parent, name, size);
    // The caller gets the face, not the holder, so children go inside the card; the holder is
    // reached as the face's parent.
    return ShadowedPlate(holder, kPanel, size, kPanelCorner, "Face");
}

Popup MakePopup(engine::Transform& parent, const std::string& name, Vector2 cardSize,
                const std::string& title) {
    Popup popup;
    ui::RectTransform& root = ui::MakeStretched(parent, name);
    popup.root = &root.gameObject();
    GroupOf(*popup.root);
    popup.dimmer = &ui::MakeBlocker(root, Color{0, 0, 0, 0.5f}, "Dimmer");
    popup.card = &MakeCard(root, cardSize);
    ui::Image& header = ui::MakeImage(popup.card->transform(), kPanelHeader, {cardSize.x, 150}, "Header");
    header.cornerRadii = {0, 0, kPanelCorner, kPanelCorner};
    header.raycastTarget = false;
    ui::Place(header, {0.5f, 1});
    popup.title = &MakeLabel(header.transform(), title, {cardSize.x - 200, 110}, kTitleSize, kTextDark);
    popup.root->SetActive(false);
    return popup;
}

namespace {

// A node counts when it is active and it or a descendant has an enabled graphic. An inactive node
// rules out its whole subtree, and an active container that draws nothing does not count.
bool ShowsAnything(const engine::Transform& node) {
    if (!node.gameObject().activeSelf()) {
        return false;
    }
    if (const auto* graphic = node.gameObject().GetComponent<ui::Graphic>();
        graphic != nullptr && graphic->enabled()) {
        return true;
    }
    const auto& children = node.children();
    return std::any_of(children.begin(), children.end(),
                       [](const engine::Transform* c) { return ShowsAnything(*c); });
}

}  // namespace

void SetCardHeight(const Popup& popup, float height) {
    if (popup.card == nullptr || popup.card->transform().parent() == nullptr) {
        return;
    }
    // popup.card is only the face. The holder and each of its rect children get the new height and
    // keep their own width, so the shadow stays as tall as the face.
    auto* holder = static_cast<ui::RectTransform*>(popup.card->transform().parent());
    const float width = holder->sizeDelta().x;
    holder->SetSizeDelta({width, height});
    for (engine::Transform* plate : holder->children()) {
        if (auto* rect = dynamic_cast<ui::RectTransform*>(plate)) {
            rect->SetSizeDelta({rect->sizeDelta().x, height});
        }
    }
}

void FitCardToContent(const Popup& popup, float spacing, float minHeight) {
    if (popup.card == nullptr) {
        return;
    }
    float top = 0;
    float bottom = 0;
    for (const engine::Transform* child : popup.card->transform().children()) {
        const auto* rect = dynamic_cast<const ui::RectTransform*>(child);
        if (rect == nullptr || !ShowsAnything(*child)) {
            continue;
        }
        const float h = rect->sizeDelta().y;
        const float y = rect->anchoredPosition().y;
        // Measures how far a child reaches from its edge. At the top, pivot 1, height 100 and y
        // -150 give 100 + 150 = 250; at the bottom, pivot 0, height 120 and y 40 give 40 + 120 =
        // 160. With a spacing of 30 the card becomes 440 tall. Children anchored to neither edge
        // are left out.
        if (rect->anchorMin().y == 1 && rect->anchorMax().y == 1) {
            top = std::max(top, rect->pivot().y * h - y);
        } else if (rect->anchorMin().y == 0 && rect->anchorMax().y == 0) {
            bottom = std::max(bottom, y + (1 - rect->pivot().y) * h);
        }
    }
    SetCardHeight(popup, std::max(minHeight, top + spacing + bottom));
}

void OpenPopup(const Popup& popup) {
    if (popup.root == nullptr) {
        return;
    }
    popup.root->SetActive(true);
    engine::Transform& card = popup.card->transform().parent() != nullptr ? *popup.card->transform().parent()
                                                                          : popup.card->transform();
    ui::CanvasGroup& group = GroupOf(*popup.root);
    // A scale tween left from an earlier open or close would fight the new one, so it is stopped
    // before the start values are set.
    tw::DOKill(card);
    tw::DOKill(*popup.root);
    group.alpha = 1;
    card.SetLocalScale({0.8f, 0.8f, 1});
    tw::DOScale(card, 1.0f, 0.3f).SetEase(tw::Ease::OutBack);
    popup.dimmer->SetAlpha(0);
    ui::Image* dimmer = popup.dimmer;
    // The end value 0.5 is the dimmer's alpha from MakePopup; change the two together.
    tw::To(
        *dimmer, [](ui::Image& i) { return i.color().a; }, [](ui::Image& i, float a) { i.SetAlpha(a); }, 0.5f,
        0.2f);
}

void ClosePopup(const Popup& popup) {
    // Closing a popup that is already hidden does nothing, so no tween starts on an inactive root.
    if (popup.root == nullptr || !popup.root->activeSelf()) {
        return;
    }
    engine::Transform& card = *popup.card->transform().parent();
    ui::CanvasGroup& group = GroupOf(*popup.root);
    tw::DOKill(card);
    // The callback gets its own copy of the pointer, because the caller's Popup may be gone before
    // the 0.2 s are over.
    engine::GameObject* root = popup.root;
    tw::DOScale(card, 0.9f, 0.2f).SetEase(tw::Ease::InQuad);
    tw::To(
        group, [](ui::CanvasGroup& g) { return g.alpha; }, [](ui::CanvasGroup& g, float a) { g.alpha = a; },
        0.0f, 0.2f)
        .SetEase(tw::Ease::InQuad)
        .OnComplete([root, &group] {
            // The root is hidden before alpha returns to 1, so the faded card does not flash back,
            // and a later activation finds the group opaque.
            root->SetActive(false);
            group.alpha = 1;
        });
}

void HidePopup(const Popup& popup) {
    if (popup.root != nullptr) {
        popup.root->SetActive(false);
    }
}

ui::Canvas& MakeSceneCanvas(engine::Engine& engine, const std::string& name, int order) {
    ui::Canvas& canvas = ui::MakeCanvas(engine, name, order, {1080, 1920});
    // The whole design frame fits every screen: a wider or taller one only adds margin.
    canvas.GetComponent<ui::CanvasScaler>()->screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
    return canvas;
}

}  // namespace game::look
