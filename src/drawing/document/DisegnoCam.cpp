// CDisegnoCam: construction, the toolpath list stand-in, the toolpaths drawn over the elements,
// the CAM tolerance rule and the CAM operations on element 1 and the toolpaths.
#include "drawing/document/DisegnoCam.h"

#include "drawing/document/records/EmptyRecords.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"

namespace {

NewCamToolpathsHook g_newToolpaths = nullptr;

constexpr double kCamBaseCap = 1e-9;

// Always empty: the exact record of an empty list, and only such records are read.
class EmptyToolpathList : public ICamToolpaths {
 public:
  void Write(CFile& f) const override { emptyrecord::WriteEmptyList(f); }
  // A stored toolpath cannot be read without CAM: the list is refused with the unknown-format
  // message (a newer version with the version message), so dropping toolpaths is never silent.
  int Read(CFile& f) override { return emptyrecord::ReadEmptyList(f) ? 1 : 0; }
  int GetSize() const override { return 0; }
  // Without CAM there are no toolpaths to update, draw or regenerate: the arguments go unread.
  void ForEachUpdate(const CVessaCurves&) override {}
  void DrawAll(IDocumentRenderContext&, CVessaCurves&) override {}
  void Regenerate(CVessaCurves&, int) override {}
};

}  // namespace

void SetNewCamToolpathsHook(NewCamToolpathsHook hook) { g_newToolpaths = hook; }
NewCamToolpathsHook GetNewCamToolpathsHook() { return g_newToolpaths; }

std::unique_ptr<ICamToolpaths> NewCamToolpaths() {
  if (g_newToolpaths)
    if (auto list = g_newToolpaths()) return list;
  return std::make_unique<EmptyToolpathList>();
}

CDisegnoCam::CDisegnoCam() : toolpaths_(NewCamToolpaths()) {}

CDisegnoCam::~CDisegnoCam() { WaitForBackup(); }

void CDisegnoCam::DrawOver(IDocumentRenderContext& dc, CVessaCurves& container) { toolpaths_->DrawAll(dc, container); }

void CDisegnoCam::SetTolerancesFromExtents() {
  if (!GetContainer()) return;
  const double zero = GetGeometricZero();
  const auto m = docio::ToleranceMagnitude(GetContainer()->GetExtents(false), zero);
  if (!m) return;
  SetToleranceFactor(2.0 * *m);
  SetBaseTolerance(docio::BaseToleranceFor(*m, zero, kCamBaseCap));
}

double CDisegnoCam::ScaleValue(double value, double divisor) const {
  if (!GetContainer()) return 1.0;
  if (divisor < 0.0) divisor = GetContainer()->GetPrintScale();
  return value * GetContainer()->GetUnitsFactor() / divisor;
}

bool CDisegnoCam::GetFirstElementExtents(CRettangolo& r) const {
  CCadElement* first = GetContainer() ? GetContainer()->FindById(1) : nullptr;
  if (!first) return false;
  r = first->GetExtents();
  return true;
}

CPunto2D CDisegnoCam::GetOriginOffset() const {
  CPunto2D offset;
  CRettangolo r;
  if (GetFirstElementExtents(r)) {
    offset.x = -r.left;
    offset.y = -r.bottom;
  }
  offset.flag = 1;
  return offset;
}

int CDisegnoCam::RegenerateToolpaths(int mode) {
  if (GetContainer()) toolpaths_->Regenerate(*GetContainer(), mode);
  return 1;
}
