// The property panel's windows: the panel that lays out its two panes, the scrolling list pane
// that paints the rows and takes the mouse and the keys, and the description pane. The logic
// (tree, layout, input) is CPropertyPanel's; these classes paint and translate events.
#pragma once
#include <memory>

#include <QAbstractScrollArea>
#include <QFont>
#include <QWidget>

#include "app/propertypanel/PropertyPanel.h"

namespace app {
class PropertyPanelWidget;
}

class CPropertyPanelList : public QAbstractScrollArea {
  Q_OBJECT
 public:
  explicit CPropertyPanelList(app::PropertyPanelWidget* owner);
  void SyncScrollBar();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool focusNextPrevChild(bool) override { return false; }  // Tab moves between rows
  bool event(QEvent* event) override;

 private:
  void PaintRow(QPainter& p, CPropertyItem* item);
  CPropertyPanel& Panel() const;
  app::PropertyPanelWidget* owner_;
  bool syncing_ = false;
};

class CPropertyPanelInfo : public QWidget {
 public:
  explicit CPropertyPanelInfo(app::PropertyPanelWidget* owner);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  app::PropertyPanelWidget* owner_;
};

namespace app {
class PropertyPanelWidget : public QWidget, public PropertyPanelHost {
 public:
  // Creates the panes over the panel logic (which it owns) with the option flags and control id.
  PropertyPanelWidget(std::unique_ptr<CPropertyPanel> panel, unsigned flags, int id, QWidget* parent = nullptr);
  ~PropertyPanelWidget() override;

  CPropertyPanel& Panel() { return *panel_; }
  CPropertyPanelList* ListPane() { return list_; }
  CPropertyPanelInfo* InfoPane() { return info_; }
  // The fonts of every row label, value and editor.
  static QFont NormalFont();
  static QFont BoldFont();

  bool WindowExists() const override { return alive_; }
  bool IsEnabled() const override { return isEnabled(); }
  void Invalidate() override;
  void FocusList() override;
  void ScrollChanged() override;
  void SetMouseCapture(bool) override {}  // the toolkit keeps the mouse while a button is down

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  std::unique_ptr<CPropertyPanel> panel_;
  CPropertyPanelList* list_ = nullptr;
  CPropertyPanelInfo* info_ = nullptr;
  bool alive_ = false;
};
}  // namespace app

namespace app {
// The label cut from the end to fit width pixels with "..." appended; the first character
// always stays.
QString ShortenPanelLabel(const QString& label, int width, const QFontMetrics& metrics);
}  // namespace app
namespace app {
// 0xRRGGBB as a toolkit colour.
QColor ToQColor(app::PanelColour colour);
}  // namespace app
