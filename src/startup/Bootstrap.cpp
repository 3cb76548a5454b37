// The order of start-up and shut-down. The steps that touch folders and tables are in
// StartupSteps.cpp; what belongs to later subsystems is asked through the shell hooks.
#include "startup/Bootstrap.h"

#include <clocale>
#include <system_error>

#include "annotation/AnnotationServices.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/text/FontHeightCache.h"
#include "app/errors/CrashRecord.h"
#include "app/errors/CrashReport.h"
#include "app/errors/TraceLog.h"
#include "app/shell/AppGlobals.h"
#include "cam/CamServices.h"
#include "drawing/document/files/FileHistory.h"
#include "drawing/payloads/blocks/AttributeData.h"
#include "drawing/text/StileTesto.h"
#include "drawing/values/ModelTolerances.h"
#include "dxf/import/DxfImport.h"
#include "editing/EditingServices.h"
#include "editing/grips/ElementGrips.h"
#include "editing/snap/SnapMarkers.h"
#include "kernel/Tolerance.h"
#include "platform/files/Folders.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "settings/files/SettingsIni.h"
#include "settings/options/OpzioniGlobali.h"
#include "settings/options/UnitaMisura.h"
#include "settings/startup/ShellHooks.h"
#include "wing/project/ProjectFolder.h"
#include "wing/project/WingOptions.h"

namespace fs = std::filesystem;

namespace {
constexpr const char* kInstallSubfolder = "install";
}  // namespace

CHalvaneMoldApp::CHalvaneMoldApp(fs::path installFolder)
    : install_(installFolder.empty() ? platform::InstallFolder() / kInstallSubfolder : std::move(installFolder)) {}

CHalvaneMoldApp::~CHalvaneMoldApp() = default;

bool CHalvaneMoldApp::InitInstance() {
  // The lock lives in the application-data folder; a second start finds both and writes nothing.
  std::error_code ec;
  fs::create_directories(platform::AppDataProgramFolder(), ec);
  if (!instance_.Acquire(platform::AppDataProgramFolder() / kInstanceLockFileName)) {
    platform::ShowMessage(platform::kStrAlreadyRunning, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return false;
  }
  // A fatal signal from here on leaves a crash record for the next start (a refused second
  // instance installs nothing: the running one owns the record).
  crashrecord::InstallFatalSignalHandlers(crashrecord::DefaultRecordPath());
  g_strVersione = kVersionPrefix;
  g_strVersione += kVersionNumber;
  languageCode_ = kLanguageEnglish;
  g_strFormatoData = kDateFormat;
  SetProgramDateFormat(g_strFormatoData);
  g_strCartellaInstallazione = g_strCartellaEseguibili = install_;
  const app::ShellHooks& hooks = app::GetShellHooks();
  if (!hooks.createMainFrame || !hooks.createMainFrame()) return false;
  // Annotation first: editing's document-record hook makes the named views and hands every other
  // kind on to the hook it finds installed.
  annotation::InstallAnnotationServices();
  editing::InstallEditingServices();
  // Opening a ".dxf" drawing goes through the DXF import (after annotation: it needs its tables).
  dxf::InstallDxfServices();
  // Machining attributes, CAM toolpath lists and the CAM parts of undo steps; the steps' trace
  // lines go to the trace log.
  cam::InstallCamServices(&AddTraceLine);
  // Selected elements show the grips the editing code drags (annotation cannot reach editing).
  annotation::SetElementGripsHook(editing::ListPointGripsForDrawing);
  // Each drawing's file history reads its settings from the per-user settings file, read afresh
  // per request into storage of the asking thread (drawings may be made on several threads).
  SetFileHistoryIniHook([]() -> IIniFile* {
    thread_local CSettingsIni settings;
    settings = CSettingsIni();
    return &settings;
  });
  SetUpFolders();
  g_pUnitaMisura = std::make_unique<CUnitaMisura>();
  g_bWindowsNT = 1;
  WriteInstallationKeys();
  LoadOptions();
  CreateDataFolders();
  InstallSampleProjects();
  FillLibraryFolders();
  LoadStyleFolders();
  fs::create_directories(g_strCartellaRaster, ec);
  g_strFileAiutoContesto = install_ / kContextHelpFile;
  annotation::StartFontRatioCache(g_FontRatioCache, g_strCartellaAppData);
  std::setlocale(LC_ALL, "C");  // numbers the C library formats or parses use the point
  LoadCaptions();
  g_strManualFile = install_ / kManualHelpFile;
  LoadSnapMarkers(editing::GetSnapMarkers(), (install_ / kSnapMarkerFileName).string());
  VessaSetStartupTolerances();
  LoadCommandTables();
  g_bDisabilita3D = CSettingsIni().GetInt(kSectionSettings, kKeyDisable3D, g_bDisabilita3D);
  if (hooks.showMainWindow) hooks.showMainWindow();
  // The last run's crash record, when it left one: its report and its drawings' backups.
  app::GetCrashReporter().OfferCrashRecord(crashrecord::DefaultRecordPath());
  // From here the record file lists this run's backups, for a next start after a kill no handler
  // sees.
  crashrecord::BeginSession();
  if (hooks.runProjectsDialog) hooks.runProjectsDialog();
  return true;
}

int CHalvaneMoldApp::ExitInstance() {
  if (optionsLoaded_) {
    CSettingsIni ini;
    g_GlobalOptions.Save(ini);
    wing::GetWingOptions().Save(ini);
    ini.WriteInt(kSectionSettings, kKeyDisable3D, g_bDisabilita3D);
    ini.Flush();
    optionsLoaded_ = false;
  }
  g_pUnitaMisura.reset();
  // The open project's working copy goes with the run; the project itself was saved or given up.
  wing::RemoveWorkingFolder();
  SetFileHistoryIniHook(nullptr);
  annotation::SetElementGripsHook(nullptr);
  // The named-view records go; the document records annotation installed before stay.
  editing::UninstallEditingServices();
  dxf::UninstallDxfServices();
  cam::UninstallCamServices();
  crashrecord::EndSession();  // a normal end: no backups to offer at the next start
  // The font-ratio cache also writes itself when the process ends; writing it here keeps what
  // this run measured even when the process is ended without its static destructors.
  if (instance_.Held()) g_FontRatioCache.Save();
  instance_.Release();
  return 0;
}

void CHalvaneMoldApp::WriteInstallationKeys() {
  CSettingsIni registry(g_strCartellaAppData / kRegistryFileName);
  registry.WriteString(kRegistryInstallSection, "Path", g_strCartellaInstallazione.string());
  // The siblings start the program through this path: the running executable, as it lives
  // outside the install folder on this system.
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) exe = g_strCartellaInstallazione / kExecutableName;
  registry.WriteString(kRegistryInstallSection, "ExeFileName", exe.string());
  registry.Flush();
}

void CHalvaneMoldApp::LoadOptions() {
  g_GlobalOptions.Load();
  CSettingsIni ini;
  COpzioniWing wing = wing::GetWingOptions();
  wing.Load(ini);
  wing::SetWingOptions(wing);
  g_GlobalOptions.TollUnits = wing.TollMM;
  // The options the drawing model keeps for itself are copied in.
  SetModelToleranceFromOption(wing.TollMM);
  SetDefaultTextHeight(g_GlobalOptions.AltezzaTestoDefault);
  optionsLoaded_ = true;
}

void CHalvaneMoldApp::LoadCaptions() {
  g_strByLayer = platform::LoadString(platform::kStrByLayer);
  g_strByBlock = platform::LoadString(platform::kStrByBlock);
  g_strByBoundary = platform::LoadString(platform::kStrByBoundary);
  g_strNoStyle = platform::LoadString(platform::kStrNoHatchStyle);
  g_strNone = platform::LoadString(platform::kStrCaptionNone);
  g_strBackgroundColor = platform::LoadString(platform::kStrBackgroundColor);
}
