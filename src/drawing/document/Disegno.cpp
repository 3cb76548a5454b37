// CDisegno: construction, the document content it owns, the extents a drawing known by its file
// alone has, the kernel tolerances taken from the extents, selection files and the saved layer
// table.
#include "drawing/document/Disegno.h"

#include <cmath>
#include <system_error>

#include "drawing/document/files/FileHelpers.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"
#include "platform/files/Folders.h"

namespace fs = std::filesystem;

DocumentContent::DocumentContent()
    : container(std::make_unique<CVessaCurves>()),
      symbols(NewDocumentSymbols()),
      lineweights(NewDocumentRecord(DocumentRecordKind::Lineweights)),
      namedViews(NewDocumentRecord(DocumentRecordKind::NamedViews)),
      layerCategories(NewDocumentRecord(DocumentRecordKind::LayerCategories)) {
  // Runs once the members are built, so the hook fills an existing palette; without a hook the
  // palette stays as constructed.
  if (auto hook = GetDefaultPaletteHook()) hook(palette);
}

// Adds the colours of the live elements to usedColours and clears none, so marks from earlier
// calls remain. Values outside 0 to 255 are skipped, as they have no bit in the set.
void DocumentContent::MarkUsedColours() {
  if (!container) return;
  for (int i = 0; i < container->GetSize(); ++i) {
    const CCadElement* e = container->GetAt(i);
    if (e->IsErased()) continue;
    const int c = e->GetColor();
    if (c >= 0 && c < 256) usedColours.set(static_cast<std::size_t>(c));
  }
}

// The table pointers are borrowed from this content, so the result must not outlive it. Without a
// container, the pattern length, units factor and print scale keep the struct's defaults.
DocumentDrawResources DocumentContent::DrawResources() const {
  DocumentDrawResources r;
  r.symbols = symbols.get();
  r.linetypes = container ? container->GetLinetypeTable() : nullptr;
  r.hatches = container ? container->GetHatchLibrary() : nullptr;
  r.palette = palette;
  r.lineweights = lineweights.get();
  if (container) {
    r.linePatternLength = container->GetLinePatternLength();
    r.unitsFactor = container->GetUnitsFactor();
    r.printScale = container->GetPrintScale();
  }
  return r;
}

CDisegno::CDisegno() : fileHistory_(std::make_unique<CFileHistory>()), savedLayers_(std::make_unique<CLayerTable>()) {}

// The wait has to happen here: once this body ends, the members are destroyed and virtual calls no
// longer reach CDisegno, while a running backup may still need both.
CDisegno::~CDisegno() { WaitForBackup(); }

CLayer* CDisegno::GetLayer(int index) const {
  CLayerTable* table = GetContainer() ? GetContainer()->GetLayerTable() : nullptr;
  if (!table || index < 0 || index >= table->GetSize()) return nullptr;
  return table->GetAt(index);
}

bool CDisegno::IsInch() const { return GetContainer() && GetContainer()->IsInch(); }

bool CDisegno::HasExtents() {
  if (GetContainer()) return true;
  // Confirming a moved referenced file (and browsing for it) is the external reference's work;
  // here the file is read where the path says.
  if (!extentsRead_ && !pathName_.empty()) GetExtents();
  return extentsRead_ != 0;
}

void CDisegno::SetTolerancesFromExtents() {
  if (!GetContainer()) return;
  const CRettangolo e = GetContainer()->GetExtents(false);
  const double zero = GetGeometricZero();
  const auto m = docio::ToleranceMagnitude(e, zero);
  // With no usable magnitude, both tolerances keep their previous values.
  if (!m) return;
  SetToleranceFactor(*m);
  // The base shrinks as the drawing grows, up to a cap: with zero at 1e-4, a magnitude of 100
  // gives 1e-8, while a magnitude of 1 would give 1e-6 and is held at 1e-7.
  SetBaseTolerance(docio::BaseToleranceFor(*m, zero, kLargestDocumentBaseTolerance));
}

std::string CDisegno::GetSelectionFilePath(const std::string& name, bool sanitise) {
  // Without an owning document the number is 0, so such drawings share the folder "Doc#0".
  const long number = document_ ? document_->SerialNumber() : 0;
  const fs::path folder = platform::DataFolderPath() / "Temp" / ("Doc#" + std::to_string(number));
  std::error_code ec;
  // Asking for a path also creates its folder. The error code keeps a failure from throwing, and
  // it is not passed on.
  fs::create_directories(folder, ec);
  std::string file = name;
  if (sanitise) SanitizeFileName(file);
  return (folder / (file + ".sel")).string();
}

bool CDisegno::SaveSelectionFile(const std::string& name) {
  if (!GetContainer()) return false;
  const std::string path = GetSelectionFilePath(name, true);
  // The stream is built in memory and handed over in one piece, so no half-built list reaches the
  // disk.
  CMemFile f;
  const CVessaCurves& c = *GetContainer();
  // The count comes first, so the loop's filter must pass exactly as many elements as
  // CountSelected reports: ids 4, 9 and 12 give 3, 4, 9, 12.
  WriteInt32(f, c.CountSelected());
  for (int i = 0; i < c.GetSize(); ++i) {
    const CCadElement* e = c.GetAt(i);
    // The same elements CountSelected counts: live, selected, no print areas.
    if (e->GetType() > 0 && e->IsSelected() && e->GetType() != kTypePrintArea) WriteInt32(f, e->GetId());
  }
  const auto result = platform::SafeWriteFile(
      path, std::string_view(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength())));
  if (!result) docio::ShowFileError(path, result.error);
  return result.ok;
}

void CDisegno::SnapshotLayerTable() {
  if (!savedLayers_) savedLayers_ = std::make_unique<CLayerTable>();
  // Emptied before the container is checked, so without one the snapshot ends up empty instead of
  // keeping old layers.
  savedLayers_->RemoveAll();
  if (GetContainer() && GetContainer()->GetLayerTable()) savedLayers_->CopyFrom(*GetContainer()->GetLayerTable());
}
