// The list of panels of the wing plan page and of the outline and dihedral editors: a row per
// panel with its name, length and area, the panel's index kept in the row.
#pragma once
#include <QAbstractItemView>
#include <vector>

#include "wingui/wingplan/WingPlanLogic.h"

class QTreeWidget;
class QTreeWidgetItem;

namespace wingui {

inline constexpr int kColonnaPannelloNome = 0;
inline constexpr int kColonnaPannelloLunghezza = 1;
inline constexpr int kColonnaPannelloArea = 2;

// A list with the three columns ("#", length, area) and whole-row selection in the given mode.
QTreeWidget* CreaListaPannelli(QWidget* parent, QAbstractItemView::SelectionMode mode);
// Empties the list and adds one row per panel, the lengths and areas aligned right.
void RiempiListaPannelli(QTreeWidget& list, const std::vector<RigaPannello>& rows);
// The panel index a row holds.
int PannelloDellaRiga(const QTreeWidgetItem& item);

}  // namespace wingui
