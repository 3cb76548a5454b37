// CPictureWnd: the zooming, scrolling window of the picture edit dialog. It shows the editor's
// faded picture fitted into its canvas, turns clicks into picture pixels for the click modes, and
// repaints its overlays (calibration marks, rubber bands, cross-hair) on every pointer move. What
// the clicks do is picture::PictureEditor's; the arithmetic is PictureMath's.
#pragma once
#include <QImage>
#include <filesystem>
#include <functional>
#include <optional>

#include "app/windows/ScrollZoomWnd.h"
#include "wingui/picture/PictureEditor.h"
#include "wingui/picture/PictureMath.h"

class CPictureWnd : public CScrollZoomWnd {
 public:
  explicit CPictureWnd(QWidget* parent = nullptr);

  picture::PictureEditor& Editor() { return editor_; }
  const picture::PictureEditor& Editor() const { return editor_; }

  // Loads through the editor (a failure leaves the window empty), then fits.
  bool LoadPicture(const std::filesystem::path& path);
  // Takes the editor's display copy again after the picture or its fade changed.
  void MakeDisplayBitmap();
  void SetTransparency(int level);
  // Edits with the wait cursor; each fits and repaints.
  void Rotate(double degreesClockwise);
  void Mirror();
  void Flip();
  // Enters a click mode (the dialog's Crop, RotateFine and Calib buttons).
  void StartMode(picture::ClickMode mode);
  // Esc between clicks: back to idle, overlays gone.
  void LeaveClickMode();

  void ZoomFit();
  void ZoomBy(double factor, viewer::ZoomAnchor anchor);
  // Display pixels per picture pixel at the current canvas.
  double Scale() const;

  // Called after every click and mode change, for the dialog's prompt and OK button.
  std::function<void()> onStateChanged;
  // Half of this is the half side of the cross-hair's square (the global pick box size).
  int pickBoxPixels_;

 protected:
  void OnDraw(QPainter& painter) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  void Changed();
  void DrawOverlays(QPainter& painter) const;
  void DrawCrossHair(QPainter& painter) const;

  picture::PictureEditor editor_;
  QImage display_;
  picture::DisplaySize displaySize_;
  std::optional<QPoint> pointer_;  // client pixels, while the pointer is over the window
};
