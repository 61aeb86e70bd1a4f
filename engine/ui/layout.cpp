/*
 * Measures and places UI children in rows, columns and grids, and fits rects to their content.
 * ForceRebuildLayoutImmediate drives it in four passes: measure widths from the leaves up, set
 * widths from the root down, then the same for heights. Groups measure children through
 * LayoutUtility, store their own totals, and later share out the space they were given. The
 * horizontal measuring pass also collects each group's children, and the later passes reuse that
 * list, so the order of the passes matters. Axis 0 is horizontal and axis 1 vertical throughout.
 */
#include "engine/ui/layout.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <functional>
#include <stdexcept>

#include "engine/game_object.h"
#include "engine/ui/event_data.h"

namespace engine::ui {

namespace {

// Lets several components on one object compete for a property. The highest layoutPriority wins,
// and among equals the larger value. A negative value means no opinion and is skipped before the
// priority is recorded, so it cannot hide a lower one: 50 at priority 0, then -1 and 30 at
// priority 1, gives 30, while without the 30 it stays 50. If no component answers, the default is
// returned.
float GetLayoutProperty(const RectTransform& rect,
                        const std::function<float(const ILayoutElement&)>& property, float defaultValue) {
    float value = defaultValue;
    int maxPriority = INT_MIN;
    for (const auto& c : rect.gameObject().components()) {
        const auto* element = dynamic_cast<const ILayoutElement*>(c.get());
        if (element == nullptr || !execute_events::CanReceive(*c)) {
            continue;
        }
        const int priority = element->layoutPriority();
        if (priority < maxPriority) {
            continue;
        }
        const float v = property(*element);
        if (v < 0) {
            continue;
        }
        if (priority > maxPriority) {
            value = v;
            maxPriority = priority;
        } else if (v > value) {
            value = v;
        }
    }
    return value;
}

// One active LayoutElement with the flag set is enough, whatever the other components on the
// object say; a disabled one has no effect.
bool IgnoresLayout(const GameObject& object) {
    for (const auto& c : object.components()) {
        if (const auto* e = dynamic_cast<const LayoutElement*>(c.get());
            e != nullptr && e->isActiveAndEnabled() && e->ignoreLayout) {
            return true;
        }
    }
    return false;
}

// Rounds towards minus infinity, where a bare cast would round towards zero: -0.5 gives -1, not 0.
int FloorToInt(float v) {
    return static_cast<int>(std::floor(v));
}
int CeilToInt(float v) {
    return static_cast<int>(std::ceil(v));
}

}  // namespace

// ------------------------------------------------------------------------------- utility

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.minWidth() : e.minHeight(); }, 0);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = GetLayoutProperty(
        rect,
        [axis](const ILayoutElement& e) { return axis == 0 ? e.preferredWidth() : e.preferredHeight(); }, 0);
    // Keeps preferred from falling below minimum, which the interpolation between the two in
    // SetChildrenAlongAxis counts on: minimum 80 with preferred 50 answers 80.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return GetLayoutProperty(
        rect, [axis](const ILayoutElement& e) { return axis == 0 ? e.flexibleWidth() : e.flexibleHeight(); },
        0);
}

// ------------------------------------------------------------------------------- layout group

RectTransform& LayoutGroup::rectTransform() const {
    auto* rt = RectOf(*this);
    if (rt == nullptr) {
        throw std::logic_error("a layout group needs a rect transform on '" + name() + "'");
    }
    return *rt;
}

// Rebuilds the child list that all later passes work on, so an overriding group has to call this
// before it measures. Children left out here are neither counted nor moved by the group.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    for (Transform* child : rectTransform().children()) {
        auto* rt = dynamic_cast<RectTransform*>(child);
        if (rt == nullptr || !rt->gameObject().activeInHierarchy() || IgnoresLayout(rt->gameObject())) {
            continue;
        }
        rectChildren_.push_back(rt);
    }
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const {
    // Reads the enum as a three-by-three table, row by row, so its values must keep that order.
    // Value 5 gives 5 % 3 = 2, hence 1.0 (right), and 5 / 3 = 1, hence 0.5 (middle).
    const int a = static_cast<int>(childAlignment);
    return axis == 0 ? static_cast<float>(a % 3) * 0.5f : static_cast<float>(a / 3) * 0.5f;
}

// Finds where a block of content begins, measured from the left or top edge. The caller passes the
// content size without padding, which is added here. With size 200, padding 10 on both sides,
// content 100 and centre alignment, the surplus is 80 and the start 10 + 40 = 50. A negative
// surplus is not clamped, so centred content that is too large spills over both ends.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    const float required =
        requiredSpaceWithoutPadding + (axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = AxisOf(rectTransform().size(), axis);
    const float surplus = available - required;
    return (axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetLayoutInputForAxis(float totalMin, float totalPreferred, float totalFlexible, int axis) {
    SetAxis(totalMin_, axis, totalMin);
    SetAxis(totalPreferred_, axis, totalPreferred);
    SetAxis(totalFlexible_, axis, totalFlexible);
}

// Moves the child on one axis and leaves its size alone. Both anchors go to the parent's top left
// corner, so sizeDelta can be read as the child's size.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 position = child.anchoredPosition();
    const float size = AxisOf(child.sizeDelta(), axis);
    const float pivot = AxisOf(child.pivot(), axis);
    // Converts an edge distance to a pivot position. The y axis points up while pos counts down
    // from the top, hence the minus signs: pos 10, size 40 and pivot 0.5 give x = 30 but y = -30.
    // For y, the pivot is counted from the bottom, so 1 - pivot is the part above it.
    SetAxis(position, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
    child.SetAnchoredPosition(position);
}

// Also sets the size on this axis. Size and position are read, changed on one axis and written
// back, so what an earlier pass set on the other axis survives.
void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float pos, float size) {
    child.SetAnchors({0, 1}, {0, 1});
    Vector2 delta = child.sizeDelta();
    SetAxis(delta, axis, size);
    child.SetSizeDelta(delta);
    Vector2 position = child.anchoredPosition();
    const float pivot = AxisOf(child.pivot(), axis);
    SetAxis(position, axis, axis == 0 ? pos + size * pivot : -pos - size * (1 - pivot));
    child.SetAnchoredPosition(position);
}

// ------------------------------------------------------------------------------- rows and columns

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const {
    // A child whose size is not controlled counts with its present size as both minimum and
    // preferred, so it cannot be squeezed. Forced expansion may still make it flexible, which then
    // widens its cell and not the child itself.
    if (!controlSize) {
        min = AxisOf(child.sizeDelta(), axis);
        preferred = min;
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    if (forceExpand) {
        flexible = std::max(flexible, 1.0f);
    }
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical) {
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0;
    // True when measuring across the direction of the group: heights in a row, widths in a column.
    // Across, the largest child decides; along, the children add up.
    const bool alongOtherAxis = isVertical != (axis == 1);
    for (const RectTransform* child : rectChildren()) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis) {
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        } else {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    if (!alongOtherAxis && !rectChildren().empty()) {
        // The loop added a spacing after every child, and the last one has no neighbour. Padding
        // 20, children 30 and 50 and spacing 5 give 110, then 105. An empty group added none, so
        // nothing is taken off.
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical) {
    const float size = AxisOf(rectTransform().size(), axis);
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignment = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const float combinedPadding = axis == 0 ? padding.horizontal() : padding.vertical();

    // A copy, so that reversing the placement order leaves the collected list as it was for the
    // other passes.
    std::vector<RectTransform*> children = rectChildren();
    if (reverseArrangement) {
        std::reverse(children.begin(), children.end());
    }
    if (alongOtherAxis) {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children) {
            float min = 0;
            float preferred = 0;
            float flexible = 0;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // A flexible child fills the inner size, any other stops at its preferred size, and
            // none goes below its minimum. With inner size 80, minimum 20 and preferred 50, the
            // result is 50, or 80 if flexible; a minimum of 100 gives 100 and overflows.
            const float required = std::clamp(innerSize, min, std::max(min, flexible > 0 ? size : preferred));
            const float start = GetStartOffset(axis, required);
            if (controlSize) {
                SetChildAlongAxis(*child, axis, start, required);
            } else {
                // The child keeps its size and is aligned inside the cell: a child of 30 in a cell
                // of 80, centred, moves by 25.
                const float offsetInCell = (required - AxisOf(child->sizeDelta(), axis)) * alignment;
                SetChildAlongAxis(*child, axis, start + offsetInCell);
            }
        }
        return;
    }

    float pos = axis == 0 ? padding.left : padding.top;
    float itemFlexibleMultiplier = 0;
    const float surplus = size - GetTotalPreferredSize(axis);
    if (surplus > 0) {
        if (GetTotalFlexibleSize(axis) == 0) {
            // With no flexible child to take the surplus, the whole block is aligned instead. The
            // stored total includes padding, which GetStartOffset adds again, so it is taken off
            // first.
            pos = GetStartOffset(axis, GetTotalPreferredSize(axis) - combinedPadding);
        } else if (GetTotalFlexibleSize(axis) > 0) {
            // Size left per unit of flexibility: a surplus of 100 over a total of 4 gives 25, so a
            // child with flexible 2 grows by 50.
            itemFlexibleMultiplier = surplus / GetTotalFlexibleSize(axis);
        }
    }
    float minMaxLerp = 0;
    // Equal totals would divide by zero. Otherwise this is how far the space reaches from all
    // minimums to all preferred sizes: totals of 100 and 200 in a size of 150 give 0.5, and a
    // child with 40 and 100 gets 70. Below the total minimum the factor is clamped to 0, and the
    // children overflow instead of shrinking further.
    if (GetTotalMinSize(axis) != GetTotalPreferredSize(axis)) {
        minMaxLerp = mathf::Clamp01((size - GetTotalMinSize(axis)) /
                                    (GetTotalPreferredSize(axis) - GetTotalMinSize(axis)));
    }
    for (RectTransform* child : children) {
        float min = 0;
        float preferred = 0;
        float flexible = 0;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        float childSize = mathf::LerpUnclamped(min, preferred, minMaxLerp);
        childSize += flexible * itemFlexibleMultiplier;
        if (controlSize) {
            SetChildAlongAxis(*child, axis, pos, childSize);
        } else {
            const float offsetInCell = (childSize - AxisOf(child->sizeDelta(), axis)) * alignment;
            SetChildAlongAxis(*child, axis, pos + offsetInCell);
        }
        // Advances by the cell, not by the child's own size, so an uncontrolled child never shifts
        // its neighbours.
        pos += childSize + spacing;
    }
}

void HorizontalLayoutGroup::CalculateLayoutInputHorizontal() {
    // Must come first: CalcAlongAxis reads the child list that the base call fills.
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, false);
}
// Reuses the list collected for the widths, so it is only valid after
// CalculateLayoutInputHorizontal.
void HorizontalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, false);
}
void HorizontalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, false);
}
void HorizontalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, false);
}

// Differs from the row only in the direction flag, which makes widths the cross axis here: the
// widest child sets the total.
void VerticalLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    CalcAlongAxis(0, true);
}
void VerticalLayoutGroup::CalculateLayoutInputVertical() {
    CalcAlongAxis(1, true);
}
void VerticalLayoutGroup::SetLayoutHorizontal() {
    SetChildrenAlongAxis(0, true);
}
void VerticalLayoutGroup::SetLayoutVertical() {
    SetChildrenAlongAxis(1, true);
}

// ------------------------------------------------------------------------------- grid

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int count = static_cast<int>(rectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = constraintCount;
    } else if (constraint == Constraint::FixedRowCount) {
        // Rounds up, so a partly filled column counts: 7 children in 3 rows need 3 columns. The
        // small subtraction keeps float error from pushing an exact quotient such as 6 / 3 up by
        // one.
        minColumns = preferredColumns =
            CeilToInt(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f);
    } else {
        // With no fixed count, one column is the least, and the preferred shape is nearly square:
        // 10 children prefer 4 columns.
        minColumns = 1;
        preferredColumns = CeilToInt(std::sqrt(static_cast<float>(count)));
    }
    // Spacing lies between cells only, so one is taken off: 3 columns of 100 with spacing 10 need
    // 320 plus padding. The -1 stands for no opinion, which GetLayoutProperty skips.
    SetLayoutInputForAxis(
        padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
        padding.horizontal() + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
        -1, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int count = static_cast<int>(rectChildren().size());
    int minRows = 0;
    if (constraint == Constraint::FixedColumnCount) {
        minRows =
            CeilToInt(static_cast<float>(count) / static_cast<float>(std::max(1, constraintCount)) - 0.001f);
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = constraintCount;
    } else {
        // The row count depends on the width, so this has to run after the horizontal pass has set
        // it.
        const float width = rectTransform().size().x;
        // One spacing is added to the width because the last column needs none after it: 320 wide
        // with cells of 100 and spacing 10 gives 330 / 110 = 3 columns, where 320 / 110 would give
        // only 2. At least one column is assumed, so a narrow rect does not divide the count by
        // zero.
        const int cellCountX = std::max(
            1, FloorToInt((width - padding.horizontal() + spacing.x + 0.001f) / (cellSize.x + spacing.x)));
        minRows = CeilToInt(static_cast<float>(count) / static_cast<float>(cellCountX));
    }
    const float minSpace =
        padding.vertical() + (cellSize.y + spacing.y) * static_cast<float>(minRows) - spacing.y;
    SetLayoutInputForAxis(minSpace, minSpace, -1, 1);
}

// Only sizes are set here, on both axes, so that nested layouts find their width. Positions wait
// for SetLayoutVertical, when the height is known too.
void GridLayoutGroup::SetLayoutHorizontal() {
    for (RectTransform* child : rectChildren()) {
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(cellSize);
    }
}

GridLayoutGroup::Grid GridLayoutGroup::ComputeGrid() const {
    const int count = static_cast<int>(rectChildren().size());
    const Vector2 size = rectTransform().size();
    const int fixed = std::max(1, constraintCount);
    int cellCountX = 1;
    int cellCountY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellCountX = fixed;
        if (count > cellCountX) {
            // Integer division rounded up: 7 children in 3 columns give 2 + 1 = 3 rows.
            cellCountY = count / cellCountX + (count % cellCountX > 0 ? 1 : 0);
        }
    } else if (constraint == Constraint::FixedRowCount) {
        cellCountY = fixed;
        if (count > cellCountY) {
            cellCountX = count / cellCountY + (count % cellCountY > 0 ? 1 : 0);
        }
    } else {
        // A cell with no positive pitch would divide by zero or give a negative count. It is taken
        // to fit without limit, and the clamps below bring the used count back to the number of
        // children.
        cellCountX = cellSize.x + spacing.x <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((size.x - padding.horizontal() + spacing.x + 0.001f) /
                                                  (cellSize.x + spacing.x)));
        cellCountY = cellSize.y + spacing.y <= 0
                         ? INT_MAX
                         : std::max(1, FloorToInt((size.y - padding.vertical() + spacing.y + 0.001f) /
                                                  (cellSize.y + spacing.y)));
    }
    Grid grid;
    // Counts the lines needed when each is filled before the next begins, at least one even for an
    // empty group.
    const int lines = [&](int perLine) {
        return std::max(1, CeilToInt(static_cast<float>(count) / static_cast<float>(perLine)));
    }(startAxis == Axis::Horizontal ? cellCountX : cellCountY);
    if (startAxis == Axis::Horizontal) {
        // cellsPerMainAxis is the capacity at which a line wraps, while the actual counts are the
        // cells in use. Two children where five fit keep a capacity of 5 but use 2 columns, so
        // alignment works on the block that is really there.
        grid.cellsPerMainAxis = cellCountX;
        grid.actualCellCountX = std::clamp(cellCountX, 1, std::max(1, count));
        grid.actualCellCountY = std::clamp(cellCountY, 1, lines);
    } else {
        grid.cellsPerMainAxis = cellCountY;
        grid.actualCellCountY = std::clamp(cellCountY, 1, std::max(1, count));
        grid.actualCellCountX = std::clamp(cellCountX, 1, lines);
    }
    const Vector2 required{static_cast<float>(grid.actualCellCountX) * cellSize.x +
                               static_cast<float>(grid.actualCellCountX - 1) * spacing.x,
                           static_cast<float>(grid.actualCellCountY) * cellSize.y +
                               static_cast<float>(grid.actualCellCountY - 1) * spacing.y};
    grid.startOffset = {GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    return grid;
}

// Fills lines as if from the upper left, then mirrors for the chosen corner. With 3 per line along
// x, index 3 is column 0 of row 1; starting from the right turns the column into 3 - 1 - 0 = 2.
// The corner's lowest bit mirrors x and the next one y, so the enum must keep its order.
std::pair<int, int> GridLayoutGroup::CellOf(int index, const Grid& grid) const {
    int x = 0;
    int y = 0;
    if (startAxis == Axis::Horizontal) {
        x = index % grid.cellsPerMainAxis;
        y = index / grid.cellsPerMainAxis;
    } else {
        x = index / grid.cellsPerMainAxis;
        y = index % grid.cellsPerMainAxis;
    }
    const int corner = static_cast<int>(startCorner);
    if (corner % 2 == 1) {
        x = grid.actualCellCountX - 1 - x;
    }
    if (corner / 2 == 1) {
        y = grid.actualCellCountY - 1 - y;
    }
    return {x, y};
}

// Offsets count right and down from the rect's top left; SetChildAlongAxis turns them into
// anchored positions.
Vector2 GridLayoutGroup::CellOffset(int column, int row, const Grid& grid) const {
    return {grid.startOffset.x + (cellSize.x + spacing.x) * static_cast<float>(column),
            grid.startOffset.y + (cellSize.y + spacing.y) * static_cast<float>(row)};
}

// The count is not needed for a plain grid; the balanced grid uses it to find the last line.
Vector2 GridLayoutGroup::ChildOffset(int index, int /*count*/, const Grid& grid) const {
    const auto [column, row] = CellOf(index, grid);
    return CellOffset(column, row, grid);
}

void GridLayoutGroup::SetLayoutVertical() {
    // Computed once for all children, and only now, because the alignment and the number of rows
    // that fit depend on the final height.
    const Grid grid = ComputeGrid();
    const auto& children = rectChildren();
    const int count = static_cast<int>(children.size());
    for (int i = 0; i < count; ++i) {
        const Vector2 offset = ChildOffset(i, count, grid);
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, offset.x, cellSize.x);
        SetChildAlongAxis(child, 1, offset.y, cellSize.y);
    }
}

// Centres an incomplete last line under the full ones and leaves every other child where the plain
// grid puts it.
Vector2 BalancedGridLayoutGroup::ChildOffset(int index, int count, const Grid& grid) const {
    Vector2 offset = GridLayoutGroup::ChildOffset(index, count, grid);
    const int perLine = std::max(1, grid.cellsPerMainAxis);
    const int inLastLine = count % perLine;
    // A single line is already placed by the group's alignment, and a full last line has no gap to
    // share out.
    if (count <= perLine || inLastLine == 0 || index < count - inLastLine) {
        return offset;
    }
    const bool alongX = startAxis == Axis::Horizontal;
    const int corner = static_cast<int>(startCorner);
    const bool fromFarSide = alongX ? corner % 2 == 1 : corner / 2 == 1;
    const float pitch = alongX ? cellSize.x + spacing.x : cellSize.y + spacing.y;
    // Half of the empty cells go on each side. With 7 children, 3 per line and a pitch of 110, the
    // last child moves by 2 * 110 / 2 = 110, into the middle column. Lines that start from the
    // right or bottom have their gap at the other end, so the shift is reversed.
    const float shift = static_cast<float>(perLine - inLastLine) * pitch / 2 * (fromFarSide ? -1.0f : 1.0f);
    (alongX ? offset.x : offset.y) += shift;
    return offset;
}

// ------------------------------------------------------------------------------- fitter

void ContentSizeFitter::Fit(int axis, FitMode mode) {
    auto* rt = RectOf(*this);
    if (mode == FitMode::Unconstrained || rt == nullptr) {
        return;
    }
    // Asks the components on the fitter's own object, so a group beside it answers with the totals
    // from the measuring pass just before.
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(*rt, axis)
                                                : LayoutUtility::GetPreferredSize(*rt, axis);
    rt->SetSizeWithCurrentAnchors(axis == 0 ? Axis::Horizontal : Axis::Vertical, size);
}

void ContentSizeFitter::SetLayoutHorizontal() {
    Fit(0, horizontalFit);
}
void ContentSizeFitter::SetLayoutVertical() {
    Fit(1, verticalFit);
}

// ------------------------------------------------------------------------------- pass

namespace {

// Holds borrowed pointers for the length of one rebuild, so components must not be destroyed while
// it runs. A component with both interfaces is in both lists.
struct LayoutNode {
    std::vector<ILayoutElement*> elements;
    std::vector<ILayoutController*> controllers;  // fitters first, then groups
};

// Walks depth first and adds a parent before its children, the order the passes rely on. An
// inactive object cuts off its whole subtree, and a child without a RectTransform ends the walk on
// that branch.
void CollectLayout(RectTransform& rect, std::vector<LayoutNode>& out) {
    if (!rect.gameObject().activeInHierarchy()) {
        return;
    }
    LayoutNode node;
    std::vector<ILayoutController*> groups;
    for (const auto& c : rect.gameObject().components()) {
        if (!execute_events::CanReceive(*c)) {
            continue;
        }
        if (auto* e = dynamic_cast<ILayoutElement*>(c.get())) {
            node.elements.push_back(e);
        }
        if (auto* controller = dynamic_cast<ILayoutController*>(c.get())) {
            (dynamic_cast<LayoutGroup*>(c.get()) != nullptr ? groups : node.controllers)
                .push_back(controller);
        }
    }
    // A fitter changes the size of the rect that a group on the same object then divides, so it
    // has to run first.
    node.controllers.insert(node.controllers.end(), groups.begin(), groups.end());
    // An object with nothing to lay out gets no node, but its children are still visited.
    if (!node.elements.empty() || !node.controllers.empty()) {
        out.push_back(std::move(node));
    }
    for (Transform* child : rect.children()) {
        if (auto* rt = dynamic_cast<RectTransform*>(child)) {
            CollectLayout(*rt, out);
        }
    }
}

}  // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& root) {
    std::vector<LayoutNode> nodes;  // parents before children
    CollectLayout(root, nodes);
    if (nodes.empty()) {
        return;
    }
    // Backwards, so children are measured before the parent that adds them up.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) {
            e->CalculateLayoutInputHorizontal();
        }
    }
    // Forwards, so a parent has given a child its width before the child shares that width among
    // its own children.
    for (const auto& node : nodes) {
        for (ILayoutController* c : node.controllers) {
            c->SetLayoutHorizontal();
        }
    }
    // Heights are measured only after all widths are set, because a height can depend on the
    // width, as the row count of a grid without a fixed count does.
    for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
        for (ILayoutElement* e : it->elements) {
            e->CalculateLayoutInputVertical();
        }
    }
    for (const auto& node : nodes) {
        for (ILayoutController* c : node.controllers) {
            c->SetLayoutVertical();
        }
    }
}

}  // namespace engine::ui
