// CDialPreview: the drawing viewer in a dialog of its own, opened full screen from an embedded
// viewer (double-click or its menu). Fit, zoom in and zoom out buttons, and a transparency slider
// for the drawing's raster background (hidden when the drawing has none).
#pragma once
#include "app/help/ContextHelp.h"
#include "wingui/viewer/ChildCadViewer.h"

class QLabel;
class QPushButton;
class QSlider;
class CHoverButton;
class CDisegno;

class CDialPreview : public CContextDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 136;
  // The slider's start and its one tick: half way between the picture's colours and white.
  static constexpr int kRasterLevelStart = 128;

  explicit CDialPreview(QWidget* parent = nullptr);

  // Set before the dialog is shown.
  bool fullScreen_ = false;
  // The drawing shown (not owned) and the unit of the viewer's readouts and copies.
  void SetDrawing(CDisegno* drawing, bool inches);

  CChildCadViewer& Viewer() { return *viewer_; }
  CHoverButton* FitButton() const { return fit_; }
  CHoverButton* ZoomInButton() const { return zoomIn_; }
  CHoverButton* ZoomOutButton() const { return zoomOut_; }
  QSlider* Transparency() const { return slider_; }
  QLabel* TransparencyLabel() const { return sliderLabel_; }

 protected:
  void showEvent(QShowEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  // The first showing: full screen when asked, the slider for a drawing with a picture only.
  void Inizializza();

  CChildCadViewer* viewer_ = nullptr;
  CHoverButton* fit_ = nullptr;
  CHoverButton* zoomIn_ = nullptr;
  CHoverButton* zoomOut_ = nullptr;
  QLabel* sliderLabel_ = nullptr;
  QSlider* slider_ = nullptr;
  QPushButton* exit_ = nullptr;
  QPushButton* help_ = nullptr;
  bool initialised_ = false;
};
