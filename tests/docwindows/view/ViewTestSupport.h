// Stand-ins for the drawing views' tests: a recording window for the zoom maths, a document that
// owns a drawing and counts its views, a painter that records what the view hands it, and the
// one QApplication of the process.
#pragma once
#include <QApplication>

#include <algorithm>
#include <optional>
#include <string>

#include "docwindows/view/ViewDocument.h"
#include "docwindows/view/ViewPainter.h"
#include "docwindows/view/ViewState.h"
#include "docwindows/view/ViewWindow.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"

namespace viewtest {

inline void EnsureApplication() {
  if (QApplication::instance() != nullptr) return;
  static int argc = 1;
  static char name[] = "test_docwindows";
  static char* argv[] = {name, nullptr};
  static QApplication* app = new QApplication(argc, argv);  // outlives every widget
  (void)app;
}

// A window of a client size at a screen position whose scroll bars clamp as real ones do.
class FakeWindow : public docwindows::ViewWindow {
 public:
  PixelRect client{0, 0, 800, 600};
  PixelRect window{100, 50, 900, 650};  // the client's screen rectangle
  app::ScrollPoint cursor{500, 350};
  app::ScrollPoint scroll;
  app::ScrollSize total{800, 600};
  int margin = 12;
  std::optional<CRettangolo> limits;
  int repaints = 0;
  int redraws = 0;
  int zoomExtents = 0;

  PixelRect ClientRect() const override { return client; }
  PixelRect WindowRect() const override { return window; }
  app::ScrollPoint CursorPos() const override { return cursor; }
  app::ScrollPoint ScrollPosition() const override { return scroll; }
  void ImpostaAreaScroll(int cx, int cy) override {
    total = {cx, cy};
    Clamp();
  }
  void ImpostaPosizioneScroll(int x, int y, bool) override {
    scroll = {x, y};
    Clamp();
  }
  void RepaintNow() override { ++repaints; }
  void Ridisegna() override { ++redraws; }
  void ZoomExtents() override { ++zoomExtents; }
  int TransformMargin() const override { return margin; }
  const CRettangolo* WorkingAreaLimits() const override { return limits ? &*limits : nullptr; }

  // The client point of the cursor.
  app::ScrollPoint CursorInClient() const { return {cursor.x - window.left, cursor.y - window.top}; }

 private:
  void Clamp() {
    scroll.x = std::clamp(scroll.x, 0, std::max(0, total.cx - (client.right - client.left)));
    scroll.y = std::clamp(scroll.y, 0, std::max(0, total.cy - (client.bottom - client.top)));
  }
};

// A document with its own drawing (a CAM view's document holds a CAM drawing, as in the program).
template <class Drawing>
class BasicFakeDocument : public docwindows::ViewDocument {
 public:
  BasicFakeDocument() { drawing.Initialize("", nullptr); }
  CDisegnoCore* GetDrawing() override { return &drawing; }
  CElencoXRef* GetElencoXRef() override { return nullptr; }
  void AddViewCount(int delta) override { viewCount += delta; }
  int GetViewCount() const override { return viewCount; }
  bool AvviaBackup() override {
    ++backupSteps;
    return drawing.StartBackup();
  }

  Drawing drawing;
  int viewCount = 0;
  int backupSteps = 0;
};
using FakeDocument = BasicFakeDocument<CDisegno>;
using FakeCamDocument = BasicFakeDocument<CDisegnoCam>;

// Counts what the view hands its painter.
class RecordingPainter : public docwindows::ViewPainter {
 public:
  explicit RecordingPainter(int* documentsDrawn, int* invalidations)
      : documentsDrawn_(documentsDrawn), invalidations_(invalidations) {}
  void Paint(CViewBase&, QPaintEvent&) override {}
  void DrawDocument(CViewBase&, QPainter&) override { ++*documentsDrawn_; }
  void InvalidateCache() override { ++*invalidations_; }

 private:
  int* documentsDrawn_;
  int* invalidations_;
};

// A view state over a world rectangle on a canvas, with both mappings computed.
inline docwindows::ViewState MappedState(const CRettangolo& world, app::ScrollSize canvas, int margin) {
  docwindows::ViewState s;
  s.SetWorldRect(world);
  s.canvasWidth = canvas.cx;
  s.canvasHeight = canvas.cy;
  s.CalcolaScalaPagina();
  s.AggiornaTrasformazione(margin);
  return s;
}

inline CRettangolo Rect(double x1, double y1, double x2, double y2) {
  CRettangolo r;
  r.Set(x1, y1, x2, y2);
  return r;
}

}  // namespace viewtest
