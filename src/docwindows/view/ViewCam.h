// CViewCam: the drawing view of a CAM window, the CAD view's twin on the same base: the members it
// adds, construction, the initial update with the CAM length settings, and destruction. The CAM
// commands and the toolpath tree are the CAM library's.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include <QPoint>
#include <QPointer>

#include "cam/bridges/Bridge.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/services/Services.h"
#include "settings/options/OpzioniGlobali.h"

class CDisegnoCam;
class CDialAddBridges;
class CDialProfilingToolpath;
class CDialVectorToolpath;

namespace docwindows {

// The CAM length settings: decimals of FormatLunghezza and the four lengths of the bridge
// commands and dialogs, in the drawing's unit.
struct CamLengthSettings {
  int decimals = 1;
  cam::BridgeSizes bridges = cam::kMillimetreBridgeSizes;
};
CamLengthSettings CamLengthSettingsFor(bool inches);

}  // namespace docwindows

class CViewCam : public CViewBase, public IDocumentView {
 public:
  CViewCam(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent = nullptr);
  ~CViewCam() override;

  CDisegnoCam* GetDisegno() const;

  // As the CAD view's, with the CAM length settings by the drawing's unit and a zoom extents
  // request for the first timer tick.
  void OnInitialUpdate();
  void OnDestroy();
  // A length with the view's decimals.
  std::string FormatLunghezza(double length) const;

  // ---- Printing: File/Print (57607), Print preview (57609), the print area's printer.
  void OnFilePrint();
  void OnFilePrintPreview();
  int ImpostaStampante();

  // The CAM layer and line colour combos from the drawing, when they serve this view.
  void RefillCombos() override;
  // The combos' filler, called by RefillCombos (the CAM command map sets it).
  std::function<void(CViewCam&)> refillCombos;
  void SetWorkRect(const CRettangolo& work) override { workRect_ = work; }

  // One tick of either timer: the first one fits the drawing, then the steps both views share
  // with the CAM backup options.
  void OnTimer(int timerNumber) override;

  int currentToolpath_ = -1;
  int zoomExtentsRequest_ = 0;  // the first timer tick fits the drawing
  docwindows::CamLengthSettings lengths_;
  // The CAM drawing's SNAP mode (the view's drawing aids are the base's activeSnaps_, which the
  // status strip's buttons show).
  int snapMode_ = 0;
  QPointer<QWidget> statusDialogBar_;  // not owned; made by each activation, null once it went

  // The hover tooltip's step of a timer tick at now (ms): after the cursor rested 1 s over the
  // client area with no command running, the element under it is named in a tooltip. The text
  // shown, empty when none was.
  std::string HoverStep(std::int64_t nowMs);
  int hoverTooltipShown_ = 0;

  // The dialogs of the toolpath and bridge commands: made at their first use and kept for the
  // view's life, so their values carry over from one run to the next.
  CDialAddBridges& AddBridgesDialog();
  CDialProfilingToolpath& ProfilingDialog();
  CDialVectorToolpath& VectorDialog();

 private:
  CRettangolo workRect_;
  QPoint hoverAt_{-1, -1};
  std::int64_t hoverSinceMs_ = 0;
  std::unique_ptr<CDialAddBridges> addBridgesDialog_;
  std::unique_ptr<CDialProfilingToolpath> profilingDialog_;
  std::unique_ptr<CDialVectorToolpath> vectorDialog_;
};
