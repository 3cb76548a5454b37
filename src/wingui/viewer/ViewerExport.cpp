// The viewer's export copy and its two ways out (see ViewerExport.h).
#include "wingui/viewer/ViewerExport.h"

#include <system_error>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElementTypes.h"
#include "editing/cutting/ElementExplode.h"
#include "wingui/viewer/HandOffFile.h"
#include "wingui/viewer/ViewerMath.h"

namespace viewer {

namespace {

constexpr double kMillimetresPerInch = 25.4;

bool ToCopy(const CVessaCurves& container) {
  for (int i = 0; i < container.GetSize(); ++i) {
    const CCadElement* e = container.GetAt(i);
    if (!e->IsErased() || e->GetType() == kTypeSmartShape) return true;
  }
  return false;
}

// Smart shapes become what the receiving program draws without knowing them: their pieces, or a
// polyline in place when they do not split.
void ExplodeShapes(CVessaCurves& container) {
  for (int i = 0, n = container.GetSize(); i < n; ++i) {
    CCadElement* e = container.GetAt(i);
    if (e->GetType() != kTypeSmartShape) continue;
    if (Explode(*e, container, nullptr, 0) == 1) {
      container.RemoveAt(i);
      --i, --n;
    }
  }
}

}  // namespace

std::unique_ptr<CDisegno> CopyForExport(const CDisegno& drawing, bool inches) {
  const CVessaCurves* source = drawing.GetContainer();
  if (source == nullptr || !ToCopy(*source)) return nullptr;
  auto container = std::make_unique<CVessaCurves>();
  container->CopyFrom(*source);
  ExplodeShapes(*container);
  if (inches) {
    container->ScaleAll(CPunto2D{}, kMillimetresToInches);  // about the origin
    container->SetUnits("inch", "in", kMillimetresPerInch);
  }
  container->RecomputeExtents(false);
  auto copy = std::make_unique<CDisegno>();
  copy->Initialize("", std::move(container));
  return copy;
}

bool SaveExport(CDisegno& drawing, bool inches, const std::filesystem::path& path) {
  std::unique_ptr<CDisegno> copy = CopyForExport(drawing, inches);
  CDisegno& target = copy ? *copy : drawing;
  if (CVessaCurves* container = target.GetContainer()) container->RecomputeExtents(false);
  return target.Save(path.string(), true);
}

bool SendExport(CDisegno& drawing, bool inches, const std::filesystem::path& folder, int& counter,
                const std::function<bool(const std::filesystem::path&)>& open) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::filesystem::path file = ReserveHandOffFile(folder, counter);
  if (file.empty()) return false;
  if (!SaveExport(drawing, inches, file)) {
    // The reserved name stays unused: an empty file would open as a broken drawing.
    std::filesystem::remove(file, ec);
    return false;
  }
  return open ? open(file) : false;
}

}  // namespace viewer
