// The mold wizard's first two pages without windows: remembered settings, change checks, enabling
// rules, the cutting-line and mold-half steps and the preview layout of the halves.
#include "wingui/mold/MoldWizardLogic.h"

#include <cmath>
#include <numbers>

#include "platform/StringTable.h"
#include "wing/project/Progetto.h"

namespace wingui {

namespace {

bool Diverse(double a, double b) { return std::fabs(a - b) > kToll; }

// The minimum mold height and the clamp of the typed lengths.
constexpr double kLunghezzaMinima = 1.0;

void Limita(double& value) {
  if (value < kLunghezzaMinima) value = kLunghezzaMinima;
}

// Where the preview puts the halves apart from the X axis (mm).
constexpr double kDistacco = 10.0;

}  // namespace

RicordoPagina1& Ricordo1() {
  static RicordoPagina1 remembered;
  return remembered;
}

RicordoPagina2& Ricordo2() {
  static RicordoPagina2 remembered;
  return remembered;
}

void AzzeraRicordi() {
  Ricordo1() = RicordoPagina1{};
  Ricordo2() = RicordoPagina2{};
}

bool Pagina1Diversa(const ImpostazioniPagina1& s, const RicordoPagina1& r) {
  return s.wingChoice != r.wingChoice || s.moldType != r.moldType || s.rootLine != r.rootLine ||
         s.tipLine != r.tipLine || Diverse(s.extrusionA, r.extrusionA) || Diverse(s.extrusionB, r.extrusionB);
}

bool Pagina2Diversa(const ImpostazioniPagina2& s, const RicordoPagina2& r) {
  if (s.shape != r.shape || s.keepTrailingEdgeZero != r.keepTrailingEdgeZero) return true;
  const double now[] = {s.offset, s.heightA, s.heightB, s.left, s.right, s.bottom, s.top};
  const double then[] = {r.offset, r.heightA, r.heightB, r.left, r.right, r.bottom, r.top};
  for (int i = 0; i < 7; ++i)
    if (Diverse(now[i], then[i])) return true;
  if (!s.keepTrailingEdgeZero) return false;
  return s.applyToTipPanel != r.applyToTipPanel || s.rootChamfer != r.rootChamfer || s.tipChamfer != r.tipChamfer ||
         Diverse(s.insideOffset, r.insideOffset);
}

void ClearMolds(StatoWizardStampi& s, const AvvisoStampiCancellati& notice) {
  s.moldA.parts_.RemoveAll();
  s.moldB.parts_.RemoveAll();
  s.holedA.parts_.RemoveAll();
  s.holedB.parts_.RemoveAll();
  if (notice) notice();
}

void ResetCuttingLines(StatoWizardStampi& s, const AvvisoStampiCancellati& notice) {
  if (s.project) s.project->MoldOutline.Reset(false, false);
  ClearMolds(s, notice);
}

bool HaLineeDiTaglio(const CProgetto& project) {
  // A reset frees the outline's curve but keeps its type code: both must be there.
  return project.MoldOutline.GetType() != 0 && project.MoldOutline.GetCurve() != nullptr;
}

bool CheckSettingsChanged1(StatoWizardStampi& s, const AvvisoStampiCancellati& notice) {
  const bool changed = Pagina1Diversa(s.p1, Ricordo1());
  if (changed) ResetCuttingLines(s, notice);
  RicordoPagina1& r = Ricordo1();
  r.wingChoice = s.p1.wingChoice;
  r.moldType = s.p1.moldType;
  r.rootLine = s.p1.rootLine;
  r.tipLine = s.p1.tipLine;
  r.extrusionA = s.p1.extrusionA;
  r.extrusionB = s.p1.extrusionB;
  return changed;
}

EsitoLinee ComputeCuttingLines(StatoWizardStampi& s) {
  if (!s.project) return EsitoLinee::Fallite;
  CProgetto& p = *s.project;
  if (HaLineeDiTaglio(p)) return EsitoLinee::Riusate;
  if (p.CalcolaLineeDiTaglio(s.FullWing() ? 1 : 0, s.p1.rootLine, s.p1.tipLine) && p.PreparaSuperficiStampo())
    return EsitoLinee::Calcolate;
  p.MoldOutline.Reset(false, false);
  return EsitoLinee::Fallite;
}

void LimitaLunghezze(ImpostazioniPagina2& p2) {
  for (double* v : {&p2.offset, &p2.heightA, &p2.heightB, &p2.left, &p2.right, &p2.bottom, &p2.top}) Limita(*v);
}

void ImpostaAltezzeMinime(ImpostazioniPagina2& p2) {
  if (p2.heightA < 0.0) p2.heightA = p2.minHeightA;
  if (p2.heightB < 0.0) p2.heightB = p2.minHeightB;
}

bool CheckSettingsChanged2(StatoWizardStampi& s, const AvvisoStampiCancellati& notice) {
  const ImpostazioniPagina2& p = s.p2;
  const bool changed = Pagina2Diversa(p, Ricordo2());
  if (changed) ClearMolds(s, notice);
  RicordoPagina2& r = Ricordo2();
  r.shape = p.shape;
  r.offset = p.offset;
  r.heightA = p.heightA;
  r.heightB = p.heightB;
  r.left = p.left;
  r.right = p.right;
  r.bottom = p.bottom;
  r.top = p.top;
  r.keepTrailingEdgeZero = p.keepTrailingEdgeZero;
  r.applyToTipPanel = p.applyToTipPanel;
  r.rootChamfer = p.rootChamfer;
  r.tipChamfer = p.tipChamfer;
  r.insideOffset = p.insideOffset;
  return changed;
}

EsitoStampi BuildMolds(StatoWizardStampi& s, const AvvisoStampiCancellati& notice) {
  CheckSettingsChanged2(s, notice);
  if (s.moldA.parts_.GetSize() > 0 && s.moldB.parts_.GetSize() > 0) return EsitoStampi::Correnti;
  if (!s.project || s.wingSurface.parts_.GetSize() == 0) return EsitoStampi::Falliti;
  const ImpostazioniPagina2& p = s.p2;
  wing::MoldOptions o;
  o.fullWing = s.FullWing() ? 1 : 0;
  o.moldType = s.p1.moldType;
  o.extrusionA = s.p1.extrusionA;
  o.extrusionB = s.p1.extrusionB;
  o.heightA = p.heightA;
  o.heightB = p.heightB;
  o.left = p.left;
  o.right = p.right;
  o.bottom = p.bottom;
  o.top = p.top;
  o.offset = p.offset;
  o.keepTrailingEdgeBorder0 = p.keepTrailingEdgeZero;
  o.applyToTipPanel = p.applyToTipPanel;
  o.rootChamfer = p.rootChamfer;
  o.tipChamfer = p.tipChamfer;
  o.insideOffset = p.insideOffset;
  const int built = p.shape == kFormaSagomata ? s.project->CreaStampiSagomati(s.moldA, s.moldB, o)
                                              : s.project->CreaStampiScatola(s.moldA, s.moldB, o);
  if (built) return EsitoStampi::Costruiti;
  // A failed build hands out no half: the later pages find none.
  s.moldA.parts_.RemoveAll();
  s.moldB.parts_.RemoveAll();
  return EsitoStampi::Falliti;
}

StatoControlliPagina1 RegolaPagina1(const CProgetto& project, int wingChoice) {
  StatoControlliPagina1 c;
  if (project.ApplicaAngoloRootVert() || project.ApplicaAngoloRootOrizz())
    c.fullWingEnabled = false;
  else
    c.fullWingEnabled = project.DistanzaFraSemialiMM <= kToll;
  c.wingChoice = (!c.fullWingEnabled && wingChoice == kStampoAlaIntera) ? kStampoMezzaAla : wingChoice;
  c.rootLineShown = c.wingChoice != kStampoAlaIntera;
  c.tipLineShown = false;
  const int n = project.Pannelli.GetSize();
  if (n > 0) {
    const CPannello& last = *project.Pannelli[n - 1];
    c.tipLineShown = last.yLEFineMM - last.yTEFineMM >= kToll;
  }
  return c;
}

StatoControlliBordoUscita RegolaBordoUscita(const CProgetto& project, bool keepZero, bool fullWing) {
  StatoControlliBordoUscita c;
  const int n = project.Pannelli.GetSize();
  if (n == 0) return c;
  c.applies = true;
  if (!keepZero) return c;
  c.tipChamfer = true;
  c.rootChamfer = !fullWing;
  c.applyToTip = project.Pannelli[n - 1]->IS_WINGTIP != 0;
  c.insideOffset = true;
  return c;
}

DisposizioneStampi CalcolaDisposizione(const CBox3D& boxA, const CBox3D& boxB, int moldType) {
  DisposizioneStampi d;
  d.placementA.Translate(-boxA.xmin, kDistacco - boxA.ymin, -boxA.zmin, 0);
  d.placementB.Translate(-boxB.xmin, -kDistacco - boxB.ymax, -boxB.zmin, 0);
  const double widthA = boxA.xmax - boxA.xmin, depthA = boxA.ymax - boxA.ymin, heightA = boxA.zmax - boxA.zmin;
  const double depthB = boxB.ymax - boxB.ymin, heightB = boxB.zmax - boxB.zmin;
  // Turned over about the X-parallel axis through the centre of the half's placed box.
  if (moldType == kStampoPositivo)
    d.placementA.RotateAboutPoint(std::numbers::pi, 0.0, kDistacco + depthA / 2, heightA / 2, 0);
  else
    d.placementB.RotateAboutPoint(std::numbers::pi, 0.0, -kDistacco - depthB / 2, heightB / 2, 0);
  const double box[6] = {0.0, widthA, -depthA - kDistacco, depthA, 0.0, heightA};
  for (int i = 0; i < 6; ++i) d.box[i] = box[i];
  for (int i = 0; i < 3; ++i) d.centre[i] = (box[2 * i] + box[2 * i + 1]) / 2;
  return d;
}

std::string NomeParteStampo(char letter, int index, int count) {
  const std::string name = platform::FormatString(platform::kStrMoldName, {static_cast<long long>(letter)});
  if (count <= 1) return name;
  return platform::FormatPrintf("%s - %i", {name, static_cast<long long>(index + 1)});
}

}  // namespace wingui
