/*
 * Arranges active children in equal cells and reports the size such a grid needs. ApplyLayout and
 * PreferredSize both start from CellCounts, which turns the child count and the constraint, or the
 * element's current size, into columns and rows. PreferredSize adds gaps and padding to those
 * counts. ApplyLayout trims them to the cells in use, aligns that block in the padded rectangle,
 * and writes each child's anchors, size and position.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/resources/FieldReader.h"
#include "engine/ui/AlignmentField.h"
#include "engine/ui/RectTransform.h"

namespace engine {

ENGINE_REGISTER_COMPONENT(GridLayoutGroup, "GridLayoutGroup")

void GridLayoutGroup::Read(const Json& fields, TemplateContext& ctx) {
    const FieldReader r(fields, ctx);
    r.Read("cellSize", cellSize_);
    r.Read("spacing", spacing_);
    std::vector<float> padding;
    if (r.Read("padding", padding)) {
        // Padding is replaced only by a full set of four; another length is reported and leaves it
        // as it was.
        if (padding.size() == 4)
            padding_ = {padding[0], padding[1], padding[2], padding[3]};
        else
            r.Bad("padding", "[left, right, top, bottom]");
    }
    r.ReadEnum("startCorner",
               {{"UpperLeft", Corner::UpperLeft},
                {"UpperRight", Corner::UpperRight},
                {"LowerLeft", Corner::LowerLeft},
                {"LowerRight", Corner::LowerRight}},
               startCorner_);
    r.ReadEnum("startAxis", {{"Horizontal", Axis::Horizontal}, {"Vertical", Axis::Vertical}},
               startAxis_);
    r.Read("childAlignment", childAlignment_);
    r.ReadEnum("constraint",
               {{"Flexible", Constraint::Flexible},
                {"FixedColumnCount", Constraint::FixedColumnCount},
                {"FixedRowCount", Constraint::FixedRowCount}},
               constraint_);
    int count = constraintCount_;
    r.Read("constraintCount", count);
    // At least 1, because CellCounts divides by it.
    constraintCount_ = std::max(count, 1);
    MarkLayoutDirty();
}

void GridLayoutGroup::SetConstraint(Constraint c, int count) {
    constraint_ = c;
    constraintCount_ = std::max(count, 1);
    MarkLayoutDirty();
}

// Uses the same activeSelf test as the loop in ApplyLayout, so the count matches the cells handed
// out there.
int GridLayoutGroup::ActiveChildCount() const {
    int n = 0;
    GameObject* g = gameObject();
    for (size_t i = 0; i < g->childCount(); ++i)
        if (g->GetChild(i)->activeSelf()) ++n;
    return n;
}

GridLayoutGroup::Cells GridLayoutGroup::CellCounts(int n) const {
    // Rounds up: 7 children in 3 columns need (7 + 3 - 1) / 3 = 3 rows.
    auto ceilDiv = [](int a, int b) { return (a + b - 1) / b; };
    Cells c;
    if (constraint_ == Constraint::FixedColumnCount) {
        c.columns = constraintCount_;
        // An empty grid still counts one row, so its preferred size is never less than one line of
        // cells.
        c.rows = std::max(1, ceilDiv(n, c.columns));
    } else if (constraint_ == Constraint::FixedRowCount) {
        c.rows = constraintCount_;
        c.columns = std::max(1, ceilDiv(n, c.rows));
    } else {
        Vec2 size = RectTransform::Of(*gameObject()).size();
        auto fit = [](float space, float cell, float gap) {
            // A line of k cells has k - 1 gaps, so one gap is added to the space before dividing:
            // 320 wide with cells of 100 and gaps of 10 gives 330 / 110 = 3. The 0.001 keeps an
            // exact fit from losing a cell to rounding. A step of zero or less cannot be divided
            // by and counts as one cell.
            return cell + gap > 0
                       ? std::max(
                             1, static_cast<int>(std::floor((space + gap + 0.001f) / (cell + gap))))
                       : 1;
        };
        c.columns = fit(size.x - padding_.left - padding_.right, cellSize_.x, spacing_.x);
        c.rows = fit(size.y - padding_.top - padding_.bottom, cellSize_.y, spacing_.y);
        // Filling rows, the width decides the columns and the rows follow from the count.
        if (startAxis_ == Axis::Horizontal)
            c.rows = std::max(1, ceilDiv(n, c.columns));
        else
            c.columns = std::max(1, ceilDiv(n, c.rows));
    }
    return c;
}

// Five children in 2 fixed columns, with cells of 100 by 50, spacing 10 and no padding, take 3
// rows and so need 210 by 170.
Vec2 GridLayoutGroup::PreferredSize() const {
    Cells c = CellCounts(ActiveChildCount());
    return {padding_.left + padding_.right + cellSize_.x * c.columns + spacing_.x * (c.columns - 1),
            padding_.top + padding_.bottom + cellSize_.y * c.rows + spacing_.y * (c.rows - 1)};
}

void GridLayoutGroup::ApplyLayout() {
    GameObject* g = gameObject();
    int n = ActiveChildCount();
    if (n == 0) return;
    Cells c = CellCounts(n);
    bool rowsFirst = startAxis_ == Axis::Horizontal;
    int perLine = rowsFirst ? c.columns : c.rows;
    // Only occupied columns and rows are aligned: 2 children filling rows in a grid of 4 columns
    // form a block 2 wide and 1 high, which can then be centred as such.
    int usedColumns =
        rowsFirst ? std::min(c.columns, n) : std::min(c.columns, (n + perLine - 1) / perLine);
    int usedRows = rowsFirst ? std::min(c.rows, (n + perLine - 1) / perLine) : std::min(c.rows, n);

    Vec2 size = RectTransform::Of(*g).size();
    Vec2 required{cellSize_.x * usedColumns + spacing_.x * (usedColumns - 1),
                  cellSize_.y * usedRows + spacing_.y * (usedRows - 1)};
    // Reads the alignment as an index into a 3 by 3 table, row by row, so the order of its
    // enumerators matters: value 5 gives alignX 1 and alignY 0.5.
    float alignX = static_cast<float>(static_cast<int>(childAlignment_) % 3) * 0.5f;
    float alignY = static_cast<float>(static_cast<int>(childAlignment_) / 3) * 0.5f;
    // Offsets from the top-left corner, x to the right and y downwards.
    float startX = padding_.left + (size.x - padding_.left - padding_.right - required.x) * alignX;
    // The spare space is negative when the block is larger than the padded rectangle; a centred
    // block then overflows equally on both sides.
    float startY = padding_.top + (size.y - padding_.top - padding_.bottom - required.y) * alignY;
    bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;

    int index = 0;
    for (size_t i = 0; i < g->childCount(); ++i) {
        GameObject* child = g->GetChild(i);
        if (!child->activeSelf()) continue;
        // With 3 cells per line, index 5 lands in column 2 of row 1 when filling rows, and in
        // column 1 of row 2 when filling columns.
        int column = rowsFirst ? index % perLine : index / perLine;
        int row = rowsFirst ? index / perLine : index % perLine;
        ++index;
        // Mirrored within the used cells, so the block stays where the alignment put it: of 3 used
        // columns, 0 becomes 2.
        if (fromRight) column = usedColumns - 1 - column;
        if (fromBottom) row = usedRows - 1 - row;
        float x = startX + (cellSize_.x + spacing_.x) * column;
        float y = startY + (cellSize_.y + spacing_.y) * row;
        RectTransform& rt = RectTransform::Of(*child);
        // Setters run only on a difference, so a settled grid writes nothing to its children.
        if (rt.anchorMin() != Vec2{0, 1} || rt.anchorMax() != Vec2{0, 1})
            rt.SetAnchors({0, 1}, {0, 1});
        if (rt.sizeDelta() != cellSize_) rt.SetSizeDelta(cellSize_);
        Vec2 pivot = rt.pivot();
        // Moves from the cell's top-left corner to the child's pivot and flips y to point upwards:
        // a 100 by 50 cell at x 110, y 60 with a central pivot gives (160, -85).
        Vec2 position{x + cellSize_.x * pivot.x, -y - cellSize_.y * (1 - pivot.y)};
        if (rt.anchoredPosition() != position) rt.SetAnchoredPosition(position);
    }
}

}  // namespace engine
