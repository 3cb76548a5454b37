// The wing as one closed triangle part: right half, left half or full wing, with the angled root
// and tip cut off by the mesh plane cut; the skins cut the same way for the mold wizard; the
// section of a surface at an angled cut. Every wing handed out is checked closed and outward.
#include "kernel/Tolerance.h"
#include "platform/Message.h"
#include "platform/StringIds.h"
#include "platform/StringTable.h"
#include "wing/cutting/AngledCuts.h"
#include "wing/cutting/SezionePiano.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/project/Progetto.h"

namespace {

// Millimetres in an inch: a file for a user who works in inches holds inch coordinates.
constexpr double kMMPerPollice = 25.4;

enum TipoAla { kAlaDestra = 0, kAlaSinistra = 1, kAlaIntera = 2 };

bool UnaParte(const CStlFile& s) { return s.m_Parti.GetSize() == 1; }

// The right half's triangles: skins, then the caps. The root cap is left out for a full wing,
// where it would lie on the left half's root cap in the plane y = 0.
void AccodaMezzaAla(const CProgetto& p, CStlParte& part, bool rootCap) {
  part.m_Triangoli.Accoda(p.UpperSkinStl.m_Parti.GetAt(0)->m_Triangoli);
  part.m_Triangoli.Accoda(p.LowerSkinStl.m_Parti.GetAt(0)->m_Triangoli);
  if (rootCap) part.m_Triangoli.Accoda(p.RootCapStl.m_Parti.GetAt(0)->m_Triangoli);
  part.m_Triangoli.Accoda(p.TipCapStl.m_Parti.GetAt(0)->m_Triangoli);
  part.Reset();
}

// Appends the part's own triangles reflected in y = 0, still facing outward (V1 and V2 swapped),
// each built once in place.
void AggiungiSpecchiataY(CStlParte& part) {
  auto reflected = [](const CPunto3D& p) { return CPunto3D(p.x, -p.y, p.z); };
  const int n = part.m_Triangoli.GetSize();
  for (int i = 0; i < n; ++i) {
    const CTriangolo3D& t = *part.m_Triangoli.GetAt(i);
    CTriangolo3D& mirror = *part.m_Triangoli.AggiungiNuovo();
    mirror.v[0] = reflected(t.v[0]);
    mirror.v[1] = reflected(t.v[2]);
    mirror.v[2] = reflected(t.v[1]);
  }
  part.Reset();
}

// Cuts the first part of surface at its frame's plane, keeping side; the parts are turned into
// the frame and back around the cut.
bool TagliaNelTelaio(CArrayStlParti& parts, const CPunto3D& pivot, const CMatrice3D& m, const CMatrice3D& inverse,
                     int side, bool close) {
  if (parts.GetSize() < 1) return false;
  parts.Trasforma(m);
  CTaglioMesh cut;
  const bool done = cut.TaglioPiano(*parts.GetAt(0), pivot.y, parts, side, close) == 1;
  parts.Trasforma(inverse);
  return done;
}

}  // namespace

int CProgetto::AggiungiSuperficiStl(CStlFile& target, int type) const {
  if (type == kAlaIntera && DistanzaFraSemialiMM > tolerance::kZeroLength) return 0;
  if (!UnaParte(UpperSkinStl) || !UnaParte(LowerSkinStl) || !UnaParte(RootCapStl) || !UnaParte(TipCapStl)) return 0;
  CStlParte& part = *target.m_Parti.Aggiungi();
  if (type == kAlaDestra || type == kAlaSinistra) {
    AccodaMezzaAla(*this, part, true);
    if (type == kAlaSinistra) part.SpecchiaY(true);
  } else if (type == kAlaIntera) {
    AccodaMezzaAla(*this, part, false);
    AggiungiSpecchiataY(part);
  }
  return 1;
}

namespace {

// The wing of the type into the empty list work, cut and checked; empty when it is one closed,
// outward part, else the cause.
std::string CostruisciAla(const CProgetto& p, CArrayStlParti& work, int type, bool root, bool tip) {
  AccodaMezzaAla(p, *work.Aggiungi(), type != kAlaIntera);
  CPunto3D pivot;
  CMatrice3D m, inverse;
  if (root && !(p.CalcolaTaglioRoot(pivot, m, inverse) &&
                TagliaNelTelaio(work, pivot, m, inverse, CTaglioMesh::kLatoSopra, true)))
    return platform::LoadString(platform::kStrStlCauseRootCut);
  if (tip && !(p.CalcolaTaglioTip(pivot, m, inverse) &&
               TagliaNelTelaio(work, pivot, m, inverse, CTaglioMesh::kLatoSotto, true)))
    return platform::LoadString(platform::kStrStlCauseTipCut);
  if (work.GetSize() != 1)
    return platform::FormatString(platform::kStrStlCauseParts, {static_cast<long long>(work.GetSize())});
  CStlParte& part = *work.GetAt(0);
  if (type == kAlaSinistra) part.SpecchiaY(true);
  if (type == kAlaIntera) AggiungiSpecchiataY(part);
  // A cut that left an opening or turned faces would write a solid no slicer can fill.
  const MeshCheckResult check = CheckMesh(part);
  if (check.IsClosedOutward()) return {};
  return platform::FormatString(platform::kStrStlCauseNotClosed,
                                {static_cast<long long>(check.openEdges), static_cast<long long>(check.overusedEdges),
                                 static_cast<long long>(check.sameDirectionEdges),
                                 static_cast<long long>(check.degenerateFacets)});
}

}  // namespace

int CProgetto::CreaStlAla(CStlFile& target, int type, std::string* why) const {
  const bool root = ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz();
  const bool tip = ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz();
  if (type < kAlaDestra || type > kAlaIntera) return AggiungiSuperficiStl(target, type);
  if (const int refusal = RifiutoAlaIntera(type); refusal != 0) {
    if (why) *why = platform::LoadString(refusal);
    return 0;
  }
  if (!UnaParte(UpperSkinStl) || !UnaParte(LowerSkinStl) || !UnaParte(RootCapStl) || !UnaParte(TipCapStl)) {
    if (why) *why = platform::LoadString(platform::kStrStlCauseNoSurfaces);
    return 0;
  }
  // An empty target is worked on in place (the usual export); otherwise on the side, so that
  // its own parts are neither cut nor replaced.
  CStlFile spare;
  const bool inPlace = target.m_Parti.GetSize() == 0;
  CArrayStlParti& work = inPlace ? target.m_Parti : spare.m_Parti;
  const std::string cause = CostruisciAla(*this, work, type, root, tip);
  const bool made = cause.empty();
  if (!made && inPlace) work.RemoveAll();
  if (made && !inPlace) target.m_Parti.AggiungiCopia(*work.GetAt(0));
  if (!made && why) *why = cause;
  return made ? 1 : 0;
}

std::string CProgetto::TestoStlFallito(const std::string& why) {
  std::string text = platform::LoadString(platform::kStrStlCreationFailed);
  if (!why.empty()) text += "\n" + why;
  return text;
}

int CProgetto::PreparaSuperficiStampo() {
  UpperSkinMoldStl = UpperSkinStl;
  LowerSkinMoldStl = LowerSkinStl;
  CPunto3D pivot;
  CMatrice3D m, inverse;
  for (const bool tip : {false, true}) {
    const bool asked = tip ? (ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz())
                           : (ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz());
    if (!asked) continue;
    if (!(tip ? CalcolaTaglioTip(pivot, m, inverse) : CalcolaTaglioRoot(pivot, m, inverse))) return 0;
    const int side = tip ? CTaglioMesh::kLatoSotto : CTaglioMesh::kLatoSopra;
    const bool upper = TagliaNelTelaio(UpperSkinMoldStl.m_Parti, pivot, m, inverse, side, false);
    const bool lower = TagliaNelTelaio(LowerSkinMoldStl.m_Parti, pivot, m, inverse, side, false);
    if (!upper || !lower) return 0;
  }
  return 1;
}

namespace {

// The section of the surface's first part in the frame, as one open polyline in wing coordinates.
// The surface itself is not moved: a copy of its part is turned into the frame.
int SezioneNelTelaio(const CStlFile& surface, const CPunto3D& pivot, const CMatrice3D& m, const CMatrice3D& inverse,
                     CArrayPunti3D& points) {
  if (surface.m_Parti.GetSize() < 1) return 0;
  CArrayStlParti copy;
  copy.AggiungiCopia(*surface.m_Parti.GetAt(0));
  copy.Trasforma(m);
  CSezionePiano section;
  CArrayPoligoni3D lines;
  if (!section.Sezione(*copy.GetAt(0), pivot, lines, ModoConcatenamento::CatenaAperta)) return 0;
  lines.Trasforma(inverse);
  if (lines.GetSize() != 1) return 0;
  points.Copia(*lines.GetAt(0));
  return 1;
}

}  // namespace

int CProgetto::SezioneTaglioRoot(CStlFile& surface, CArrayPunti3D& points) const {
  CPunto3D pivot;
  CMatrice3D m, inverse;
  if (!CalcolaTaglioRoot(pivot, m, inverse)) return 0;
  return SezioneNelTelaio(surface, pivot, m, inverse, points);
}

int CProgetto::SezioneTaglioTip(CStlFile& surface, CArrayPunti3D& points) const {
  CPunto3D pivot;
  CMatrice3D m, inverse;
  if (!CalcolaTaglioTip(pivot, m, inverse)) return 0;
  return SezioneNelTelaio(surface, pivot, m, inverse, points);
}

int CProgetto::RifiutoAlaIntera(int type) const {
  if (type != kAlaIntera) return 0;
  if (DistanzaFraSemialiMM > tolerance::kZeroLength) return platform::kStrFullWingHalvesApart;
  if (ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz()) return platform::kStrFullWingRootAngle;
  return 0;
}

int CProgetto::SalvaStlAla(const std::filesystem::path& path, int type, bool inches) const {
  // A refusal is information about the project; a build that fails is an error.
  if (const int refusal = RifiutoAlaIntera(type)) {
    platform::ShowMessage(refusal, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return 0;
  }
  CStlFile wing;
  std::string why;
  if (!CreaStlAla(wing, type, &why)) {
    platform::ShowMessage(TestoStlFallito(why), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return 0;
  }
  if (inches) {
    CMatrice3D scale;
    scale.Scale(1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 1.0 / kMMPerPollice, 0);
    wing.m_Parti.Trasforma(scale);
  }
  return wing.SalvaStl(path);
}
