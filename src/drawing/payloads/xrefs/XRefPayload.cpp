// The external-reference payload itself: construction and copies (which never load a file), the
// stored record and the placement transform. Loading and drawing are the element's (XRefElement.cpp).
#include <ctime>

#include "drawing/document/Disegno.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/payloads/xrefs/XRefData.h"
#include "drawing/values/Matrice.h"

namespace {

// A drawing object for a reference: a container of its own, and no undo state until a load.
std::unique_ptr<CDisegno> NewReferencedDrawing() {
  auto d = std::make_unique<CDisegno>();
  d->Content().container = std::make_unique<CVessaCurves>();
  return d;
}

std::unique_ptr<CLayerTable> NewEmptyLayerTable() {
  auto t = std::make_unique<CLayerTable>();
  t->RemoveAll();
  return t;
}

}  // namespace

CXRefData::CXRefData()
    : transform(std::make_unique<CMatrice2D>()),
      layerStates(NewEmptyLayerTable()),
      drawing(NewReferencedDrawing()),
      fileTime(static_cast<std::int32_t>(std::time(nullptr))) {}

CXRefData::~CXRefData() { Clear(); }

CXRefData::CXRefData(const CXRefData& other) { CopyFrom(other); }

CXRefData& CXRefData::operator=(const CXRefData& other) {
  if (this != &other) CopyFrom(other);
  return *this;
}

CXRefData::CXRefData(CXRefData&&) noexcept = default;
CXRefData& CXRefData::operator=(CXRefData&&) noexcept = default;

void CXRefData::Clear() {
  transform.reset();
  drawing.reset();
  layerStates.reset();
}

void CXRefData::CopyFrom(const CXRefData& source) {
  Clear();
  fileName = source.fileName;
  pathKind = source.pathKind;
  unloaded = source.unloaded;
  offsetX = source.offsetX;
  offsetY = source.offsetY;
  unitScale = source.unitScale;
  drawing = NewReferencedDrawing();
  if (source.drawing) {
    if (const CVessaCurves* from = source.drawing->GetContainer())
      drawing->GetContainer()->AppendFrom(*from, false, nullptr, false);
    // The copy's insertion point and transform are measured from the same base point.
    drawing->GetParams().basePoint = source.drawing->GetParams().basePoint;
    drawing->SetPathName(source.drawing->GetPathName());
  }
  loaded = source.loaded;
  fileTime = source.fileTime;
  transform = std::make_unique<CMatrice2D>(source.transform ? *source.transform : CMatrice2D());
  resolvedPath = source.resolvedPath;
  layerStates = NewEmptyLayerTable();
  if (source.layerStates) layerStates->CopyFrom(*source.layerStates);
  // A copy names the file by the path it was found at, so it no longer depends on a base folder.
  // A source never resolved keeps its own name (an empty name would lose the reference).
  if (!source.resolvedPath.empty()) {
    fileName = source.resolvedPath;
    pathKind = 0;
  }
}

int CXRefData::Write(CFile& f) const {
  ScriviStringaArchivio(f, fileName);
  WriteInt16(f, pathKind);
  WriteInt16(f, unloaded);
  WriteDouble(f, offsetX);
  WriteDouble(f, offsetY);
  WriteDouble(f, unitScale);
  (transform ? *transform : CMatrice2D()).Write(f);
  if (layerStates) {
    layerStates->Write(f);
  } else {
    NewEmptyLayerTable()->Write(f);
  }
  return 1;
}

int CXRefData::Read(CFile& f) {
  std::string name;
  std::int16_t kind = 0, notLoaded = 0;
  double ox = 0, oy = 0, scale = 1;
  auto matrix = std::make_unique<CMatrice2D>();
  auto states = std::make_unique<CLayerTable>();
  if (!LeggiStringaArchivio(f, name) || !ReadInt16(f, kind) || !ReadInt16(f, notLoaded) || !ReadDouble(f, ox) ||
      !ReadDouble(f, oy) || !ReadDouble(f, scale) || !matrix->Read(f) || !states->Read(f))
    return 0;
  fileName = std::move(name);
  pathKind = kind;
  unloaded = notLoaded;
  offsetX = ox;
  offsetY = oy;
  unitScale = scale;
  transform = std::move(matrix);
  layerStates = std::move(states);
  if (!drawing) drawing = NewReferencedDrawing();
  return 1;
}

CMatrice2D CXRefData::GetTransform() const {
  CMatrice2D m;
  if (drawing) {
    const CPunto2D& base = drawing->GetParams().basePoint;
    m.Translate(-base.x, -base.y);
  }
  m.ScaleAbout(0.0, 0.0, unitScale, unitScale);
  if (transform) m.Multiply(*transform);
  return m;
}

void CXRefData::ApplyTransform(const CMatrice2D& matrix) {
  if (!transform) transform = std::make_unique<CMatrice2D>();
  transform->Multiply(matrix);
  if (CVessaCurves* c = GetContainer()) c->RemoveAll();
}

CVessaCurves* CXRefData::GetContainer() const { return drawing ? drawing->GetContainer() : nullptr; }
