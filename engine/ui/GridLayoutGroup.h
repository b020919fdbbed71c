#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Alignment.h"
#include "engine/ui/ILayoutController.h"

namespace engine {

// Places its active children in a grid of equal cells, filling rows (or columns) from the start
// corner. The number of columns comes from the constraint, or from how many cells fit in the
// width; the block of cells is aligned inside the padded rectangle by `childAlignment`.
// Children are given top-left anchors and the cell size.
class GridLayoutGroup : public Component, public ILayoutController {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
    using Alignment = engine::Alignment;
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
    };

    const char* TypeName() const override { return "GridLayoutGroup"; }
    // "cellSize", "spacing", "padding" [l, r, t, b], "startCorner", "startAxis",
    // "childAlignment", "constraint", "constraintCount"
    void Read(const Json& fields, TemplateContext& ctx);

    Vec2 cellSize() const { return cellSize_; }
    void SetCellSize(Vec2 v) {
        cellSize_ = v;
        MarkLayoutDirty();
    }
    Vec2 spacing() const { return spacing_; }
    void SetSpacing(Vec2 v) {
        spacing_ = v;
        MarkLayoutDirty();
    }
    const Padding& padding() const { return padding_; }
    void SetPadding(const Padding& p) {
        padding_ = p;
        MarkLayoutDirty();
    }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner c) {
        startCorner_ = c;
        MarkLayoutDirty();
    }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis a) {
        startAxis_ = a;
        MarkLayoutDirty();
    }
    Alignment childAlignment() const { return childAlignment_; }
    void SetChildAlignment(Alignment a) {
        childAlignment_ = a;
        MarkLayoutDirty();
    }
    Constraint constraint() const { return constraint_; }
    int constraintCount() const { return constraintCount_; }
    void SetConstraint(Constraint c, int count = 1);

    // The size the cells need with the current width (columns) or constraint: what a
    // scroll view's content is sized to.
    Vec2 PreferredSize() const;
    void ApplyLayout() override;

private:
    struct Cells {
        int columns = 1, rows = 1;
    };
    int ActiveChildCount() const;
    Cells CellCounts(int childCount) const;

    Vec2 cellSize_{100, 100};
    Vec2 spacing_{};
    Padding padding_;
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    Alignment childAlignment_ = Alignment::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace engine
