// The program-wide values the shell sets at start-up: the folders (install, documents data,
// application data and the folders under them), the version and date texts, the shared captions,
// the 3-D switch and the display unit. Every folder is empty until start-up sets it.
#pragma once
#include <filesystem>
#include <memory>
#include <string>

class CUnitaMisura;

inline constexpr const char* kProgramFolderName = "HalvaneMold";
inline constexpr const char* kVersionPrefix = "HalvaneMold ";
inline constexpr const char* kVersionNumber = "1.02a";
inline constexpr const char* kDateFormat = "%B %d, %Y ";
// The context popups: lines "topic<TAB>text" (the text file a compiled help would hold).
inline constexpr const char* kContextHelpFile = "cshelp.txt";
inline constexpr const char* kManualHelpFile = "halvanemold_help.chm";
// The extension of wing-project archives (the samples, the project export and import).
inline constexpr const char* kProjectArchiveExt = ".hvmp";
inline constexpr int kLanguageEnglish = 1;

extern std::filesystem::path g_strCartellaInstallazione;  // the install folder
extern std::filesystem::path g_strCartellaEseguibili;     // the install folder as well
extern std::filesystem::path g_strCartellaDocumenti;      // docs: My Documents + HalvaneMold
extern std::filesystem::path g_strCartellaAppData;        // appdata: application data + HalvaneMold
extern std::filesystem::path g_strCartellaCondivisa;      // application data + KorvelShared
extern std::filesystem::path g_strCartellaTemp;           // docs + Temp
extern std::filesystem::path g_strCartellaTempProject;    // docs + TempProject
extern std::filesystem::path g_strCartellaProgetti;       // docs + Projects
extern std::filesystem::path g_strCartellaImmagini;       // docs + Images
extern std::filesystem::path g_strCartellaProfili;        // docs + AirfoilLibrary
extern std::filesystem::path g_strCartellaComandiUtente;  // appdata + UserCommands
extern std::filesystem::path g_strCartellaHtmlHelp;       // install + HtmlHelp
extern std::filesystem::path g_strCartellaTipiLinea;      // docs + LinePatterns
extern std::filesystem::path g_strCartellaTratteggi;      // docs + HatchStyles
extern std::filesystem::path g_strCartellaStiliTesto;     // docs + TextStyles
extern std::filesystem::path g_strCartellaStiliQuota;     // docs + DimensionStyles
extern std::filesystem::path g_strCartellaSagome;         // docs + Symbols
extern std::filesystem::path g_strCartellaRaster;         // appdata + Raster
extern std::filesystem::path g_strFileAiutoContesto;      // install + cshelp.chm
extern std::filesystem::path g_strManualFile;             // install + halvanemold_help.chm
extern std::filesystem::path g_strCartellaCam;            // set by no step: stays empty
extern std::filesystem::path g_strCartellaUtensili;       // set by no step: stays empty
extern std::string g_strUltimoFileCad, g_strUltimoFileCam;

extern std::string g_strVersione;     // "HalvaneMold 1.02a" after start-up
extern std::string g_strFormatoData;  // "%B %d, %Y " after start-up
extern std::string g_strByLayer, g_strByBlock, g_strByBoundary, g_strNoStyle, g_strNone, g_strBackgroundColor;

extern int g_bWindowsNT;     // 1 after start-up: the only platform family the program runs on
extern int g_bDisabilita3D;  // the 3-D switch ("Settings"/"DISABILITA_3D"); 0 runs the 3-D preview
extern std::unique_ptr<CUnitaMisura> g_pUnitaMisura;  // created at start-up, deleted at exit

// ".hvmp".
std::string GetProjectArchiveExt();

// True when |x| is below the kernel's base tolerance times its factor, or not above its working
// tolerance (the drawing code's test for a zero-length path step).
bool IsNearlyZero(double x);
