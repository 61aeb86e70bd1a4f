#pragma once

#include <utility>
#include <vector>

#include "engine/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_types.h"

namespace engine::ui {

// Something that tells layout groups how big it wants to be. Negative: no opinion.
class ILayoutElement {
  public:
    // Called before the size along the axis is read: children first.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
    [[nodiscard]] virtual float minWidth() const { return -1; }
    [[nodiscard]] virtual float preferredWidth() const { return -1; }
    [[nodiscard]] virtual float flexibleWidth() const { return -1; }
    [[nodiscard]] virtual float minHeight() const { return -1; }
    [[nodiscard]] virtual float preferredHeight() const { return -1; }
    [[nodiscard]] virtual float flexibleHeight() const { return -1; }
    // Of several elements on one object, the highest priority with an opinion wins.
    [[nodiscard]] virtual int layoutPriority() const { return 0; }

  protected:
    ~ILayoutElement() = default;
};

// Something that sets sizes and positions: itself (a fitter) or its children (a group).
// Horizontal runs for the whole tree before vertical, so heights may depend on widths.
class ILayoutController {
  public:
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;

  protected:
    ~ILayoutController() = default;
};

// Reading an object's layout sizes, combining its elements.
struct LayoutUtility {
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

// Fixed sizes for an object in a layout, or takes it out of the layout.
class LayoutElement : public Behaviour, public ILayoutElement {
  public:
    bool ignoreLayout = false;
    void SetMinWidth(float v) { min_.x = v; }
    void SetMinHeight(float v) { min_.y = v; }
    void SetPreferredWidth(float v) { preferred_.x = v; }
    void SetPreferredHeight(float v) { preferred_.y = v; }
    void SetFlexibleWidth(float v) { flexible_.x = v; }
    void SetFlexibleHeight(float v) { flexible_.y = v; }
    void SetPreferredSize(Vector2 size) { preferred_ = size; }

    [[nodiscard]] float minWidth() const override { return min_.x; }
    [[nodiscard]] float preferredWidth() const override { return preferred_.x; }
    [[nodiscard]] float flexibleWidth() const override { return flexible_.x; }
    [[nodiscard]] float minHeight() const override { return min_.y; }
    [[nodiscard]] float preferredHeight() const override { return preferred_.y; }
    [[nodiscard]] float flexibleHeight() const override { return flexible_.y; }
    [[nodiscard]] int layoutPriority() const override { return 1; }

  private:
    Vector2 min_{-1, -1};
    Vector2 preferred_{-1, -1};
    Vector2 flexible_{-1, -1};
};

// Places the children of its rectangle. The layout pass calls, per axis, the inputs
// (bottom up) and then SetLayout* (top down); a subclass may override any of them.
class LayoutGroup : public GameBehaviour, public ILayoutElement, public ILayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Gathers the children that take part: active, with a rectangle, not ignoring layout.
    void CalculateLayoutInputHorizontal() override;

    [[nodiscard]] float minWidth() const override { return totalMin_.x; }
    [[nodiscard]] float preferredWidth() const override { return totalPreferred_.x; }
    [[nodiscard]] float flexibleWidth() const override { return totalFlexible_.x; }
    [[nodiscard]] float minHeight() const override { return totalMin_.y; }
    [[nodiscard]] float preferredHeight() const override { return totalPreferred_.y; }
    [[nodiscard]] float flexibleHeight() const override { return totalFlexible_.y; }

    [[nodiscard]] RectTransform& rectTransform() const;

  protected:
    // Valid during a layout pass, after CalculateLayoutInputHorizontal.
    [[nodiscard]] const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    [[nodiscard]] float GetTotalMinSize(int axis) const { return AxisOf(totalMin_, axis); }
    [[nodiscard]] float GetTotalPreferredSize(int axis) const { return AxisOf(totalPreferred_, axis); }
    [[nodiscard]] float GetTotalFlexibleSize(int axis) const { return AxisOf(totalFlexible_, axis); }
    // Offset from the top (y) or left (x) edge for content of this size, by child alignment.
    [[nodiscard]] float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    [[nodiscard]] float GetAlignmentOnAxis(int axis) const;
    void SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis);
    // Positions a child `pos` from the left (x) or top (y) edge, keeping or setting its size.
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos);
    static void SetChildAlongAxis(RectTransform& child, int axis, float pos, float size);

  private:
    std::vector<RectTransform*> rectChildren_;
    Vector2 totalMin_;
    Vector2 totalPreferred_;
    Vector2 totalFlexible_;
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

  protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

  private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;
};

// Children in cells of one size, filled line by line from a start corner.
class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft = 0, UpperRight = 1, LowerLeft = 2, LowerRight = 3 };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100, 100};
    Vector2 spacing{};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    // Sets every child's anchors (top left) and size to the cell.
    void SetLayoutHorizontal() override;
    // Places every child in its cell.
    void SetLayoutVertical() override;

  protected:
    // How the children fall into cells for the current rectangle.
    struct Grid {
        int cellsPerMainAxis = 1;
        int actualCellCountX = 1;
        int actualCellCountY = 1;
        Vector2 startOffset;  // from the left and top edges to the first cell
    };
    [[nodiscard]] Grid ComputeGrid() const;
    // Column and row (from the left and top) of child `index`, start corner applied.
    [[nodiscard]] std::pair<int, int> CellOf(int index, const Grid& grid) const;
    // Left and top offsets of a cell.
    [[nodiscard]] Vector2 CellOffset(int column, int row, const Grid& grid) const;
    // Left and top offsets of child `index` of `count`; the vertical pass puts it there.
    [[nodiscard]] virtual Vector2 ChildOffset(int index, int count, const Grid& grid) const;
};

// A grid whose last line, when it is not full, sits centred under the full ones. A line that
// fills from the right (or from the bottom) moves back towards the middle the same way.
class BalancedGridLayoutGroup : public GridLayoutGroup {
  protected:
    [[nodiscard]] Vector2 ChildOffset(int index, int count, const Grid& grid) const override;
};

// Sizes its own rectangle to the layout size of its content.
class ContentSizeFitter : public Behaviour, public ILayoutController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

  private:
    void Fit(int axis, FitMode mode);
};

struct LayoutRebuilder {
    // Runs the layout of `root` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

}  // namespace engine::ui
