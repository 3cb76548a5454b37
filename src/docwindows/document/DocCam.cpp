// The CAM document (see DocCam.h).
#include "docwindows/document/DocCam.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include <QApplication>

#include "app/frame/AppWindow.h"
#include "app/frame/MainFrame.h"
#include "cam/project/CamProject.h"
#include "cam/toolpaths/ToolpathGeneration.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/document/DocumentPrompts.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "platform/strings/Text.h"
#include "settings/options/OpzioniGlobali.h"

namespace fs = std::filesystem;

namespace {

CDocCam::NewProjectPrompt& Prompt() {
  static CDocCam::NewProjectPrompt prompt;  // user-interface thread only
  return prompt;
}

std::string LowerExtension(const std::string& path) {
  std::string e = fs::path(path).extension().string();
  std::transform(e.begin(), e.end(), e.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return e;
}

// The views' rubber bands and tooltips stay off while a save dialog may run.
class FeedbackOff {
 public:
  FeedbackOff() { docwindows::SetCursorDrawingAllowed(0); }
  ~FeedbackOff() { docwindows::SetCursorDrawingAllowed(1); }
  FeedbackOff(const FeedbackOff&) = delete;
  FeedbackOff& operator=(const FeedbackOff&) = delete;
};

}  // namespace

void CDocCam::SetNewProjectPrompt(NewProjectPrompt prompt) { Prompt() = std::move(prompt); }

CDocCam::CDocCam() : drawing_(std::make_unique<CDisegnoCam>()) { drawing_->SetDocument(this); }

CDocCam::~CDocCam() { drawing_.reset(); }

void CDocCam::SetPathName(const std::string& path) {
  CMyDocument::SetPathName(path);
  if (drawing_) drawing_->SetPathName(path);
}

bool CDocCam::OnNewDocument() {
  if (!Prompt()) return false;
  const std::optional<cam::NewCamProjectValues> values = Prompt()();
  if (!values) return false;
  SetPathName(std::string());
  std::string title = platform::LoadString(platform::kStrUntitled);
  std::replace(title.begin(), title.end(), ' ', '_');
  SetTitle(title);
  cam::MaterialBlockLook look;
  look.transparency = g_GlobalOptions.CamMaterialBlockTransparency;
  look.colour = g_GlobalOptions.iCamMaterialBlockColor;
  // The dialog's OK made its tolerance the program's.
  cam::BuildNewCamProject(*drawing_, *values, g_GlobalOptions.TollUnits, look);
  drawing_->Content().workRect = WorkingAreaLimits();
  SetModifiedFlag(false);
  return true;
}

bool CDocCam::OnOpenDocument(const std::string& path) {
  const int result = ApriDocumento(path, 1);
  docwindows::SetCurrentFilePath(path);
  if (result != 0) {
    g_GlobalOptions.TollUnits = drawing_->GetParams().geometricZero;
    // The paths the file keeps stay; a toolpath element stored without them gets them now.
    cam::GenerateToolpaths(*drawing_, -1, false, cam::GenerationReport::Loud);
  }
  return result != 0;
}

int CDocCam::ApriDocumento(const std::string& path, int flag) {
  SetPathName(path);
  SetTitle(path);
  int result = 0;
  if (LowerExtension(path) == cam::kCamFileExtension) {
    result = drawing_->Load(path, flag != 0, false);
  } else {
    // Named, with what the program takes instead: a ".bck2" backup is recovered by File > Open.
    platform::ShowMessage(platform::FormatPrintf("The file '%s' cannot be opened: %s (a CAM project is a '.kw2' file).",
                                                 {path, platform::LoadString(platform::kStrInvalidFileFormat)}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  }
  lastResult_ = result != 0 ? 1 : 0;
  return lastResult_;
}

bool CDocCam::SaveModified() {
  SetModifiedFlag(drawing_->GetChanges() > 0);
  if (!IsModified()) return true;
  return docwindows::AskToSaveChanges(GetPathName(), GetTitle(), [this] { return FileSave(); });
}

bool CDocCam::CanCloseFrame() {
  if (auto* frame = dynamic_cast<CMainFrame*>(app::AppMainWindow())) frame->LeaveFullScreen();
  return SaveModified();
}

bool CDocCam::OnSaveDocument(const std::string& path) {
  const bool ok = drawing_->Save(path, g_GlobalOptions.ZIPPA_CAD_FILE != 0);
  lastResult_ = ok ? 1 : 0;
  // Only a written file clears the flag: after a failure the changes are still unsaved, and the
  // file that was there is untouched (the drawing writes a temporary file and renames it).
  SetModifiedFlag(!ok);
  if (ok) SetPathName(path);
  return ok;
}

bool CDocCam::DoSave(const std::string& path, bool replace) {
  std::string target = path;
  if (target.empty()) {
    std::string proposed = GetPathName();
    if (proposed.empty() && replace) proposed = cam::ProposedCamSaveName(GetTitle());
    const auto named =
        docwindows::AskSaveName(proposed, cam::kCamFileExtension, platform::LoadString(platform::kStrCamFileFilter),
                                "CAM projects are saved as '.kw2' files");
    if (!named) return false;
    target = *named;
  }
  bool ok = false;
  if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
  ok = OnSaveDocument(target);
  if (qApp) QApplication::restoreOverrideCursor();
  // A failed save wrote nothing under the chosen name: there is no partly written file to delete.
  if (!ok) return false;
  if (replace) SetPathName(target);
  return true;
}

bool CDocCam::FileSave() {
  FeedbackOff off;
  return DoSave(GetPathName(), true);
}

bool CDocCam::FileSaveAs() {
  FeedbackOff off;
  return DoSave(std::string(), true);
}

bool CDocCam::OnCloseDocument() {
  drawing_->WaitForBackup();
  return true;
}

IDocumentView* CDocCam::GetView() { return GetViewCam(); }

CDisegnoCore* CDocCam::GetDrawing() { return drawing_.get(); }

void CDocCam::AddViewCount(int delta) {
  for (; delta > 0; --delta) RaiseViewCount();
  for (; delta < 0; ++delta) LowerViewCount();
}

bool CDocCam::AvviaBackup() { return drawing_->StartBackup(); }
