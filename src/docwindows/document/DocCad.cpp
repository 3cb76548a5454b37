// The CAD document (see DocCad.h): new and open, the save question, Save and Save As, closing
// and the backup step.
#include "docwindows/document/DocCad.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QApplication>
#include <QCursor>

#include "annotation/styles/records/NewDrawingStyles.h"
#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "app/optionsheets/OptionsDocuments.h"
#include "app/shell/AppGlobals.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/backdrop/XRefDocuments.h"
#include "dxf/store/DxfDrawing.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/options/OpzioniGlobali.h"
#include "settings/options/UnitaMisura.h"
#include "wing/project/WingOptions.h"

namespace fs = std::filesystem;

namespace {

// The A4 sheet in landscape a new drawing shows, in millimetres.
constexpr double kNewSheetWidthMm = 297.0;
constexpr double kNewSheetHeightMm = 210.0;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

std::string ExtensionOf(const std::string& path) { return Lower(fs::path(path).extension().string()); }

bool ProgramUnitIsInches() {
  if (g_pUnitaMisura) return g_pUnitaMisura->IsInches();
  return CUnitaMisura().IsInches();  // before the start-up made the units object: the settings' unit
}

// The cursor-drawing switch off while a modal save dialog may run.
class CursorDrawingOff {
 public:
  CursorDrawingOff() { docwindows::SetCursorDrawingAllowed(0); }
  ~CursorDrawingOff() { docwindows::SetCursorDrawingAllowed(1); }
  CursorDrawingOff(const CursorDrawingOff&) = delete;
  CursorDrawingOff& operator=(const CursorDrawingOff&) = delete;
};

class WaitCursor {
 public:
  WaitCursor() {
    if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
  }
  ~WaitCursor() {
    if (qApp) QApplication::restoreOverrideCursor();
  }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;
};

}  // namespace

CDocCad::CDocCad() : drawing_(std::make_unique<CDisegno>()), xrefs_(std::make_unique<CElencoXRef>()) {
  drawing_->SetDocument(this);
  optionsheets::RegisterDocument(optionsheets::SheetKind::Cad, *this);
}

CDocCad::~CDocCad() {
  optionsheets::UnregisterDocument(*this);
  // The drawing waits for its own backup worker before it frees anything.
  drawing_.reset();
  dxfStore_.reset();
  xrefs_.reset();
}

CPilaUndo* CDocCad::UndoStack() { return drawing_ ? &drawing_->GetUndoStack() : nullptr; }

CVessaCurves* CDocCad::Container() { return drawing_ ? drawing_->GetContainer() : nullptr; }

void CDocCad::RestyleAndRedrawViews(const COpzioniGlobali&) { AggiornaTutteLeViste(); }

void CDocCad::SetPathName(const std::string& path) {
  CMyDocument::SetPathName(path);
  if (drawing_) drawing_->SetPathName(path);
}

namespace {
// "Untitled" with blanks as '_': the title of a drawing that has no file yet.
std::string NewDrawingTitle() {
  std::string title = platform::LoadString(platform::kStrUntitled);
  std::replace(title.begin(), title.end(), ' ', '_');
  return title;
}
}  // namespace

bool CDocCad::OnNewDocument() {
  SetModifiedFlag(false);
  SetPathName(std::string());
  SetTitle(NewDrawingTitle());
  drawing_->Initialize(std::string(), nullptr);
  CVessaCurves& container = *drawing_->GetContainer();
  const bool inches = ProgramUnitIsInches();
  CRettangolo sheet;
  if (inches) {
    container.SetUnits("inch", "in", kMillimetresPerInch);
    sheet.Set(0.0, 0.0, kNewSheetWidthMm / kMillimetresPerInch, kNewSheetHeightMm / kMillimetresPerInch);
  } else {
    container.SetUnits("millimeters", "mm", 1.0);
    sheet.Set(0.0, 0.0, kNewSheetWidthMm, kNewSheetHeightMm);
  }
  container.SetPrintScale(1.0);
  container.SetExtents(sheet);
  drawing_->SetStoredExtents(sheet);
  annotation::SeedNewDrawingStyles(container);
  std::int32_t printAreaId = 0;
  container.FindCurrentPrintArea(printAreaId, drawing_.get());
  // A print area made just now is not part of the drawing's extents: the sheet stays them.
  container.SetExtents(sheet);
  drawing_->WorkRect() = WorkingAreaLimits();
  drawing_->GetParams().geometricZero = inches ? wing::GetWingOptions().TollInch : wing::GetWingOptions().TollMM;
  return true;
}

bool CDocCad::OnOpenDocument(std::string& path) {
  std::string opened = path;
  const bool ok = ApriFile(opened, true);
  docwindows::SetCurrentFilePath(opened);
  if (ok) docwindows::TakeDrawingTolerance(*drawing_);
  if (Lower(opened) != Lower(path)) path = opened;
  return ok;
}

bool CDocCad::OpenAsNewDrawing(const std::string& path) {
  std::string read = path;
  if (!ApriFile(read, true)) return false;
  docwindows::TakeDrawingTolerance(*drawing_);
  // Nothing may point back at the carrier file: it goes once read.
  SetPathName(std::string());
  SetTitle(NewDrawingTitle());
  drawing_->SetModified();
  SetModifiedFlag(true);
  return true;
}

bool CDocCad::ApriFile(std::string& path, bool clearNesting) {
  SetPathName(path);
  SetTitle(path);
  const std::string extension = ExtensionOf(path);
  int result = 0;
  if (extension == kCadFileExtension) {
    result = drawing_->Load(path, clearNesting, false);
  } else if (extension == kDxfFileExtension) {
    result = drawing_->ImportDxf(path, true);
    SetPathName(path);
    SetTitle(path);
    importedName_ = result != 0;
  } else {
    platform::ShowMessage(platform::kStrInvalidFileFormat, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
  }
  lastResult_ = result != 0 ? 1 : 0;
  return lastResult_ != 0;
}

bool CDocCad::SaveModified() {
  SetModifiedFlag(drawing_->GetChanges() > 0);
  if (!IsModified()) return true;
  return docwindows::AskToSaveChanges(GetPathName(), GetTitle(), [this] { return DoFileSave(); });
}

bool CDocCad::OnSaveDocument(const std::string& path) {
  SetModifiedFlag(false);
  const bool ok = drawing_->Save(path, g_GlobalOptions.ZIPPA_CAD_FILE != 0);
  lastResult_ = ok ? 1 : 0;
  if (ok) {
    SetPathName(path);
    importedName_ = false;
  } else {
    SetModifiedFlag(true);  // nothing was written: the changes are still unsaved
  }
  return ok;
}

std::string CDocCad::ProposedSaveName(const std::string& title) {
  return title.substr(0, title.find_first_of(kSaveNameStopCharacters)) + kCadFileExtension;
}

bool CDocCad::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty()) {
    std::string proposed = GetPathName();
    if (proposed.empty() && replace) proposed = ProposedSaveName(GetTitle());
    const auto named =
        docwindows::AskSaveName(proposed, kCadFileExtension, platform::LoadString(platform::kStrCadFileFilter),
                                "drawings are saved as '.kw1' files");
    if (!named) return false;
    target = *named;
  }
  bool ok = false;
  {
    WaitCursor wait;
    ok = OnSaveDocument(target);
  }
  // A failed save has written nothing under the chosen name (the drawing writes a temporary file
  // and renames it into place), so there is no partly written file to delete: the file that was
  // there before stays as it was.
  if (!ok) return false;
  if (replace) SetPathName(target);
  return true;
}

bool CDocCad::DoFileSave() {
  const std::string& path = GetPathName();
  std::error_code ec;
  // A file that cannot be written goes through Save As, like a drawing without a name.
  const bool exists = !path.empty() && fs::exists(path, ec);
  const bool readOnly = exists && ::access(path.c_str(), W_OK) != 0;
  if (path.empty() || readOnly || (importedName_ && exists)) return DoSave(std::string(), true);
  return DoSave(path, true);
}

bool CDocCad::Salva() {
  CursorDrawingOff off;
  return DoFileSave();
}

bool CDocCad::SalvaConNome() {
  CursorDrawingOff off;
  return DoSave(std::string(), true);
}

void CDocCad::PreCloseFrame() {
  if (auto* frame = dynamic_cast<CMainFrame*>(app::AppMainWindow())) frame->LeaveFullScreen();
}

bool CDocCad::OnCloseDocument() {
  // The worker that writes a backup is joined, not polled.
  drawing_->WaitForBackup();
  if (runningScripts > 0) {
    platform::ShowMessage(platform::kStrScriptRunningNoClose, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return false;
  }
  return true;
}

IDocumentView* CDocCad::GetView() { return GetViewCad(); }

CDisegnoCore* CDocCad::GetDrawing() { return drawing_.get(); }

void CDocCad::AddViewCount(int delta) {
  for (; delta > 0; --delta) RaiseViewCount();
  for (; delta < 0; ++delta) LowerViewCount();
}

bool CDocCad::BackupDue(std::int64_t nowSeconds) const {
  return g_GlobalOptions.CAD_BACKUP != 0 &&
         nowSeconds - drawing_->GetLastBackupTime() > g_GlobalOptions.SecondsBetweenBackupsCad;
}

bool CDocCad::AvviaBackup() {
  if (runningScripts > 0) return false;
  return drawing_->StartBackup();
}
