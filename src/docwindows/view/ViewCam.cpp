// The CAM view: the view-generic half of the CAD view's twin: initial update with the CAM length
// settings by the drawing's unit, the zoom extents request the first timer tick carries out, and
// lengths formatted with the view's decimals.
#include "docwindows/view/ViewCam.h"

#include <charconv>
#include <exception>

#include "docwindows/print/ViewPrinting.h"
#include "drawing/document/DisegnoCam.h"

namespace docwindows {

CamLengthSettings CamLengthSettingsFor(bool inches) {
  CamLengthSettings s;
  if (inches) {
    s.decimals = 3;
    s.lengths[0] = 0.2;
    s.lengths[1] = 0.1;
    s.lengths[2] = 0.02;
    s.lengths[3] = 0.004;
  }
  return s;
}

}  // namespace docwindows

CViewCam::CViewCam(docwindows::ViewDocument& document, docwindows::ViewSite site, QWidget* parent)
    : CViewBase(document, site, parent) {}

CViewCam::~CViewCam() { OnDestroy(); }

CDisegnoCam* CViewCam::GetDisegno() const { return static_cast<CDisegnoCam*>(GetDisegnoCore()); }

void CViewCam::OnInitialUpdate() {
  InitialUpdateCommon();
  RefillCombos();
  const CDisegnoCam* drawing = GetDisegno();
  const CVessaCurves* container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  m_Lengths = docwindows::CamLengthSettingsFor(container != nullptr && container->IsInch());
  m_bZoomExtentsRequest = 1;
  TerminaComando();
}

void CViewCam::OnDestroy() { DestroyCommon(); }

void CViewCam::OnTimer(int timerNumber) {
  (void)timerNumber;
  try {
    if (m_bZoomExtentsRequest) {
      m_bZoomExtentsRequest = 0;
      State().zoomExtentsDone = 0;
      OnZoomExtents();
    }
    // The hover tooltip and the snap search belong to the command interpreter, which runs them.
    TimerCommonSteps(g_GlobalOptions.CAM_BACKUP, g_GlobalOptions.SecondsBetweenBackupsCam);
    if (!m_bViewActive) ImpostaCursoreClasse(docwindows::kViewOtherCursorResource);
  } catch (const std::exception& e) {
    GestisciEccezione("CViewCam::OnTimer", e.what());
  }
}

std::string CViewCam::FormatLunghezza(double length) const {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, length, std::chars_format::fixed, m_Lengths.decimals);
  return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string();
}

void CViewCam::OnFilePrint() { print::OnFilePrint(*this, true); }

void CViewCam::OnFilePrintPreview() { print::OnFilePrintPreview(*this, true); }

int CViewCam::ImpostaStampante() { return print::ImpostaStampante(*this, true); }
