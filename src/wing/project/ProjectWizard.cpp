// The project as the wizard drives it: construction of a new or a stored project, the page change
// with the validation and recomputation of every page passed, the exit question and the save entry.
// Refusals come back as a page and a text id; only the questions to the user go through a box.
#include <algorithm>

#include "drawing/document/Disegno.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/Text.h"
#include "wing/project/Progetto.h"
#include "wing/project/ProjectFolder.h"

namespace {
constexpr double kDefaultLengthMM = 1000.0;
constexpr double kDefaultRootChordMM = 250.0;
constexpr double kDefaultWingTipMM = 50.0;
constexpr double kDefaultWashoutPerc = 0.25;
constexpr int kDefaultAirfoilPoints = 100;
}  // namespace

CProgetto::CProgetto() : Pannelli(this) {}

CProgetto::CProgetto(const std::string& name, int fullLoad) : Pannelli(this) {
  Nome = name;
  CaricamentoCompleto = fullLoad;
  InizializzaProgetto();
  Salvato = 0;
  Modificato = 0;
  Passo = 0;
}

// The drawing goes first: its elements may still point into styles the rest tears down.
CProgetto::~CProgetto() { Disegno.reset(); }

void CProgetto::InizializzaProgetto() {
  SvuotaCartellaLavoro();
  Direzione = 0;
  Disegno.reset();
  NuovoSenzaNome = Nome.empty() ? 1 : 0;
  EsisteImmagine = 0;
  if (!Nome.empty()) {
    CaricaProgetto();
    PannelliCreati = 1;
    NumPannelli = Pannelli.GetSize();
    if (Pannelli.GetSize() == 0) {
      CordaRootMM = kDefaultRootChordMM;
      HaWingTip = 1;
      LunghezzaWingTipMM = kDefaultWingTipMM;
    } else {
      const CPannello& last = *Pannelli[Pannelli.GetSize() - 1];
      CordaRootMM = Pannelli[0]->GetCordaInizio();
      HaWingTip = last.IS_WINGTIP;
      LunghezzaWingTipMM = last.IS_WINGTIP ? last.LunghezzaMM : kDefaultWingTipMM;
    }
  } else {
    ExpertMode = wing::ReadUserExpertMode();
    Descrizione.clear();
    LunghezzaMM = kDefaultLengthMM;
    DistanzaFraSemialiMM = 0.0;
    CordaRootMM = kDefaultRootChordMM;
    NumPannelli = 1;
    HaWingTip = 1;
    LunghezzaWingTipMM = kDefaultWingTipMM;
    PannelliCreati = 0;
    RibsInterpolationType = 0;
    TEThicknessType = 0;
    WashoutApplicationPerc = kDefaultWashoutPerc;
    NumPuntiProfilo = kDefaultAirfoilPoints;
    ApplyRootVert = ApplyRootHoriz = ApplyTipVert = ApplyTipHoriz = 0;
    RootVertAngle = RootHorizAngle = TipVertAngle = TipHorizAngle = 0.0;
    StlShowPianiRaster = StlShowFullWing = StlDrawSpigoli = 1;
    StlApplySmoothing = 0;
    NuovoDisegno();
  }
  RootCuttingMode = TipCuttingMode = 0;
  PuntiProfiloTriplicati = 1;
}

int CProgetto::CambiaPagina(int target) {
  const int active = PaginaAttiva;
  UltimoMessaggio = 0;
  lastArgument_.clear();
  if (target == active) return 1;
  if (active >= 0 && active < wing::kPageCount) {
    if (pageModified_[active]) {
      for (int k = active + 1; k < wing::kPageCount; ++k) pageToRecompute_[k] = 1;
      pageModified_[active] = 0;
    }
    pageToRecompute_[active] = 0;
  }
  if (target < active) {
    Direzione = -1;
    PaginaAttiva = target;
    return 1;
  }
  int last = active;
  int message = 0;
  if (VerificaERicalcola(active, target, last, message)) {
    Direzione = 1;
    PaginaAttiva = target;
  } else {
    UltimoMessaggio = message;
    if (last != active) {
      Direzione = 1;
      PaginaAttiva = last;
    }
  }
  return 1;
}

int CProgetto::PaginaSuccessiva() { return CambiaPagina(PaginaAttiva + 1); }
int CProgetto::PaginaPrecedente() { return CambiaPagina(PaginaAttiva - 1); }

namespace {

std::string MinChordText() { return platform::FormatFixed(wing::kMinWingChordMM, 2) + " mm"; }

// The wing-plan checks: a real panel, and room for a rib at the root and at the last ribbed end.
int CheckPlanform(const CProgetto& p, std::string& argument) {
  const CPannello* lastReal = p.Pannelli.UltimoPannelloReale();
  if (lastReal == nullptr) return platform::kStrOnlyWingTip;
  argument = MinChordText();
  if (p.CordaRootMM < wing::kMinWingChordMM) return platform::kStrRootChordTooSmall;
  if (lastReal->yLEFineMM - lastReal->yTEFineMM < wing::kMinWingChordMM) return platform::kStrTipChordTooSmall;
  argument.clear();
  return 0;
}

// The panel-settings checks on leaving the page, in their order.
int CheckPanelSettings(const CArrayPannelli& panels) {
  if (!panels.VerificaProfili()) return platform::kStrProjectAirfoilsMissing;
  if (!panels.VerificaDiedro()) return platform::kStrDihedralMissing;
  if (!panels.VerificaWashoutRoot()) return platform::kStrRootWashoutMissing;
  if (!panels.VerificaWashoutTip()) return platform::kStrTipWashoutMissing;
  return 0;
}

}  // namespace

int CProgetto::VerificaERicalcola(int from, int to, int& lastPage, int& messageId) {
  messageId = 0;
  lastArgument_.clear();
  for (int k = from; k <= to; ++k) {
    lastPage = k;
    const bool leaving = k < to;
    switch (k) {
      case wing::kGeneralPage:
        pageToRecompute_[k] = 0;
        if (!leaving) break;
        if (Nome.empty()) {
          messageId = platform::kStrProjectNameMissing;
          return 0;
        }
        if (ConfermaSovrascrittura()) return 0;
        NumPannelli = std::max(NumPannelli, 1);
        if (Pannelli.GetSize() == 0) CreaPannelliDefault();
        break;
      case wing::kPicturePage:
        if (pageToRecompute_[k]) {
          if (AggiornaCalibrazione()) AggiornaSfondo();
          pageToRecompute_[k] = 0;
        }
        // Two points on one vertical line give no scale: the page is left only once they differ.
        if (leaving && EsisteImmagine && Punto1ImmaginePixel.x == Punto2ImmaginePixel.x) {
          messageId = platform::kStrPictureCalibrationSameX;
          return 0;
        }
        break;
      case wing::kPlanformPage:
        pageToRecompute_[k] = 0;
        messageId = CheckPlanform(*this, lastArgument_);
        if (messageId != 0) return 0;
        break;
      case wing::kPanelsPage:
        if (pageToRecompute_[k]) {
          CompletaProfiliTip();
          ReimpostaCentine();
          Pannelli.NumeraCentine();
          Pannelli.CalcolaCentine();
          CreaSuperfici();  // its result is not the page's: a wing that cannot be built exports nothing
          pageToRecompute_[k] = 0;
        }
        if (!leaving) break;
        messageId = CheckPanelSettings(Pannelli);
        if (messageId != 0) return 0;
        break;
      case wing::kAngledTipsPage:
      case wing::kLastPage:
        pageToRecompute_[k] = 0;
        break;
      default:
        return 0;
    }
  }
  return 1;
}

int CProgetto::ConfermaUscita() {
  using platform::MessageAnswer;
  if (!Modificato) return 1;
  const MessageAnswer answer =
      platform::ShowMessage(platform::kStrWizardExitSave, platform::MessageButtons::YesNoCancel, MessageAnswer::No,
                            platform::MessageIcon::Question);
  if (answer == MessageAnswer::No) return 1;
  if (answer != MessageAnswer::Yes) return 0;
  if (PaginaAttiva != wing::kLastPage) PaginaSuccessiva();
  if (Salva()) return 1;
  return platform::ShowMessage(platform::kStrProjectNotSavedExit, platform::MessageButtons::YesNo, MessageAnswer::Yes,
                               platform::MessageIcon::Question) == MessageAnswer::Yes
             ? 1
             : 0;
}

int CProgetto::Salva() {
  const std::string typed = Nome;
  Nome = SanificaNomeProgetto(Nome);
  if (Nome.empty()) {
    // A name that sanitises to nothing would make the projects root itself the project folder.
    platform::ShowMessage(platform::kStrProjectNameMissing, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    Nome = typed;
    return 0;
  }
  if (ConfermaSovrascrittura()) return 0;
  if (SalvaProgetto()) return 1;
  platform::ShowMessage(platform::FormatString(platform::kStrProjectSaveCause, {saveError_}),
                        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
  return 0;
}

int CProgetto::ConfermaSovrascrittura() {
  if (!EsisteAltroProgetto()) return 0;
  return platform::ShowMessage(platform::kStrProjectOverwrite, platform::MessageButtons::YesNo,
                               platform::MessageAnswer::No,
                               platform::MessageIcon::Question) == platform::MessageAnswer::Yes
             ? 0
             : 1;
}

int CProgetto::EsisteAltroProgetto() const {
  const std::string name = SanificaNomeProgetto(Nome);
  if (name.empty()) return 0;
  const std::filesystem::path folder = CartellaProgetto(name);
  const std::string saved = SanificaNomeProgetto(NomeSalvato);
  // Exact comparison: on Linux "glider" and "Glider" are two projects.
  if (!saved.empty() && CartellaProgetto(saved) == folder) return 0;
  std::error_code ec;
  return std::filesystem::is_directory(folder, ec) ? 1 : 0;
}
