// Drawing views for the paint tests: a stand-in document holding a drawing read from a DXF file,
// a CAD view over it with the real painter at zoom extents, its picture painted offscreen (with
// or without texts), and the ink comparison of two pictures.
#pragma once
#include <QImage>
#include <QSize>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/view/ViewCad.h"
#include "docwindows/view/ViewDocument.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "view/ViewTestSupport.h"

namespace viewtest {

// The screenshot against the reference image name + ".png" of tests/data/docwindows/: at most
// the share mostDiffering of its pixels may differ from it by more than channelTolerance in a
// channel. HALVANEMOLD_UPDATE_REFERENCES=1 writes the reference anew instead.
void CompareWithReference(const std::string& name, const QImage& shot, int channelTolerance, double mostDiffering);

// The annotation and DXF services, and the snap-marker drawing of the install folder.
void InstallDrawingServices();

class StandInDocument : public docwindows::ViewDocument {
 public:
  StandInDocument();
  CDisegnoCore* GetDrawing() override { return &drawing; }
  CElencoXRef* GetElencoXRef() override { return &xrefs; }
  void AddViewCount(int delta) override { views += delta; }
  int GetViewCount() const override { return views; }
  bool AvviaBackup() override { return false; }  // the painting tests take no backups

  CDisegno drawing;
  CElencoXRef xrefs;
  int views = 0;
};

// The drawing of the DXF file; none when the import does not read it or it holds no element.
std::unique_ptr<StandInDocument> LoadDxf(const std::filesystem::path& path);

// A CAD view over the document with the real painter, its viewport of the client size, after its
// initial update and Zoom Extents.
struct OpenView {
  std::unique_ptr<CViewCad> view;
  paint::CadViewPainter* painter = nullptr;
};
OpenView OpenAtExtents(StandInDocument& document, QSize client);

// The view's picture as its paint puts it on the window.
QImage PaintView(OpenView& open);
// The view's screen rendering of its client area on white with every text left out (single-line,
// along a curve, rich, attributes, also inside blocks and dimensions) and hairlines only.
QImage RenderWithoutTexts(OpenView& open);
// The world window the client area shows: left, bottom, right, top.
std::vector<double> ClientWorldWindow(OpenView& open);

// Pixels that differ from white by more than a faint anti-aliasing edge.
std::vector<bool> InkMask(const QImage& image);
// The mask grown by radius pixels (a square neighbourhood).
std::vector<bool> Thicken(const std::vector<bool>& mask, int width, int height, int radius);
// The share of a's ink lying on b (1 when a has no ink).
double InkOn(const std::vector<bool>& a, const std::vector<bool>& b);

// The shared DXF files, sorted; empty when the folder is absent.
std::vector<std::filesystem::path> SharedDxfFiles();

}  // namespace viewtest
