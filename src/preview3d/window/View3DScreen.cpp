// The render window's full-size mode: the window and its parent cover the whole screen, the
// parent without caption and frame as asked and the window's visible siblings hidden, until Esc
// puts everything back where it was.
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "preview3d/window/Vista3DWnd.h"

void CVista3DWnd::SchermoIntero(bool hideCaption, bool hideFrame) {
  QWidget* parent = parentWidget();
  if (view_->IsOff() || parent == nullptr) return;
  QWidget* top = window();
  captionHidden_ = hideCaption;
  frameHidden_ = hideFrame;
  savedParentRect_ = top->geometry();
  savedRect_ = geometry();
  savedParentFlags_ = top->windowFlags();
  const QScreen* screen = top->screen() != nullptr ? top->screen() : QGuiApplication::primaryScreen();
  const QRect full = screen != nullptr ? screen->geometry() : QRect(0, 0, width(), height());
  // Without caption or frame the window system draws no border: a frameless window is both gone.
  if (hideCaption || hideFrame) top->setWindowFlags(savedParentFlags_ | Qt::FramelessWindowHint);
  top->setGeometry(full);
  top->show();
  setGeometry(QRect(QPoint(0, 0), full.size()));
  hiddenSiblings_.clear();
  for (QObject* child : parent->children())
    if (auto* sibling = qobject_cast<QWidget*>(child); sibling != nullptr && sibling != this && sibling->isVisible()) {
      hiddenSiblings_.emplace_back(sibling);
      sibling->hide();
    }
  raise();
  RicreaConservandoVista();
  fullScreen_ = true;
}

bool CVista3DWnd::GestisciTastoEsc(const QKeyEvent& event) {
  if (view_->IsOff() || !fullScreen_ || event.type() != QEvent::KeyPress || event.key() != Qt::Key_Escape) return false;
  if (parentWidget() != nullptr) {
    QWidget* top = window();
    if (captionHidden_ || frameHidden_) {
      top->setWindowFlags(savedParentFlags_);
      top->show();
    }
    if (captionHidden_) top->setGeometry(savedParentRect_);
    for (const QPointer<QWidget>& sibling : hiddenSiblings_)
      if (sibling != nullptr) sibling->show();
    hiddenSiblings_.clear();
  }
  setGeometry(savedRect_);
  update();
  fullScreen_ = false;
  return true;
}
