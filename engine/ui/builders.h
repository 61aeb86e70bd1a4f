#pragma once

#include <functional>
#include <string>

#include "engine/engine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/layout.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/selectable.h"

// Short builders for panels made in code. Every builder makes a new object under `parent`
// (sizes in canvas units) and answers its main component; the rest is reachable from it.
namespace engine::ui {

struct TextStyle {
    float fontSize = 40;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bestFit = false;  // shrink down to `minSize` to fit
    float minSize = 16;
};

struct ButtonStyle {
    Color color = Rgb(0x3FA34D);
    float cornerRadius = 24;
    TextStyle label{};
};

struct InputFieldStyle {
    Color background = Rgb(0xFFFFFF);
    float cornerRadius = 16;
    float padding = 20;
    TextStyle text{40, Rgb(0x222222), TextAnchor::MiddleLeft};
    Color placeholderColor = Rgb(0x222222, 0.45f);
};

// A root canvas over the screen, scaled from a portrait layout of `referenceResolution`.
Canvas& MakeCanvas(Engine& engine, std::string name, int sortingOrder = 0,
                   Vector2 referenceResolution = {1080, 1920}, float matchWidthOrHeight = 0.5f);

// An empty rectangle of `size` centred in its parent.
RectTransform& MakeRect(Transform& parent, std::string name, Vector2 size = {100, 100});
// An empty rectangle filling its parent, `inset` in from each side.
RectTransform& MakeStretched(Transform& parent, std::string name, float inset = 0);

Image& MakeImage(Transform& parent, Color color, Vector2 size, std::string name = "Image");
Image& MakeCircle(Transform& parent, Color color, float diameter, std::string name = "Circle");
// An image filling its parent that takes every pointer event over it (clear by default).
Image& MakeBlocker(Transform& parent, Color color = Color::Clear(), std::string name = "Blocker");
// A label; it is not a raycast target.
Text& MakeText(Transform& parent, std::string text, Vector2 size, const TextStyle& style = {},
               std::string name = "Text");
// A rounded button with a centred label.
Button& MakeButton(Transform& parent, std::string label, Vector2 size, std::function<void()> onClick = {},
                   const ButtonStyle& style = {}, std::string name = "Button");
// The label of a button made by MakeButton.
Text* ButtonLabel(const Button& button);

// A vertical list: a clipped viewport whose content stacks its children top down and grows
// to hold them.
ScrollRect& MakeScrollView(Transform& parent, Vector2 size, float spacing = 0,
                           std::string name = "ScrollView");
InputField& MakeInputField(Transform& parent, Vector2 size, std::string placeholder,
                           const InputFieldStyle& style = {}, std::string name = "InputField");

HorizontalLayoutGroup& MakeRow(Transform& parent, Vector2 size, float spacing = 0, std::string name = "Row");
VerticalLayoutGroup& MakeColumn(Transform& parent, Vector2 size, float spacing = 0,
                                std::string name = "Column");
// Cells of `cellSize`, `columns` to a line, centred across; the grid may be a BalancedGridLayoutGroup.
void SetUpGrid(GridLayoutGroup& grid, Vector2 cellSize, Vector2 spacing, int columns);
template <class Grid = GridLayoutGroup>
Grid& MakeGrid(Transform& parent, Vector2 size, Vector2 cellSize, Vector2 spacing, int columns,
               std::string name = "Grid") {
    auto& grid = MakeRect(parent, std::move(name), size).gameObject().AddComponent<Grid>();
    SetUpGrid(grid, cellSize, spacing, columns);
    return grid;
}

// Anchors and pivots the rectangle at `anchor` of its parent (0..1 each way) and puts it
// `position` away from there.
RectTransform& Place(RectTransform& rect, Vector2 anchor, Vector2 position = {});
RectTransform& Place(Component& component, Vector2 anchor, Vector2 position = {});

}  // namespace engine::ui
