/*
 * Measures and places the children of rows, columns and grids. ContentWidth and ContentHeight say
 * what size a widget needs, and ArrangeChildren places the children in the size it got. Widths are
 * settled before heights throughout, because an item's height depends on its width. Measuring and
 * arranging go through the same helpers, the span functions for flex layouts and CellsFor for
 * grids, so the two agree when given the same width. Slots include the children's margins until
 * PlaceItem removes them.
 */
#include "engine/canvas/layout.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reflection.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

float OuterWidth(UIRect& item) {
    return item.PreferredWidth() + item.Shape().margin.Size().x;
}

float OuterHeight(UIRect& item, float outerWidth) {
    const Vector2 margin = item.Shape().margin.Size();
    // Height is asked for at the width left within the margins: an outer width of 100 with margins
    // of 10 on both sides is measured at 80.
    return item.PreferredHeight(outerWidth - margin.x) + margin.y;
}

float GrowOf(UIRect& item, int axis) {
    // An item that fills this axis but names no share of its own grows with a share of 1; an
    // explicit share wins.
    return item.Shape().grow == 0 && item.Shape().ExtentOn(axis).kind == Extent::kFill ? 1 : item.Shape().grow;
}

ScratchList<FlexItem> RowItems(std::span<UIRect* const> items) {
    ScratchList<FlexItem> line;
    for (UIRect* item : items) {
        // The last value lets an item shrink when the row is too narrow, which a fixed width
        // forbids.
        line->push_back({OuterWidth(*item), GrowOf(*item, 0), !item->Shape().width.IsFixed()});
    }
    return line;
}

/// Nothing in a column shrinks: a list that is too long overflows, to be scrolled or clipped.
ScratchList<FlexItem> ColumnItems(std::span<UIRect* const> items, std::span<const FlexSpan> horizontal) {
    ScratchList<FlexItem> line;
    for (size_t i = 0; i < items.size(); ++i) {
        // `horizontal` must hold a span for each item, in the same order. Rows use this list too,
        // but just for its heights.
        line->push_back({OuterHeight(*items[i], horizontal[i].size), GrowOf(*items[i], 1)});
    }
    return line;
}

float LengthOfCells(int count, float size, float gap) {
    // There is one gap fewer than cells: 3 cells of 50 with gaps of 10 take 3 * 60 - 10 = 170.
    // Without cells the result is 0 and not a negative gap.
    return count > 0 ? count * (size + gap) - gap : 0;
}

int DivideRoundingUp(int count, int divisor) {
    // 7 items in threes give (7 + 2) / 3 = 3, and no items give 0. The divisor must be positive.
    return (count + divisor - 1) / divisor;
}

}  // namespace

TORVEX_TYPE(Layout, CanvasElement, padding_, gap_, justify_);
TORVEX_TYPE(FlexLayout, Layout, direction_, align_);
TORVEX_TYPE(ColumnLayout, FlexLayout);
TORVEX_TYPE(GridLayout, Layout, columns_, rows_, cell_);

void Layout::SetPadding(const Insets& padding) {
    padding_ = padding;
    InvalidateContent();
}

void Layout::SetGap(Vector2 gap) {
    gap_ = gap;
    InvalidateContent();
}

ScratchList<UIRect*> Layout::Items() const {
    ScratchList<UIRect*> items;
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        const SceneObject& child = Owner().Child(i);
        UIRect* rect = child.IsActive() ? child.GetComponent<UIRect>().Get() : nullptr;
        // FirstItem makes the same choice without settling the child. A change to the test belongs
        // in both, or a grid would judge by a different first child.
        if (!rect || rect->Shape().anchor) continue;
        rect->Settle();
        items->push_back(rect);
    }
    return items;
}

UIRect* Layout::FirstItem() const {
    for (int i = 0; i < Owner().ChildCount(); ++i) {
        const SceneObject& child = Owner().Child(i);
        UIRect* rect = child.IsActive() ? child.GetComponent<UIRect>().Get() : nullptr;
        if (rect && !rect->Shape().anchor) return rect;
    }
    return nullptr;
}

Vector2 Layout::InnerSize() const {
    // Negative when the padding is larger than the widget; PlaceItem keeps the items' sizes from
    // going below zero.
    return Rectangle().Size() - padding_.Size();
}

void Layout::PlaceItem(UIRect& item, const Rect& slot) const {
    const Insets& margin = item.Shape().margin;
    // With padding of 8 and margins of 5, a slot of 100 by 40 at the origin puts the item at (13,
    // 13) with a size of 90 by 30.
    item.PlaceIn({slot.position + Vector2(padding_.left + margin.left, padding_.top + margin.top),
                  glm::max(slot.size - margin.Size(), 0.0f)});
}

float FlexLayout::ContentWidth() {
    const ScratchList<UIRect*> items = Items();
    if (direction_ == FlexDirection::Row) return FlexLength(RowItems(*items), Gap().x) + Padding().Size().x;

    float widest = 0;
    for (UIRect* item : *items) {
        widest = std::max(widest, OuterWidth(*item));
    }
    return widest + Padding().Size().x;
}

float FlexLayout::ContentHeight(float width) {
    const ScratchList<UIRect*> items = Items();
    // The spans are computed just as ArrangeChildren does, so that heights are measured at the
    // widths the items will really get.
    const ScratchList<FlexItem> heights = ColumnItems(*items, HorizontalSpans(*items, width - Padding().Size().x));
    if (direction_ == FlexDirection::Column) return FlexLength(heights, Gap().y) + Padding().Size().y;
    // A row is as tall as its tallest item. The test for an empty list is needed because
    // std::ranges::max requires at least one element.
    return (heights->empty() ? 0 : std::ranges::max(*heights, {}, &FlexItem::size).size) + Padding().Size().y;
}

void FlexLayout::ArrangeChildren() {
    const ScratchList<UIRect*> items = Items();
    const Vector2 room = InnerSize();
    const ScratchList<FlexSpan> horizontal = HorizontalSpans(*items, room.x);
    const ScratchList<FlexSpan> vertical = VerticalSpans(*items, horizontal, room.y);
    // The three lists run in parallel, one entry per item.
    for (size_t i = 0; i < items->size(); ++i) {
        const FlexSpan& across = (*horizontal)[i];
        const FlexSpan& down = (*vertical)[i];
        PlaceItem(*(*items)[i], {{across.start, down.start}, {across.size, down.size}});
    }
}

ScratchList<FlexSpan> FlexLayout::HorizontalSpans(std::span<UIRect* const> items, float width) const {
    ScratchList<FlexSpan> spans;
    if (direction_ == FlexDirection::Row) {
        // Along the row, the items compete for the width; in a column each is placed on its own.
        DistributeFlex(RowItems(items), width, Gap().x, Justification(), *spans);
        return spans;
    }
    for (UIRect* item : items) {
        spans->push_back(Across(*item, 0, OuterWidth(*item), width));
    }
    return spans;
}

ScratchList<FlexSpan> FlexLayout::VerticalSpans(std::span<UIRect* const> items, std::span<const FlexSpan> horizontal,
                                                float height) const {
    const ScratchList<FlexItem> heights = ColumnItems(items, horizontal);
    ScratchList<FlexSpan> spans;
    if (direction_ == FlexDirection::Column) {
        DistributeFlex(heights, height, Gap().y, Justification(), *spans);
        return spans;
    }
    for (size_t i = 0; i < items.size(); ++i) {
        spans->push_back(Across(*items[i], 1, (*heights)[i].size, height));
    }
    return spans;
}

FlexSpan FlexLayout::Across(UIRect& item, int axis, float preferred, float room) const {
    const WidgetShape& shape = item.Shape();
    const Extent::Kind kind = shape.ExtentOn(axis).kind;
    // An alignment that was set applies to either direction; the defaults differ between them.
    const FlexAlign align = align_.value_or(direction_ == FlexDirection::Row ? FlexAlign::Center : FlexAlign::Stretch);

    // A fixed size is kept even if it overflows the room, while other sizes are capped by it.
    // `preferred` and `room` both include margins.
    float size = kind == Extent::kFixed ? preferred : std::min(preferred, room);
    // An auto item takes the room when stretched, and also under any alignment when it has no
    // content to measure.
    if (kind == Extent::kFill || (kind == Extent::kAuto && (align == FlexAlign::Stretch || !item.HasContent()))) {
        // The largest size excludes margins, so they are added first: in a room of 300, a limit of
        // 200 with margins of 10 on both sides gives 220. Centred, that starts at 40.
        size = std::min((axis == 0 ? shape.maxWidth : shape.maxHeight) + shape.margin.Size()[axis], room);
    }
    if (align == FlexAlign::Center) return {(room - size) / 2, size};
    return {align == FlexAlign::End ? room - size : 0, size};
}

GridConstraint GridLayout::Constraint() const {
    // A column count takes precedence when both counts are set, as in ColumnCount.
    if (columns_ > 0) return GridConstraint::FixedColumnCount;
    return rows_ > 0 ? GridConstraint::FixedRowCount : GridConstraint::Flexible;
}

int GridLayout::ConstraintCount() const {
    return columns_ > 0 ? columns_ : std::max(rows_, 1);
}

void GridLayout::SetColumns(int count) {
    columns_ = count;
    InvalidateContent();
}

void GridLayout::SetCellSize(Vector2 size) {
    cell_ = size;
    InvalidateContent();
}

float GridLayout::ContentWidth() {
    const ScratchList<UIRect*> items = Items();
    const float cellWidth = PreferredCellWidth(*items);
    // Offering the width of a single row lets a flexible grid ask for all its items side by side.
    // With a fixed count, the number of columns does not depend on this width.
    const float oneRow = LengthOfCells(static_cast<int>(items->size()), cellWidth, Gap().x);
    // The preferred width is used and not `cells.size.x`, which with a fixed column count may
    // already be a share of the width offered.
    return LengthOfCells(CellsFor(*items, oneRow).columns, cellWidth, Gap().x) + Padding().Size().x;
}

float GridLayout::ContentHeight(float width) {
    const Cells cells = CellsFor(*Items(), width - Padding().Size().x);
    return LengthOfCells(cells.rows, cells.size.y, Gap().y) + Padding().Size().y;
}

void GridLayout::ArrangeChildren() {
    const ScratchList<UIRect*> items = Items();
    const float width = InnerSize().x;
    const Cells cells = CellsFor(*items, width);
    ScratchList<FlexItem> row;
    row->assign(cells.columns, {cells.size.x});
    ScratchList<FlexSpan> columns;
    // The columns are justified as a group. Just their starts are used, since the cells keep the
    // size from CellsFor.
    DistributeFlex(row, width, Gap().x, Justification(), *columns);
    for (size_t i = 0; i < items->size(); ++i) {
        // Integer division gives the row: with 3 columns, item 7 lies in row 2 and column 1.
        const float top = static_cast<int>(i / cells.columns) * (cells.size.y + Gap().y);
        PlaceItem(*(*items)[i], {{(*columns)[i % cells.columns].start, top}, cells.size});
    }
}

bool GridLayout::FollowsSizesOfChildren(bool widthChanged, bool heightChanged) const {
    // As in CellsFor: cells of a fixed column count share the width unless their children have widths of their own.
    const UIRect* first = FirstItem();
    const bool hasOwnWidth = cell_.x > 0 || (first && first->Shape().width.IsFixed());
    // A set cell width makes the children's widths irrelevant, and so does sharing the width among
    // fixed columns. Heights matter for as long as no cell height is set.
    const bool followsWidths = cell_.x <= 0 && !(columns_ > 0 && !hasOwnWidth);
    return (widthChanged && followsWidths) || (heightChanged && cell_.y <= 0);
}

float GridLayout::PreferredCellWidth(std::span<UIRect* const> items) const {
    // A set cell size includes the child's margins, because PlaceItem takes them out of the slot.
    if (cell_.x > 0) return cell_.x;
    float widest = 0;
    for (UIRect* item : items) {
        widest = std::max(widest, OuterWidth(*item));
    }
    return widest;
}

int GridLayout::ColumnCount(int itemCount, float cellWidth, float width) const {
    constexpr float kTolerance = 0.01f;
    if (columns_ > 0) return columns_;
    // At least one column, even without items, because CellsFor divides by the result.
    if (rows_ > 0) return std::max(DivideRoundingUp(itemCount, rows_), 1);
    // One gap is added because the last column has none after it: a width of 230 with cells of 50
    // and gaps of 10 gives 240 / 60 = 4. The tolerance keeps a rounding error from making that 3,
    // and the limit of 1 avoids dividing by zero.
    return std::max(static_cast<int>((width + Gap().x + kTolerance) / std::max(cellWidth + Gap().x, 1.0f)), 1);
}

GridLayout::Cells GridLayout::CellsFor(std::span<UIRect* const> items, float width) const {
    const int count = static_cast<int>(items.size());
    Cells cells{.size = {PreferredCellWidth(items), cell_.y}};
    cells.columns = ColumnCount(count, cells.size.x, width);
    cells.rows = DivideRoundingUp(count, cells.columns);

    // The first item speaks for all of them. FollowsSizesOfChildren repeats this rule and must
    // change with it.
    const bool hasOwnWidth = cell_.x > 0 || (count > 0 && items.front()->Shape().width.IsFixed());
    if (columns_ > 0 && !hasOwnWidth) {
        // Three columns with gaps of 10 share a width of 300 as 310 / 3 - 10, about 93.3 each.
        cells.size.x = (width + Gap().x) / cells.columns - Gap().x;
    }
    if (cell_.y > 0) return cells;
    // This has to follow the sharing above, since heights are measured at the final cell width.
    for (UIRect* item : items) {
        cells.size.y = std::max(cells.size.y, OuterHeight(*item, cells.size.x));
    }
    return cells;
}

}  // namespace Engine
