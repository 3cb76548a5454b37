// The render window's full-size mode: the window and its parent cover the whole screen, the
// parent without caption and frame as asked and the window's visible siblings hidden, until Esc
// puts everything back where it was.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "preview3d/Vista3DWnd.h"

void CVista3DWnd::SchermoIntero(bool hideCaption, bool hideFrame) {
  QWidget* parent = parentWidget();
  if (vista_->Spenta() || parent == nullptr) return;
  QWidget* top = window();
  nascostaDidascalia_ = hideCaption;
  nascostaCornice_ = hideFrame;
  rettangoloGenitoreSalvato_ = top->geometry();
  rettangoloSalvato_ = geometry();
  flagsGenitoreSalvati_ = top->windowFlags();
  const QScreen* screen = top->screen() != nullptr ? top->screen() : QGuiApplication::primaryScreen();
  const QRect full = screen != nullptr ? screen->geometry() : QRect(0, 0, width(), height());
  // Without caption or frame the window system draws no border: a frameless window is both gone.
  if (hideCaption || hideFrame) top->setWindowFlags(flagsGenitoreSalvati_ | Qt::FramelessWindowHint);
  top->setGeometry(full);
  top->show();
  setGeometry(QRect(QPoint(0, 0), full.size()));
  fratelliNascosti_.clear();
  for (QObject* child : parent->children())
    if (auto* sibling = qobject_cast<QWidget*>(child); sibling != nullptr && sibling != this && sibling->isVisible()) {
      fratelliNascosti_.emplace_back(sibling);
      sibling->hide();
    }
  raise();
  RicreaConservandoVista();
  schermoIntero_ = true;
}

bool CVista3DWnd::GestisciTastoEsc(const QKeyEvent& event) {
  if (vista_->Spenta() || !schermoIntero_ || event.type() != QEvent::KeyPress || event.key() != Qt::Key_Escape)
    return false;
  if (parentWidget() != nullptr) {
    QWidget* top = window();
    if (nascostaDidascalia_ || nascostaCornice_) {
      top->setWindowFlags(flagsGenitoreSalvati_);
      top->show();
    }
    if (nascostaDidascalia_) top->setGeometry(rettangoloGenitoreSalvato_);
    for (const QPointer<QWidget>& sibling : fratelliNascosti_)
      if (sibling != nullptr) sibling->show();
    fratelliNascosti_.clear();
  }
  setGeometry(rettangoloSalvato_);
  update();
  schermoIntero_ = false;
  return true;
}
