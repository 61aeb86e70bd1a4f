#pragma once

#include <functional>
#include <string>

#include "engine/math.h"
#include "engine/ui/ui.h"

// The game's visual language for interface made in code: colours, sizes and the few shapes every
// panel is built from, so that panels of both scenes look like one game.
namespace game::look {

using engine::Color;
using engine::ui::Rgb;

inline constexpr Color kNavyTop = Rgb(0x1B1F3B);
inline constexpr Color kNavyBottom = Rgb(0x111427);
inline constexpr Color kPlate = Rgb(0x2A2F55);
inline constexpr Color kPrimary = Rgb(0x34C76F);
inline constexpr Color kSecondary = Rgb(0x3F8CF2);
inline constexpr Color kDanger = Rgb(0xF25C6B);
inline constexpr Color kGold = Rgb(0xFFC933);
inline constexpr Color kTextLight = Rgb(0xFFFFFF);
inline constexpr Color kTextDark = Rgb(0x2B2D42);
inline constexpr Color kTextMuted = Rgb(0x8A8DA6);
inline constexpr Color kPanel = Rgb(0xFFFFFF);
inline constexpr Color kPanelHeader = Rgb(0xF0F0F0);  // 6% darker than the panel
inline constexpr Color kPanelInset = Rgb(0xF2F3F8);
// A control that cannot be used yet.
inline constexpr Color kLocked = Rgb(0xA9ADC1);

inline constexpr float kPanelCorner = 40;
inline constexpr float kButtonCorner = 28;
inline constexpr float kMainButtonHeight = 120;
inline constexpr float kSideMargin = 48;
inline constexpr float kTopMargin = 96;

inline constexpr float kTitleSize = 72;
inline constexpr float kButtonTextSize = 56;
inline constexpr float kCounterSize = 48;
inline constexpr float kBodySize = 40;
inline constexpr float kSmallSize = 32;

// Canvas orders of the two scenes: the heads-up display, popups over it, toasts, the fade.
inline constexpr int kHudOrder = 0;
inline constexpr int kPopupOrder = 10;
inline constexpr int kToastOrder = 50;
inline constexpr int kFadeOrder = 100;

// Bold text for titles, numbers and buttons.
std::string Bold(const std::string& text);

// A label in the game's type.
engine::ui::Text& MakeLabel(engine::Transform& parent, const std::string& text, engine::Vector2 size,
                            float fontSize, Color color, bool bold = true,
                            engine::ui::TextAnchor alignment = engine::ui::TextAnchor::MiddleCenter);

// A rounded action button with a shadow under it: its content sinks 4 px and the plate darkens
// while pressed, and it punches to 1.1 when clicked.
engine::ui::Button& MakeButton(engine::Transform& parent, const std::string& label, engine::Vector2 size,
                               Color color, std::function<void()> onClick,
                               const std::string& name = "Button");
// A round button holding only an icon (built by `icon` into the given parent and size).
engine::ui::Button& MakeRoundButton(engine::Transform& parent, float diameter, Color color,
                                    const std::function<void(engine::Transform&, float)>& icon,
                                    std::function<void()> onClick, const std::string& name);

// A popup's close button on the top right corner of its card, with the back key behind it.
engine::ui::Button& MakeCloseButton(engine::ui::Image& card, std::function<void()> onClick);

// A white card with 40 px corners and a drop shadow 8 px below it.
engine::ui::Image& MakeCard(engine::Transform& parent, engine::Vector2 size,
                            const std::string& name = "Card");

// A popup: a full-screen 50% dimmer that takes every touch behind it, a card in the middle, and a
// header band with the title. The root starts hidden.
struct Popup {
    engine::GameObject* root = nullptr;
    engine::ui::Image* dimmer = nullptr;
    engine::ui::Image* card = nullptr;
    engine::ui::Text* title = nullptr;
};
Popup MakePopup(engine::Transform& parent, const std::string& name, engine::Vector2 cardSize,
                const std::string& title);

// Sets the card's height, about its middle: what is anchored to its top or bottom edge follows.
void SetCardHeight(const Popup& popup, float height);
// Makes the card just tall enough for what it shows now: the shown children anchored to its top
// edge, `spacing` of room, those anchored to its bottom edge; never shorter than `minHeight`.
void FitCardToContent(const Popup& popup, float spacing, float minHeight = 0);

// Opens a popup: the card scales from 0.8 to 1 (OutBack, 0.3 s) while the dimmer fades in.
void OpenPopup(const Popup& popup);
// Closes it: the card goes to 0.9 and fades (InQuad, 0.2 s), then the root hides.
void ClosePopup(const Popup& popup);
// Hides it at once.
void HidePopup(const Popup& popup);

// A screen-sized canvas of one scene at the given order, laid out for 1080 x 1920 and scaled so
// that all of that frame shows on any screen shape.
engine::ui::Canvas& MakeSceneCanvas(engine::Engine& engine, const std::string& name, int order);

}  // namespace game::look
