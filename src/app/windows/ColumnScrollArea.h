// A column of controls beside a picture that takes the rest of a window: as wide as the column's
// widest control needs, and scrolled up and down when the window is lower than the column.
#pragma once
#include <QScrollArea>

class CColumnScrollArea : public QScrollArea {
 public:
  // Takes column (its children are laid out by its own layout).
  explicit CColumnScrollArea(QWidget* column, QWidget* parent = nullptr);

  // The column's own width plus room for the vertical scroll bar, whether or not it shows, so the
  // bar never covers a control; any height down to a few lines.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // The room the scroll bar and the frame take beside the column.
  int Extra() const;
};
