// The program's wiring (see ProgramWiring.h): the shell hooks, the user-interface services and
// their removal at the end of the run.
#include "startup/ProgramWiring.h"

#include <filesystem>
#include <string>
#include <vector>

#include "app/errors/CrashReport.h"
#include "app/frame/MainFrame.h"
#include "app/help/AboutBox.h"
#include "app/progress/ProgressDialogs.h"
#include "commands/commandlist/CommandTables.h"
#include "commandviews/dialogs/InputAttributesDialog.h"
#include "commandviews/dialogs/InputValueDialog.h"
#include "commandviews/views/CadCommandLine.h"
#include "commandviews/views/CamCommandLine.h"
#include "commandviews/views/CommandAliasesManager.h"
#include "docwindows/commands/CadCommandMap.h"
#include "docwindows/dialogs/NewCamProjectDialog.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/printer/AppPrinter.h"
#include "drawing/document/Provenance.h"
#include "drawing/services/Services.h"
#include "drawing/text/RichTextEngine.h"
#include "platform/messages/Message.h"
#include "platform/messages/Progress.h"
#include "preview3d/PreviewInstall.h"
#include "render/RichTextRenderer.h"
#include "settings/startup/ShellHooks.h"
#include "wingui/airfoils/AirfoilArchiveDialog.h"
#include "wingui/projects/DialProgetti.h"

namespace startup {

ProgramWiring::ProgramWiring(ProgramOptions options) {
  if (options.messages) platform::SetMessageSink(options.messages);
  // New and saved drawings record the program that made them.
  provenance::SetProgramVersionText(app::AboutVersionText());
  app::ShellHooks& hooks = app::GetShellHooks();
  // The user commands, hot keys, command list and aliases the start-up loads.
  commandlist::InstallCommandTables(hooks);
  hooks.createMainFrame = [this] {
    frame_ = std::make_unique<CMainFrame>();
    // File > New and Open, Save, Save As, Close, dropped files and other processes' open requests
    // go to the CAD windows.
    cadWindows_ = std::make_unique<docwindows::CadWindows>(*frame_, &docwindows::MakeCadView);
    // The CAD view's menus, toolbar buttons, status strip and format combos.
    cadCommands_ = std::make_unique<docwindows::CadCommandMap>(*frame_, *cadWindows_);
    commands::InstallCadCommandLine();  // the typed command line under every CAD view
    // File > New Cam Project... and ".kw2" files open CAM windows; the other files stay the CAD
    // windows'.
    camWindows_ = std::make_unique<docwindows::CamWindows>(*frame_, *cadWindows_);
    docwindows::InstallNewCamProjectPrompt();
    commands::InstallCamCommandLine();  // the typed command line under every CAM view
    return true;
  };
  // The crash report saves the modified drawings and CAM projects and reopens recovered backups
  // of both kinds; the crash record lists the open documents' backups (the CAD windows keep it
  // current, with the CAM windows' list after their own).
  app::GetCrashReporter().SetDrawingSaver(CCrashReporter::DrawingSaver{
      [this] {
        return (cadWindows_ ? cadWindows_->CountModified() : 0) + (camWindows_ ? camWindows_->CountModified() : 0);
      },
      [this] {
        std::vector<std::string> paths;
        if (cadWindows_) paths = cadWindows_->SaveModifiedDrawings();
        if (camWindows_) {
          const std::vector<std::string> projects = camWindows_->SaveModifiedProjects();
          paths.insert(paths.end(), projects.begin(), projects.end());
        }
        return paths;
      }});
  app::GetCrashReporter().SetBackupOpener([this](const std::filesystem::path& backup) {
    return (cadWindows_ && cadWindows_->OpenBackup(backup)) || (camWindows_ && camWindows_->OpenBackup(backup));
  });
  // External references loaded without a base drawing resolve against the active document.
  SetActiveCadDocumentPathHook([] { return docwindows::CurrentFilePath(); });
  if (options.openWindows) {
    hooks.showMainWindow = [this] { frame_->showMaximized(); };
  } else {
    hooks.showMainWindow = nullptr;
  }
  wingui::InstallProjectDialog([this]() -> QWidget* { return frame_.get(); }, options.onProjectsOpen);
  // Without windows the Projects command stays available from the frame, but the start-up opens
  // nothing: the start-up runs the hook only when it is set at that moment.
  if (!options.openWindows) hooks.runProjectsDialog = nullptr;
  hooks.runAirfoilArchive = [] { wingui::BrowseAirfoilArchive(nullptr); };
  // Settings > Command aliases... edits the aliases every command line reads.
  hooks.runCommandAliases = [this] { commands::RunCommandAliasesManager(frame_.get()); };
  app::InstallProgressDialogs();
  preview3d::InstallStlPreview();  // the wing's "3D Preview" runs the "Stl Preview" dialog
  // Rich-text boxes of drawings (also those shown as a wing's picture) are laid out and drawn
  // through the toolkit's text engine.
  render::InstallRichTextRenderer();
  // The small questions of the headless code: a block's attribute values, a value to type.
  SetInputAttributesHook(commands::AskAttributeValues);
  SetInputValueHook(commands::AskValue);
  // New print areas take the application's printer (the system default, else the PDF output).
  print::InstallPrinterDefaults();
}

ProgramWiring::~ProgramWiring() {
  print::UninstallPrinterDefaults();
  SetRichTextEngine(nullptr);
  SetInputValueHook(nullptr);
  SetInputAttributesHook(nullptr);
  preview3d::UninstallStlPreview();
  app::ShellHooks& hooks = app::GetShellHooks();
  hooks.runProjectsDialog = nullptr;  // it reaches the frame about to go
  hooks.runAirfoilArchive = nullptr;
  hooks.runCommandAliases = nullptr;
  hooks.showMainWindow = nullptr;
  hooks.createMainFrame = nullptr;
  SetActiveCadDocumentPathHook(nullptr);
  app::GetCrashReporter().SetBackupOpener(nullptr);
  app::GetCrashReporter().SetDrawingSaver({});
  camWindows_.reset();
  cadCommands_.reset();  // it follows the windows' activation: it goes first
  cadWindows_.reset();   // the documents go before the frame their windows live in
  frame_.reset();
  platform::SetProgressFactory(nullptr);
  platform::SetMessageSink(nullptr);
}

}  // namespace startup
