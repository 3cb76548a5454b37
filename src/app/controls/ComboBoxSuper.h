// CComboBoxSuper: the combo of drawing resources whose rows carry an icon of the combo's own list,
// a text colour, a bold face, a user value and further column texts; CComboBoxLayer: its layer
// variant, whose closed field shows the selected layer's state strip and toggles a switch when a
// cell of the strip is clicked instead of opening the list.
#pragma once
#include <vector>

#include <QComboBox>
#include <QPixmap>

#include "app/controls/ComboSuperLogic.h"

class CLayer;

class CComboBoxSuper : public QComboBox {
  Q_OBJECT

 public:
  explicit CComboBoxSuper(QWidget* parent = nullptr);

  app::ComboSuperLogic& Rows() { return rows_; }
  const app::ComboSuperLogic& Rows() const { return rows_; }
  // The icons rows refer to by index; drawn only while shown.
  void SetIcons(std::vector<QPixmap> icons);
  void SetShowIcons(bool show) { showIcons_ = show; }
  const std::vector<QPixmap>& Icons() const { return icons_; }
  bool ShowIcons() const { return showIcons_; }
  void SetItemIcon(int row, int icon);
  void SetItemTextColour(int row, std::uint32_t colour);
  void SetColumnCount(int count);
  void SetColumnWidth(int column, int width);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  app::ComboSuperLogic rows_;
  std::vector<QPixmap> icons_;
  bool showIcons_ = true;
};

class CComboBoxLayer : public CComboBoxSuper {
  Q_OBJECT

 public:
  explicit CComboBoxLayer(QWidget* parent = nullptr) : CComboBoxSuper(parent) {}

  // The rows of the table's named layers, each with its state strip, then the manager row; the
  // current layer selected. The combo acts on this table from now on (nothing before the fill).
  void Fill(CLayerTable& layers, const std::vector<std::uint32_t>& palette);
  // Selects the row of that layer; -99 (mixed layers) or an absent layer selects none.
  void ShowLayer(int layerIndex);
  CLayerTable* Layers() const { return layers_; }

 signals:
  // A click on the strip of the closed combo changed the layer (or asks for its colour).
  void LayerClicked(app::LayerClick what, int layerIndex);

 protected:
  void mousePressEvent(QMouseEvent* event) override;

 private:
  CLayerTable* layers_ = nullptr;
  std::vector<std::uint32_t> palette_;
};

// The CAM toolbar's layer combo is the same control acting on the CAM drawing's layer table.
using CComboBoxLayerCam = CComboBoxLayer;

namespace app {
// The 160 x 20 picture of a layer's state: On, Add, Lock, Select and Snap as they act (Select and
// Snap only while On), Print, the colour swatch, and the current-layer marker.
QPixmap LayerStateStrip(const CLayer& layer, std::uint32_t colour, bool current);
}  // namespace app
