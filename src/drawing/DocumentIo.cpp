// Saving, loading and importing CAD drawings. Every save goes through a temporary file renamed
// over the target; every load reads the whole stream aside (a ZIP form from memory) and changes
// the drawing only when the read succeeded.
#include <exception>

#include "drawing/Disegno.h"
#include "drawing/DocumentIo.h"
#include "platform/Message.h"
#include "platform/SafeFile.h"
#include "platform/StringTable.h"

namespace fs = std::filesystem;

namespace {

docio::NestingLists& CadNesting() {
  static docio::NestingLists lists;
  return lists;
}

std::string SymbolPath(const std::string& name) { return docio::SymbolFilePath(name); }

}  // namespace

bool CDisegno::Save(const std::string& path, bool compressed, platform::IProgress* progress) {
  const int count = GetContainer() ? GetContainer()->GetSize() : 0;
  if (!docio::SaveDocumentStream(path, compressed, count,
                                 [&](CFile& f, bool plain) { return Write(f, plain, progress); }, progress))
    return false;
  // Only a file that is safely on disk makes the drawing unchanged.
  changes_ = 0;
  return true;
}

void CDisegno::ClearNesting() { CadNesting().Clear(); }

int CDisegno::Load(const std::string& path, bool clearNesting, bool externalReference) {
  return docio::LoadNested(CadNesting(), path, clearNesting, [&] {
    const int result = LoadFile(path, externalReference);
    if (result) docio::AdoptLoadedDrawing(*this, path, &SymbolPath);
    SetTolerancesFromExtents();
    return result;
  });
}

int CDisegno::LoadFile(const std::string& path, bool externalReference) {
  return docio::LoadDocumentFile(path, [&](CFile& f) { return Read(f, externalReference); });
}

int CDisegno::ReadExtentsFromFile(const std::string& path, CRettangolo& r) {
  return docio::ReadDocumentFileExtents(path, &CheckHeader, &ReadExtents, r);
}

int CDisegno::ImportDxf(std::string& path, bool keepUnits) {
  ClearNesting();
  const ReadDxfHook readDxf = GetReadDxfHook();
  if (!readDxf) {
    platform::ShowMessage(docio::kStrDxfReaderMissing, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return 0;
  }
  std::string unitsName = "millimeter", unitsAbbreviation = "mm";
  double unitsFactor = 1.0;
  if (GetContainer() && keepUnits) {
    unitsName = GetContainer()->GetUnitsName();
    unitsAbbreviation = GetContainer()->GetUnitsAbbreviation();
    unitsFactor = GetContainer()->GetUnitsFactor();
  }
  // The DXF fills a fresh content; the old one comes back when the file cannot be read.
  DocumentContent previous = std::move(content_);
  content_ = DocumentContent();
  content_.container->SetUnits(unitsName, unitsAbbreviation, unitsFactor);
  int result = 0;
  try {
    result = readDxf(*this, path, keepUnits);
  } catch (const std::exception&) {
    result = 0;
  }
  if (!result) {
    content_ = std::move(previous);
    return 0;
  }
  const fs::path p(path);
  path = (p.parent_path() / p.stem()).string() + ".kw1";
  pathName_ = path;
  extentsRead_ = 0;
  content_.symbols->ArchiveMissingSymbols(&SymbolPath);
  content_.MarkUsedColours();
  CopyIdCounterToRecorder();
  if (undoStack_->GetUndoCount() == 0) {
    PushUndo();
  } else if (IDocumentView* view = GetView()) {
    view->SetWorkRect(content_.workRect);
    view->RefillCombos();
  }
  changes_ = 0;
  backup_.ResetChanges();
  SetTolerancesFromExtents();
  return result;
}
