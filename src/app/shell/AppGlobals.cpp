// Definitions of the program-wide values of the shell.
#include "app/shell/AppGlobals.h"

#include <cmath>

#include "kernel/Tolerance.h"
#include "settings/options/UnitaMisura.h"

// Gives the shell's program-wide values their storage and tests numbers for zero against the
// kernel's tolerances. Paths and strings start empty, both switches start at 0 and the unit
// pointer starts null, so code that uses the pointer must run after it is created.
std::filesystem::path g_strCartellaInstallazione, g_strCartellaEseguibili, g_strCartellaDocumenti, g_strCartellaAppData,
    g_strCartellaCondivisa, g_strCartellaTemp, g_strCartellaTempProject, g_strCartellaProgetti, g_strCartellaImmagini,
    g_strCartellaProfili, g_strCartellaComandiUtente, g_strCartellaHtmlHelp, g_strCartellaTipiLinea,
    g_strCartellaTratteggi, g_strCartellaStiliTesto, g_strCartellaStiliQuota, g_strCartellaSagome, g_strCartellaRaster,
    g_strFileAiutoContesto, g_strManualFile, g_strCartellaCam, g_strCartellaUtensili;
std::string g_strUltimoFileCad, g_strUltimoFileCam;
std::string g_strVersione, g_strFormatoData;
std::string g_strByLayer, g_strByBlock, g_strByBoundary, g_strNoStyle, g_strNone, g_strBackgroundColor;
int g_bWindowsNT = 0;
int g_bDisabilita3D = 0;
std::unique_ptr<CUnitaMisura> g_pUnitaMisura;

std::string GetProjectArchiveExt() { return kProjectArchiveExt; }

bool IsNearlyZero(double x) {
  const double a = std::fabs(x);
  // The second test includes its limit, so an exact 0 passes even if both tolerances are 0.
  return a < GetBaseTolerance() * GetToleranceFactor() || a <= g_vessaWorkingTolerance;
}
