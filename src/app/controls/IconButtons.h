// Two self-drawn buttons: CButtonOwnerDraw, an icon push button (or check box) with its own
// three-dimensional border that can be flat and light up under the mouse, and CHoverButton, a
// button showing one of three images of a strip (normal, pressed, hovered) with a tooltip.
#pragma once
#include <QAbstractButton>
#include <QPixmap>
#include <QPushButton>

#include "app/controls/IconButtonLayout.h"

class CButtonOwnerDraw : public QPushButton {
  Q_OBJECT

 public:
  explicit CButtonOwnerDraw(QWidget* parent = nullptr);

  // The icon of the pressed or hovered button and, when given, the one of the released button.
  // Returns 1 (and holds no icon) when in is empty, else 0.
  int SetIcon(const QPixmap& in, const QPixmap& out = QPixmap());
  // The icon, with its grey copy for the released button.
  int SetIconWithGreyOut(const QPixmap& in);
  void SetFlat(bool flat, bool repaint = true);
  bool IsFlat() const { return flat_; }
  bool IsHovered() const { return hovered_; }
  void SetDrawFocusWhenFlat(bool draw) { drawFocusWhenFlat_ = draw; }

  // What the next paint draws, from the current state.
  app::IconButtonPlan Plan() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
  void changeEvent(QEvent* event) override;
  // A quick second click is a second press, not a double click the button ignores.
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  void CancelHover();
  // Disabling hands the focus on to the next tab stop after the button (or the parent).
  void PassFocusOn();

  bool flat_ = true;
  bool hovered_ = false;
  bool drawFocusWhenFlat_ = false;
  QPixmap in_, out_;
};

class CHoverButton : public QAbstractButton {
  Q_OBJECT

 public:
  explicit CHoverButton(QWidget* parent = nullptr);

  // Takes the strip (three images side by side) and becomes one image's size without moving.
  void LoadBitmap(const QPixmap& strip);
  // The tooltip's text; an inactive tooltip is not shown.
  void SetToolTipText(const QString& text, bool activate);
  QSize ImageSize() const { return imageSize_; }
  bool IsHovered() const { return hovered_; }
  QSize sizeHint() const override { return imageSize_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;

 private:
  QPixmap strip_;
  QSize imageSize_;
  bool hovered_ = false;
};
