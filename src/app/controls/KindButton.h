// CBottoneGradiente: a self-drawn push button with a bitmap, a text, one of twelve kinds (plain,
// drop-down, split, toggle, check box, radio, hyperlink...) and four text styles. The mode bar's
// toggles (kind 7, style 1) show their checked state with a pushed frame and heavy text.
#pragma once
#include <QColor>
#include <QPixmap>
#include <QPushButton>

#include "app/controls/KindButtonLogic.h"

class CBottoneGradiente : public QPushButton {
  Q_OBJECT

 public:
  explicit CBottoneGradiente(QWidget* parent = nullptr);

  void SetTipo(int kind);
  void SetStyle(int style);
  void SetFocusStyle(int style);
  // The bitmap, drawn without the pixels of the transparent colour.
  void SetBitmap(const QPixmap& bitmap, QColor transparent = QColor(Qt::magenta));
  void SetCheck(bool checked);
  bool GetCheck() const { return logic_.Checked(); }
  const app::KindButtonLogic& Logic() const { return logic_; }
  // The owner may set it (the mode bar: blue when checked, black when not).
  QColor textColor_;

  app::KindButtonPlan Plan() const;

 signals:
  // After a click changed the checked state.
  void CheckChanged(bool checked);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QFont TextFont() const;
  QSize TextSize() const;

  app::KindButtonLogic logic_;
  QPixmap bitmap_;
};
