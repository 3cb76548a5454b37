// CDisegnoCam: the drawing object of a CAM document, the twin of CDisegno without the file
// history, with CAM parameters and the document's toolpath list. It writes and reads the ".kw2"
// stream (plain or ZIP form), backs itself up as ".bck2" and sets the kernel tolerances by the
// CAM rule.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "drawing/document/DisegnoCore.h"
#include "drawing/document/DocumentContent.h"
#include "drawing/document/records/DrawingParams.h"
#include "drawing/services/UndoServices.h"

// The CAM document's toolpath list (CToolpathList) as the drawing object needs it. CAM
// implements it and installs SetNewCamToolpathsHook at start-up. Its record: "v1.00", a 32-bit
// count, the toolpath records; Read returns 1 or 0 (a newer version shows message 64033).
class ICamToolpaths : public UndoToolpathList {
 public:
  virtual int GetSize() const = 0;
  // Every toolpath drops the ids of machined elements that the container no longer holds.
  virtual void ForEachUpdate(const CVessaCurves& container) = 0;
  // Draws every toolpath's paths, the selected one last.
  virtual void DrawAll(IDocumentRenderContext& dc, CVessaCurves& container) = 0;
  // The three generation stages of every toolpath, in order (CToolpathParam::GenerateStage1..3).
  virtual void Regenerate(CVessaCurves& container, int mode) = 0;
};
using NewCamToolpathsHook = std::unique_ptr<ICamToolpaths> (*)();
void SetNewCamToolpathsHook(NewCamToolpathsHook hook);
NewCamToolpathsHook GetNewCamToolpathsHook();
// CAM's list when installed; otherwise an always-empty list that writes the exact record of an
// empty list ("v1.00", count 0) and reads only such records.
std::unique_ptr<ICamToolpaths> NewCamToolpaths();

class CDisegnoCam : public DocumentOfKind<kCamDocumentFile> {
 public:
  CDisegnoCam();
  ~CDisegnoCam() override;

  // ---- Owner and state (the rest is CDisegnoCore's)
  CParametriCam& GetParams() { return params_; }
  ICamToolpaths& GetToolpaths() { return *toolpaths_; }

  // factor 2 x M, base min(z x 0.01 / M, 1e-9).
  void SetTolerancesFromExtents() override;

  // ---- Stream (files, undo and backups are CDisegnoCore's, header, extents and nesting lists
  // DocumentOfKind's; the toolpath list travels with the container through undo and redo)
  bool Write(CFile& f, bool plainFile, platform::IProgress* progress = nullptr) override;
  int Read(CFile& f, bool externalReference, platform::IProgress* progress = nullptr) override;

  // ---- CAM operations
  // value x units factor / divisor; a negative divisor means the container's print scale.
  double ScaleValue(double value, double divisor) const;
  bool GetFirstElementExtents(CRettangolo& r) const;
  // The offset moving the lower-left corner of element 1 to the origin; found says whether
  // element 1 exists.
  CPunto2D GetOriginOffset() const;
  int RegenerateToolpaths(int mode);

 protected:
  UndoToolpathList* UndoToolpaths() override { return toolpaths_.get(); }
  // Every toolpath's paths, the selected one last.
  void DrawOver(IDocumentRenderContext& dc, CVessaCurves& container) override;

 private:
  CParametriCam params_;
  std::unique_ptr<ICamToolpaths> toolpaths_;
};
