#pragma once

#include <optional>
#include <span>
#include <vector>

#include "engine/canvas/canvas_element.h"
#include "engine/canvas/flex.h"

namespace Engine {

/// Places the active children that do not float, and gives its widget the size they need. When it is switched off,
/// they stay where they are.
class Layout : public CanvasElement {
public:
    const Insets& Padding() const { return padding_; }
    void SetPadding(const Insets& padding);
    /// Between columns (x) and between rows (y).
    Vector2 Gap() const { return gap_; }
    void SetGap(Vector2 gap);
    Justify Justification() const { return justify_; }

    bool IsContent() const override { return true; }
    bool ArrangesChildren() const override { return true; }

protected:
    void OnEnabled() override { InvalidateContent(); }
    void OnDisabled() override { InvalidateContent(); }

    ScratchList<UIRect*> Items() const;
    /// The first of them, if any.
    UIRect* FirstItem() const;
    /// The size within the padding.
    Vector2 InnerSize() const;
    /// `slot` is measured from the top-left corner within the padding, y down.
    void PlaceItem(UIRect& item, const Rect& slot) const;

private:
    TORVEX_PRIVATE_FIELDS(Layout);

    Insets padding_;
    Vector2 gap_;
    Justify justify_ = Justify::Start;
};

TORVEX_ENUM(FlexDirection, Row, Column);

/// Where children lie across a row or column. `Stretch` widens those that have no size of their own on that axis.
TORVEX_ENUM(FlexAlign, Start, Center, End, Stretch);

/// A row, left to right, or a column, top to bottom.
class FlexLayout : public Layout {
public:
    explicit FlexLayout(FlexDirection direction = FlexDirection::Row) : direction_(direction) {}

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void ArrangeChildren() override;

private:
    TORVEX_PRIVATE_FIELDS(FlexLayout);

    // These include the children's margins.
    ScratchList<FlexSpan> HorizontalSpans(std::span<UIRect* const> items, float width) const;
    ScratchList<FlexSpan> VerticalSpans(std::span<UIRect* const> items, std::span<const FlexSpan> horizontal,
                                        float height) const;
    FlexSpan Across(UIRect& item, int axis, float preferred, float room) const;

    FlexDirection direction_;
    /// Without one, a row centres its children and a column stretches them.
    std::optional<FlexAlign> align_;
};

/// A `FlexLayout` that starts as a column.
class ColumnLayout : public FlexLayout {
public:
    ColumnLayout() : FlexLayout(FlexDirection::Column) {}
};

TORVEX_ENUM(GridConstraint, Flexible, FixedColumnCount, FixedRowCount);

/// Equal cells, filled row by row.
class GridLayout : public Layout {
public:
    GridConstraint Constraint() const;
    /// The fixed number of columns or rows, or 1.
    int ConstraintCount() const;
    /// With neither a number of columns nor one of rows, there are as many columns as fit.
    void SetColumns(int count);
    /// On an axis left at 0, cells are as large as the largest child. With a fixed column count, they then share the
    /// width unless their children have widths of their own.
    void SetCellSize(Vector2 size);

    float ContentWidth() override;
    float ContentHeight(float width) override;
    void ArrangeChildren() override;
    bool FollowsSizesOfChildren(bool widthChanged, bool heightChanged) const override;

private:
    TORVEX_PRIVATE_FIELDS(GridLayout);

    struct Cells {
        int columns = 1;
        int rows = 0;
        Vector2 size;
    };

    float PreferredCellWidth(std::span<UIRect* const> items) const;
    int ColumnCount(int itemCount, float cellWidth, float width) const;
    Cells CellsFor(std::span<UIRect* const> items, float width) const;

    int columns_ = 0;
    int rows_ = 0;
    Vector2 cell_;
};

}  // namespace Engine
