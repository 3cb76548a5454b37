// The wing as one closed triangle part: right half, left half or full wing, with the angled root
// and tip cut off by the mesh plane cut; the skins cut the same way for the mold wizard; the
// section of a surface at an angled cut. Every wing handed out is checked closed and outward.
#include "kernel/Tolerance.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wing/cutting/AngledCuts.h"
#include "wing/cutting/SezionePiano.h"
#include "wing/cutting/TaglioMesh.h"
#include "wing/mesh/MeshCheck.h"
#include "wing/mesh/TrianglePieces.h"
#include "wing/project/Progetto.h"
#include "wing/stl/StlWrite.h"

namespace {

// Millimetres in an inch: a file for a user who works in inches holds inch coordinates.
constexpr double kMMPerInch = 25.4;

enum WingSide { kRightWing = 0, kLeftWing = 1, kFullWing = 2 };

bool IsSinglePart(const CStlFile& s) { return s.parts_.GetSize() == 1; }

// The right half's triangles: skins, then the caps. The root cap is left out for a full wing,
// where it would lie on the left half's root cap in the plane y = 0.
void AppendHalfWing(const CProgetto& p, CStlParte& part, bool rootCap) {
  part.triangles_.Accoda(p.UpperSkinStl.parts_.GetAt(0)->triangles_);
  part.triangles_.Accoda(p.LowerSkinStl.parts_.GetAt(0)->triangles_);
  if (rootCap) part.triangles_.Accoda(p.RootCapStl.parts_.GetAt(0)->triangles_);
  part.triangles_.Accoda(p.TipCapStl.parts_.GetAt(0)->triangles_);
  part.Reset();
}

// Appends the part's own triangles reflected in y = 0, still facing outward (V1 and V2 swapped),
// each built once in place.
void AppendMirroredY(CStlParte& part) {
  auto reflected = [](const CPunto3D& p) { return CPunto3D(p.x, -p.y, p.z); };
  const int n = part.triangles_.GetSize();
  for (int i = 0; i < n; ++i) {
    const CTriangolo3D& t = *part.triangles_.GetAt(i);
    CTriangolo3D& mirror = *part.triangles_.AggiungiNuovo();
    mirror.v[0] = reflected(t.v[0]);
    mirror.v[1] = reflected(t.v[2]);
    mirror.v[2] = reflected(t.v[1]);
  }
  part.Reset();
}

// Cuts the first part of surface at its frame's plane, keeping side; the parts are turned into
// the frame and back around the cut.
bool CutInFrame(CArrayStlParti& parts, const CPunto3D& pivot, const CMatrice3D& m, const CMatrice3D& inverse, int side,
                bool close) {
  if (parts.GetSize() < 1) return false;
  parts.Trasforma(m);
  CTaglioMesh cut;
  const bool done = cut.TaglioPiano(*parts.GetAt(0), pivot.y, parts, side, close) == 1;
  parts.Trasforma(inverse);
  return done;
}

}  // namespace

int CProgetto::AggiungiSuperficiStl(CStlFile& target, int type) const {
  if (type == kFullWing && DistanzaFraSemialiMM > tolerance::kZeroLength) return 0;
  if (!IsSinglePart(UpperSkinStl) || !IsSinglePart(LowerSkinStl) || !IsSinglePart(RootCapStl) ||
      !IsSinglePart(TipCapStl))
    return 0;
  CStlParte& part = *target.parts_.Aggiungi();
  if (type == kRightWing || type == kLeftWing) {
    AppendHalfWing(*this, part, true);
    if (type == kLeftWing) part.SpecchiaY(true);
  } else if (type == kFullWing) {
    AppendHalfWing(*this, part, false);
    AppendMirroredY(part);
  }
  return 1;
}

namespace {

// Why a wing that failed the check cannot be written.
std::string NotClosedCause(const wing::MeshCheckResult& check) {
  return platform::FormatString(
      platform::kStrStlCauseNotClosed,
      {static_cast<long long>(check.openEdges), static_cast<long long>(check.overusedEdges),
       static_cast<long long>(check.sameDirectionEdges), static_cast<long long>(check.degenerateFacets)});
}

// The wing of the type into the empty list work and cut; a full wing is its right half there.
// Empty when done, else the cause.
std::string CutWingSurface(const CProgetto& p, CArrayStlParti& work, int type, bool root, bool tip) {
  AppendHalfWing(p, *work.Aggiungi(), type != kFullWing);
  CPunto3D pivot;
  CMatrice3D m, inverse;
  if (root &&
      !(p.CalcolaTaglioRoot(pivot, m, inverse) && CutInFrame(work, pivot, m, inverse, CTaglioMesh::kSideAbove, true)))
    return platform::LoadString(platform::kStrStlCauseRootCut);
  if (tip &&
      !(p.CalcolaTaglioTip(pivot, m, inverse) && CutInFrame(work, pivot, m, inverse, CTaglioMesh::kSideBelow, true)))
    return platform::LoadString(platform::kStrStlCauseTipCut);
  if (work.GetSize() != 1)
    return platform::FormatString(platform::kStrStlCauseParts, {static_cast<long long>(work.GetSize())});
  if (type == kLeftWing) work.GetAt(0)->SpecchiaY(true);
  return {};
}

// The wing's triangles as they are checked and written; a full wing's left half is the right
// half's reflection.
wing::TrianglePieces WingTriangles(const CStlParte& part, int type) {
  wing::TrianglePieces triangles(part.triangles_);
  if (type == kFullWing) triangles.MirrorY();
  return triangles;
}

// A cut that left an opening or turned faces would write a solid no slicer can fill: empty when
// the triangles are one closed, outward solid, else the cause.
std::string CheckedCause(const wing::TrianglePieces& triangles) {
  const wing::MeshCheckResult check = wing::CheckMesh(triangles);
  return check.IsClosedOutward() ? std::string() : NotClosedCause(check);
}

// The wing of the type into the empty list work, cut and checked; empty when it is one closed,
// outward part, else the cause.
std::string BuildWingSurface(const CProgetto& p, CArrayStlParti& work, int type, bool root, bool tip) {
  if (std::string cause = CutWingSurface(p, work, type, root, tip); !cause.empty()) return cause;
  CStlParte& part = *work.GetAt(0);
  // Checked before the left half of a full wing is stored, so that the check's memory and the
  // reflected triangles are not held together.
  if (std::string cause = CheckedCause(WingTriangles(part, type)); !cause.empty()) return cause;
  if (type == kFullWing) AppendMirroredY(part);
  return {};
}

// The full wing written without storing it: its right half is the project's own skins and tip cap
// when nothing is cut (the cut half otherwise), followed on the fly by its reflection. Empty when
// written; the cause when the wing is not one closed, outward solid. written tells whether the
// file was stored (its failure already shown).
std::string SaveFullWing(const CProgetto& p, bool tip, const std::filesystem::path& path, bool& written) {
  written = false;
  CArrayStlParti work;
  wing::TrianglePieces triangles;
  if (tip) {
    if (std::string cause = CutWingSurface(p, work, kFullWing, false, tip); !cause.empty()) return cause;
    triangles = WingTriangles(*work.GetAt(0), kFullWing);
  } else {
    // The same triangles, in the same order, as AppendHalfWing would copy for a full wing.
    for (const CStlFile* s : {&p.UpperSkinStl, &p.LowerSkinStl, &p.TipCapStl})
      triangles.Add(s->parts_.GetAt(0)->triangles_);
    triangles.MirrorY();
  }
  if (std::string cause = CheckedCause(triangles); !cause.empty()) return cause;
  written = stl::SaveStl(triangles, triangles.GetBox(), path) == 1;
  return {};
}

}  // namespace

int CProgetto::CreaStlAla(CStlFile& target, int type, std::string* why) const {
  const bool root = ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz();
  const bool tip = ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz();
  if (type < kRightWing || type > kFullWing) return AggiungiSuperficiStl(target, type);
  if (const int refusal = FullWingRefusal(type); refusal != 0) {
    if (why) *why = platform::LoadString(refusal);
    return 0;
  }
  if (!IsSinglePart(UpperSkinStl) || !IsSinglePart(LowerSkinStl) || !IsSinglePart(RootCapStl) ||
      !IsSinglePart(TipCapStl)) {
    if (why) *why = platform::LoadString(platform::kStrStlCauseNoSurfaces);
    return 0;
  }
  // An empty target is worked on in place (the usual export); otherwise on the side, so that
  // its own parts are neither cut nor replaced.
  CStlFile spare;
  const bool inPlace = target.parts_.GetSize() == 0;
  CArrayStlParti& work = inPlace ? target.parts_ : spare.parts_;
  const std::string cause = BuildWingSurface(*this, work, type, root, tip);
  const bool made = cause.empty();
  if (!made && inPlace) work.RemoveAll();
  if (made && !inPlace) target.parts_.AggiungiCopia(*work.GetAt(0));
  if (!made && why) *why = cause;
  return made ? 1 : 0;
}

std::string CProgetto::StlFailureText(const std::string& why) {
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
    const int side = tip ? CTaglioMesh::kSideBelow : CTaglioMesh::kSideAbove;
    const bool upper = CutInFrame(UpperSkinMoldStl.parts_, pivot, m, inverse, side, false);
    const bool lower = CutInFrame(LowerSkinMoldStl.parts_, pivot, m, inverse, side, false);
    if (!upper || !lower) return 0;
  }
  return 1;
}

namespace {

// The section of the surface's first part in the frame, as one open polyline in wing coordinates.
// The surface itself is not moved: a copy of its part is turned into the frame.
int SectionInFrame(const CStlFile& surface, const CPunto3D& pivot, const CMatrice3D& m, const CMatrice3D& inverse,
                   CArrayPunti3D& points) {
  if (surface.parts_.GetSize() < 1) return 0;
  CArrayStlParti copy;
  copy.AggiungiCopia(*surface.parts_.GetAt(0));
  copy.Trasforma(m);
  CSezionePiano section;
  CArrayPoligoni3D lines;
  if (!section.Sezione(*copy.GetAt(0), pivot, lines, wing::ChainMode::OpenChain)) return 0;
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
  return SectionInFrame(surface, pivot, m, inverse, points);
}

int CProgetto::SezioneTaglioTip(CStlFile& surface, CArrayPunti3D& points) const {
  CPunto3D pivot;
  CMatrice3D m, inverse;
  if (!CalcolaTaglioTip(pivot, m, inverse)) return 0;
  return SectionInFrame(surface, pivot, m, inverse, points);
}

int CProgetto::FullWingRefusal(int type) const {
  if (type != kFullWing) return 0;
  if (DistanzaFraSemialiMM > tolerance::kZeroLength) return platform::kStrFullWingHalvesApart;
  if (ApplicaAngoloRootVert() || ApplicaAngoloRootOrizz()) return platform::kStrFullWingRootAngle;
  return 0;
}

int CProgetto::SaveWingStl(const std::filesystem::path& path, int type, bool inches) const {
  // A refusal is information about the project; a build that fails is an error.
  if (const int refusal = FullWingRefusal(type)) {
    platform::ShowMessage(refusal, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
    return 0;
  }
  // In millimetres a full wing is written from its right half, never stored whole.
  if (type == kFullWing && !inches) {
    if (!IsSinglePart(UpperSkinStl) || !IsSinglePart(LowerSkinStl) || !IsSinglePart(RootCapStl) ||
        !IsSinglePart(TipCapStl)) {
      platform::ShowMessage(StlFailureText(platform::LoadString(platform::kStrStlCauseNoSurfaces)),
                            platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Error);
      return 0;
    }
    bool written = false;
    const std::string why = SaveFullWing(*this, ApplicaAngoloTipVert() || ApplicaAngoloTipOrizz(), path, written);
    if (!why.empty())
      platform::ShowMessage(StlFailureText(why), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Error);
    return written ? 1 : 0;
  }
  CStlFile wing;
  std::string why;
  if (!CreaStlAla(wing, type, &why)) {
    platform::ShowMessage(StlFailureText(why), platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    return 0;
  }
  if (inches) {
    CMatrice3D scale;
    scale.Scale(1.0 / kMMPerInch, 1.0 / kMMPerInch, 1.0 / kMMPerInch, 0);
    wing.parts_.Trasforma(scale);
  }
  return wing.SalvaStl(path, inches ? stl::kInchesHeader : "");
}
