// The list of panels of the wing plan page and of the outline and dihedral editors: a row per
// panel with its name, length and area, the panel's index kept in the row.
#pragma once
#include <QAbstractItemView>
#include <vector>

#include "wingui/wingplan/WingPlanLogic.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace wingui {

inline constexpr int kPanelNameColumn = 0;
inline constexpr int kPanelLengthColumn = 1;
inline constexpr int kPanelColumnArea = 2;

// A list with the three columns ("#", length, area) and whole-row selection in the given mode.
QTreeWidget* CreatePanelList(QWidget* parent, QAbstractItemView::SelectionMode mode);
// Empties the list and adds one row per panel, the lengths and areas aligned right.
void FillPanelRows(QTreeWidget& list, const std::vector<PanelRow>& rows);
// The panel index a row holds.
int PanelOfRow(const QTreeWidgetItem& item);

}  // namespace wingui
