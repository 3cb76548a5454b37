// CListCtrlColonne: the program's report-style list. Columns come from one layout text,
// a header click sorts by that column (again: the other way), and with editing on, a click on a
// cell of the selected row edits that cell in place. The rows live in a ReportListModel; code
// that changes the model through Model() calls Refresh afterwards.
#pragma once
#include <string_view>
#include <vector>

#include <QIcon>
#include <QTreeWidget>

#include "settings/lists/ReportListLogic.h"

class QLineEdit;

class CListCtrlColonne : public QTreeWidget {
  Q_OBJECT

 public:
  explicit CListCtrlColonne(QWidget* parent = nullptr);

  app::ReportListModel& Model() { return model_; }
  const app::ReportListModel& Model() const { return model_; }
  // Shows the model: columns, rows, cell colours and images, the selection and the editor.
  void Refresh();

  bool SetColumns(std::string_view layout);
  void SetEditable(bool editable);
  // With fitting on, a column is as wide as its layout says or as its cells and title need,
  // whichever is more (for lists whose pictures and texts outgrow the given widths).
  void SetFitColumns(bool fit);
  // Sorts only a list whose header is shown and clickable; false otherwise.
  bool SortItems(int column, bool ascending);
  bool IsSortable() const;
  // The icons the cells' images index (negative or past the end: no icon).
  void SetImageList(std::vector<QIcon> icons);

  // Subclasses decide which cells may be edited and what an edit does; the base edits any cell
  // and writes the text back when it changed.
  virtual bool StartEdit(int row, int column);
  virtual bool EndEdit(bool commit);
  QLineEdit* EditControl() const { return editor_; }
  // Where the cell lies in viewport coordinates.
  QRect CellRect(int row, int column) const;

 signals:
  void listSorted(int column, bool ascending);
  void listEdited(int row, int column);

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void HandleClick(QMouseEvent* event, bool doubleClick);
  void PullSelection();
  void PlaceEditor();

  app::ReportListModel model_;
  QLineEdit* editor_;
  std::vector<QIcon> icons_;
  bool refreshing_ = false;
  bool fitColumns_ = false;
};
