/*
 * Assembles interface objects in code: create an object with a rect transform, size or stretch it,
 * then add and configure components on it. Builders that take a parent get their objects through
 * NewRect, and text goes through AddLabel, so shared defaults live in those two helpers. The
 * compound controls (button, scroll view, input field) also build child objects and store pointers
 * to them in the main component. Results are references to components living on the new objects,
 * so they must not be used after the object is destroyed.
 */
#include "engine/ui/builders.h"

#include <stdexcept>

namespace engine::ui {

namespace {

// The dereference relies on the object being created with a RectTransform as its transform; with a
// plain one RectOf could give null.
RectTransform& NewRect(Transform& parent, std::string name) {
    GameObject& object = parent.engine().CreateGameObject<RectTransform>(std::move(name), &parent);
    return *RectOf(object.transform());
}

Text& AddLabel(RectTransform& rect, std::string text, const TextStyle& style) {
    Text& label = rect.gameObject().AddComponent<Text>();
    label.SetText(std::move(text));
    label.fontSize = style.fontSize;
    label.SetColor(style.color);
    label.alignment = style.alignment;
    label.resizeTextForBestFit = style.bestFit;
    // The nominal size doubles as the upper limit, so best fit can only shrink text: the default
    // style gives a range of 16 to 40.
    label.resizeTextMaxSize = style.fontSize;
    label.resizeTextMinSize = style.minSize;
    // Pointer hits pass through the label to the graphic behind it, such as a button's background.
    label.raycastTarget = false;
    return label;
}

}  // namespace

Canvas& MakeCanvas(Engine& engine, std::string name, int sortingOrder, Vector2 referenceResolution,
                   float matchWidthOrHeight) {
    GameObject& object = engine.CreateGameObject<RectTransform>(std::move(name));
    // The scaler goes on and gets its values before the canvas, because Canvas::OnEnable places
    // the canvas with whatever scaler it finds on the same object.
    auto& scaler = object.AddComponent<CanvasScaler>();
    scaler.referenceResolution = referenceResolution;
    scaler.matchWidthOrHeight = matchWidthOrHeight;
    auto& canvas = object.AddComponent<Canvas>();
    canvas.sortingOrder = sortingOrder;
    return canvas;
}

RectTransform& MakeRect(Transform& parent, std::string name, Vector2 size) {
    RectTransform& rect = NewRect(parent, std::move(name));
    rect.SetSizeDelta(size);
    return rect;
}

RectTransform& MakeStretched(Transform& parent, std::string name, float inset) {
    RectTransform& rect = NewRect(parent, std::move(name));
    rect.Stretch(inset);
    return rect;
}

Image& MakeImage(Transform& parent, Color color, Vector2 size, std::string name) {
    RectTransform& rect = MakeRect(parent, std::move(name), size);
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Image& MakeCircle(Transform& parent, Color color, float diameter, std::string name) {
    Image& image = MakeImage(parent, color, {diameter, diameter}, std::move(name));
    // The ellipse is round only while the rectangle stays square; a later resize to unequal sides
    // makes it an oval.
    image.shape = ShapeKind::Ellipse;
    return image;
}

// Drawing follows child order, so a blocker lies over the siblings listed before it and under
// those listed after it.
Image& MakeBlocker(Transform& parent, Color color, std::string name) {
    RectTransform& rect = MakeStretched(parent, std::move(name));
    Image& image = rect.gameObject().AddComponent<Image>();
    image.SetColor(color);
    return image;
}

Text& MakeText(Transform& parent, std::string text, Vector2 size, const TextStyle& style, std::string name) {
    RectTransform& rect = MakeRect(parent, std::move(name), size);
    return AddLabel(rect, std::move(text), style);
}

Button& MakeButton(Transform& parent, std::string label, Vector2 size, std::function<void()> onClick,
                   const ButtonStyle& style, std::string name) {
    Image& background = MakeImage(parent, style.color, size, std::move(name));
    background.SetCornerRadius(style.cornerRadius);
    Button& button = background.gameObject().AddComponent<Button>();
    // State tints go to the background image and leave the label's colour alone.
    button.targetGraphic = &background;
    // An empty std::function throws when called, so a button without a handler gets no listener at
    // all.
    if (onClick) {
        button.onClick.Add(std::move(onClick));
    }
    // ButtonLabel finds this child by its name; change both together.
    RectTransform& labelRect = MakeStretched(background.transform(), "Label");
    AddLabel(labelRect, std::move(label), style.label);
    return button;
}

// Answers null when there is no child called "Label" or when that child has no Text, so callers
// with buttons built elsewhere must check.
Text* ButtonLabel(const Button& button) {
    const Transform* label = button.transform().Find("Label");
    return label != nullptr ? label->gameObject().GetComponent<Text>() : nullptr;
}

// Builds three levels: the root carries the ScrollRect, the viewport clips, and the content holds
// the items. Callers add items under `scroll.content`, not under the root, or they would be
// neither clipped nor stacked.
ScrollRect& MakeScrollView(Transform& parent, Vector2 size, float spacing, std::string name) {
    RectTransform& root = MakeRect(parent, std::move(name), size);
    ScrollRect& scroll = root.gameObject().AddComponent<ScrollRect>();
    scroll.horizontal = false;
    scroll.vertical = true;

    RectTransform& viewport = MakeStretched(root, "Viewport");
    viewport.gameObject().AddComponent<Image>().SetColor(Color::Clear());  // catches drags on empty space
    viewport.gameObject().AddComponent<RectMask2D>();

    RectTransform& content = NewRect(viewport, "Content");
    // Anchored along the viewport's top edge with the pivot at the top, the content keeps its top
    // in place and grows downwards. A zero size delta across stretched anchors means full width: a
    // 600 wide viewport gives a 600 wide content.
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, 0});
    content.SetAnchoredPosition({0, 0});
    auto& column = content.gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = spacing;
    // Items keep the height they were made with but are stretched to the width of the list, so an
    // item's own width has no lasting effect.
    column.childControlHeight = false;
    column.childForceExpandHeight = false;
    column.childControlWidth = true;
    column.childForceExpandWidth = true;
    // Takes the content's height from the column's preferred height; without it the height would
    // stay at the zero set above and there would be nothing to scroll.
    content.gameObject().AddComponent<ContentSizeFitter>().verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;

    scroll.viewport = &viewport;
    scroll.content = &content;
    return scroll;
}

InputField& MakeInputField(Transform& parent, Vector2 size, std::string placeholder,
                           const InputFieldStyle& style, std::string name) {
    Image& background = MakeImage(parent, style.background, size, std::move(name));
    background.SetCornerRadius(style.cornerRadius);
    InputField& field = background.gameObject().AddComponent<InputField>();
    field.targetGraphic = &background;

    RectTransform& textRect = MakeStretched(background.transform(), "Text");
    // Insets the sides only: with the default padding of 20 a field 400 wide leaves 360 for text,
    // at full height.
    textRect.SetOffsetMin({style.padding, 0});
    textRect.SetOffsetMax({-style.padding, 0});
    Text& text = AddLabel(textRect, "", style.text);
    // Typed markup must show as the characters the user entered, not act as formatting.
    text.richText = false;
    text.wrap = false;

    // Uses the same insets as the text, so the hint stands where typing will appear.
    RectTransform& placeholderRect = MakeStretched(background.transform(), "Placeholder");
    placeholderRect.SetOffsetMin({style.padding, 0});
    placeholderRect.SetOffsetMax({-style.padding, 0});
    // A copy of the text style with only the colour changed, so font size and alignment match the
    // typed text.
    TextStyle hint = style.text;
    hint.color = style.placeholderColor;
    Text& placeholderText = AddLabel(placeholderRect, std::move(placeholder), hint);
    placeholderText.wrap = false;

    field.textComponent = &text;
    field.placeholder = &placeholderText;
    return field;
}

HorizontalLayoutGroup& MakeRow(Transform& parent, Vector2 size, float spacing, std::string name) {
    auto& row = MakeRect(parent, std::move(name), size).gameObject().AddComponent<HorizontalLayoutGroup>();
    row.spacing = spacing;
    row.childAlignment = TextAnchor::MiddleCenter;
    // Children keep their own sizes; the row only positions them, so each child needs a size
    // before it is added or it will not show as intended.
    row.childControlWidth = row.childControlHeight = false;
    row.childForceExpandWidth = row.childForceExpandHeight = false;
    return row;
}

VerticalLayoutGroup& MakeColumn(Transform& parent, Vector2 size, float spacing, std::string name) {
    auto& column = MakeRect(parent, std::move(name), size).gameObject().AddComponent<VerticalLayoutGroup>();
    column.spacing = spacing;
    column.childAlignment = TextAnchor::UpperCenter;
    // Unlike the content of MakeScrollView, this column does not stretch its children to its
    // width.
    column.childControlWidth = column.childControlHeight = false;
    column.childForceExpandWidth = column.childForceExpandHeight = false;
    return column;
}

// Takes the base type so that the MakeGrid template can configure any grid derived from it. Only
// the column count is fixed; rows follow from the children, so 7 cells in 3 columns take 3 rows.
void SetUpGrid(GridLayoutGroup& grid, Vector2 cellSize, Vector2 spacing, int columns) {
    grid.cellSize = cellSize;
    grid.spacing = spacing;
    grid.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = columns;
    grid.childAlignment = TextAnchor::UpperCenter;
}

// Anchor and pivot share one point, so the matching corner or edge of the rectangle is what gets
// placed. Anchor {1, 1} with position {-20, -20} puts its top right corner 20 units in from the
// parent's top right corner. The position comes last because it is measured from the new anchor to
// the new pivot.
RectTransform& Place(RectTransform& rect, Vector2 anchor, Vector2 position) {
    rect.SetAnchors(anchor, anchor);
    rect.SetPivot(anchor);
    rect.SetAnchoredPosition(position);
    return rect;
}

// Lets callers place a builder's result, such as a Text or Button, directly. Throws
// std::invalid_argument when the object has no rect transform.
RectTransform& Place(Component& component, Vector2 anchor, Vector2 position) {
    RectTransform* rect = RectOf(component);
    if (rect == nullptr) {
        throw std::invalid_argument("'" + component.name() + "' has no rect transform to place");
    }
    // The argument is exactly a RectTransform, so this picks the other overload and does not
    // recurse.
    return Place(*rect, anchor, position);
}

}  // namespace engine::ui
