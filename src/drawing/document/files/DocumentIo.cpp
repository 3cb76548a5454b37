// Importing a DXF file into a CAD drawing, which fills a fresh content and keeps the old one when
// the file cannot be read. (What makes a CAD drawing's files its own is kCadDocumentFile.)
#include <exception>

#include "drawing/document/Disegno.h"
#include "drawing/document/files/DocumentIo.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

std::string SymbolPath(const std::string& name) { return docio::SymbolFilePath(name); }

}  // namespace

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
