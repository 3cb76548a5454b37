// CTaglioMesh entry points: difference, intersection and plane cut of closed triangle surfaces,
// run step by step on rounded working copies of the operands, the result packed into parts, and
// every failure (an exception, a failed triangulation, a Boolean result that is not a closed
// solid) reported with the output emptied.
#include "wing/cutting/TaglioMesh.h"
#include "drawing/values/ModelTolerances.h"
#include "kernel/Tolerance.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "platform/messages/Message.h"
#include "wing/cutting/TaglioMeshDetail.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/stl/StlFile.h"

namespace {

using meshcut::Work;

// Connected pieces of fewer triangles cannot be closed solids and are dropped.
constexpr int kMinPieceTriangles = 4;
constexpr int kEdges = 3;

constexpr const char* kErrorText = "The mesh operation failed: ";
constexpr const char* kRetriangulationText = "a cut face could not be triangulated";
constexpr const char* kNotClosedText = "its result is not a closed, outward surface";

// target = source's triangles, rounded to 10^-digits when asked.
void RoundedCopy(CArrayOggetti3D& target, const CArrayOggetti3D& source, bool round, int digits) {
  target.Copia(source);
  if (round) target.ArrotondaAGriglia(digits);
  target.Invalida();
}

// The connected pieces of list (triangles sharing an edge), in the order of their first triangle.
std::vector<CArrayOggetti3D> ConnectedPieces(const CArrayOggetti3D& list) {
  CMappaSpigoli3D map;
  map.Costruisci(list);
  std::vector<int> piece(static_cast<std::size_t>(list.GetSize()), -1);
  std::vector<CArrayOggetti3D> pieces;
  for (int seed = 0; seed < list.GetSize(); ++seed) {
    if (piece[static_cast<std::size_t>(seed)] >= 0) continue;
    const int id = static_cast<int>(pieces.size());
    pieces.emplace_back();
    std::vector<int> pending{seed};
    piece[static_cast<std::size_t>(seed)] = id;
    while (!pending.empty()) {
      const int i = pending.back();
      pending.pop_back();
      const CTriangolo3D& t = *list.GetAt(i);
      meshcut::CopyRecordVertices(pieces.back(), t);
      for (int e = 0; e < kEdges; ++e) {
        int position = -1;
        if (!map.GetVicino(t.v[e], t.v[(e + 1) % kEdges], &t, position) || position < 0) continue;
        if (piece[static_cast<std::size_t>(position)] >= 0) continue;
        piece[static_cast<std::size_t>(position)] = id;
        pending.push_back(position);
      }
    }
  }
  return pieces;
}

void WeldVertices(CArrayOggetti3D& list) {
  std::vector<CPunto3D*> points;
  points.reserve(static_cast<std::size_t>(list.GetSize()) * kEdges);
  for (int i = 0; i < list.GetSize(); ++i)
    for (CPunto3D& p : list.GetAt(i)->v) points.push_back(&p);
  std::sort(points.begin(), points.end(), [](const CPunto3D* l, const CPunto3D* r) { return l->x < r->x; });
  std::vector<char> moved(points.size(), 0);
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (moved[i]) continue;
    for (std::size_t j = i + 1; j < points.size() && points[j]->x - points[i]->x < kMeshWeldDistance; ++j) {
      if (moved[j] || points[j]->DistanzaManhattan(*points[i]) >= kMeshWeldDistance) continue;
      *points[j] = *points[i];
      moved[j] = 1;
    }
  }
  list.Invalida();
}

// A result part thinner than the zero length along an axis encloses nothing and is removed.
bool IsTooThin(const CBox3D& box) {
  constexpr double kThin = tolerance::kZeroLength;
  return box.GetDimX() < kThin || box.GetDimY() < kThin || box.GetDimZ() < kThin;
}

}  // namespace

void CTaglioMesh::BeginOperation() {
  intersectingPairs_ = 0;
  coplanarPairs_ = 0;
  failedCheck_ = wing::MeshCheckResult();
  error_.clear();
}

int CTaglioMesh::Fail(CArrayStlParti& output, const std::string& cause) {
  output.RemoveAll();
  error_ = cause;
  if (showErrors_)
    platform::ShowMessage(kErrorText + cause, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
  return 0;
}

void CTaglioMesh::Assemble(CArrayStlParti& output, CArrayOggetti3D& result, bool singlePart, std::string name) {
  WeldVertices(result);
  std::vector<CArrayOggetti3D> pieces;
  if (singlePart) {
    pieces.push_back(std::move(result));
  } else {
    pieces = ConnectedPieces(result);
    std::erase_if(pieces, [](const CArrayOggetti3D& p) { return p.GetSize() < kMinPieceTriangles; });
  }
  result.RemoveAll();
  output.RemoveAll();
  for (CArrayOggetti3D& piece : pieces) {
    CStlParte& part = *output.Aggiungi();
    part.name_ = name;
    part.triangles_ = std::move(piece);
    if (roundOutput_) part.triangles_.ArrotondaAGriglia(outputDigits_);
    part.triangles_.Invalida();
    part.triangles_.EliminaDegeneri();
    if (repairOutput_) {
      CMappaSpigoli3D map;
      map.Costruisci(part.triangles_);
      part.triangles_.RiparaMaglia(map);
    }
    part.Reset();
  }
  for (int i = output.GetSize() - 1; i >= 0; --i)
    if (IsTooThin(output.GetAt(i)->GetBox())) output.RemoveAt(i);
}

int CTaglioMesh::RunBoolean(int mode, const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  BeginOperation();
  try {
    Work w;
    w.mode = mode == kModeDifference ? meshcut::Mode::kDifference : meshcut::Mode::kIntersection;
    CStlParte wa, wb;
    RoundedCopy(wa.triangles_, a.triangles_, roundInput_, inputDigits_);
    RoundedCopy(wb.triangles_, b.triangles_, roundInput_, inputDigits_);
    if (wa.GetBox().Interseca(wb.GetBox())) {
      meshcut::Prepare(w, wa.triangles_, wb.triangles_);
      StepDone(Passo::kPreparation);
      meshcut::IntersectLists(w);
      intersectingPairs_ = w.intersectingPairs;
      coplanarPairs_ = w.coplanarPairs;
      StepDone(Passo::kIntersection);
      if (intersectingPairs_ > 0) {
        if (!meshcut::Retriangulate(w.listA) || !meshcut::Retriangulate(w.listB))
          return Fail(output, kRetriangulationText);
        StepDone(Passo::kRetriangulation);
        if (w.coplanarPairs > 0) meshcut::ClassifyCoplanar(w);
        StepDone(Passo::kCoplanar);
      }
      // Without a single crossing one solid may still hold the other: the inside test tells.
      meshcut::Classify(w.listA, wb);
      meshcut::Classify(w.listB, wa);
      StepDone(Passo::kClassification);
    }
    if (intersectingPairs_ == 0 && meshcut::AllOutside(w)) {
      // Solids apart: A minus B is A exactly, their common volume is empty.
      CArrayOggetti3D copy;
      copy.Copia(a.triangles_);
      const std::string name = a.name_;
      output.RemoveAll();
      if (w.mode == meshcut::Mode::kDifference) {
        CStlParte& part = *output.Aggiungi();
        part.name_ = name;
        part.triangles_ = std::move(copy);
      }
      return 1;
    }
    meshcut::Keep(w);
    Assemble(output, w.output, singlePart, std::string(a.name_));
    StepDone(Passo::kAssembly);
    // The parts are checked together: a cavity's walls are a part of their own facing inward.
    if (output.GetSize() == 0) return 1;
    CArrayOggetti3D all;
    for (int i = 0; i < output.GetSize(); ++i) all.Accoda(output.GetAt(i)->triangles_);
    const wing::MeshCheckResult check = wing::CheckMesh(all);
    if (check.IsClosedOutward()) return 1;
    failedCheck_ = check;
    return Fail(output, kNotClosedText);
  } catch (const std::exception& e) {
    return Fail(output, e.what());
  }
}

int CTaglioMesh::Differenza(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  return RunBoolean(kModeDifference, a, b, output, singlePart);
}

int CTaglioMesh::Intersezione(const CStlParte& a, const CStlParte& b, CArrayStlParti& output, bool singlePart) {
  return RunBoolean(kModeIntersection, a, b, output, singlePart);
}

int CTaglioMesh::TaglioPiano(const CStlParte& a, double c, CArrayStlParti& output, int side, bool close) {
  BeginOperation();
  if (a.triangles_.GetSize() == 0) {
    error_ = "nothing to cut";
    return 0;
  }
  try {
    Work w;
    w.mode = meshcut::Mode::kPlaneCut;
    CArrayOggetti3D wa;
    RoundedCopy(wa, a.triangles_, roundInput_, inputDigits_);
    for (int i = 0; i < wa.GetSize(); ++i) {
      const CTriangolo3D& t = *wa.GetAt(i);
      meshcut::AddRecord(w.listA, t.v[0], t.v[1], t.v[2]);
    }
    StepDone(Passo::kPreparation);
    intersectingPairs_ = meshcut::CutWithPlane(w.listA, c);
    StepDone(Passo::kIntersection);
    if (intersectingPairs_ == 0) {
      // The plane misses the part: all of it lies on the side of its first triangle's centre.
      const bool above = wa.GetAt(0)->GetBaricentro().y > c;
      CArrayOggetti3D copy;
      if (above == (side != kSideBelow)) copy.Copia(a.triangles_);
      const std::string name = a.name_;
      output.RemoveAll();
      if (copy.GetSize() > 0) {
        CStlParte& part = *output.Aggiungi();
        part.name_ = name;
        part.triangles_ = std::move(copy);
      }
      return 1;
    }
    if (!meshcut::Retriangulate(w.listA)) return Fail(output, kRetriangulationText);
    StepDone(Passo::kRetriangulation);
    meshcut::KeepSide(w.listA, c, side, w.output);
    StepDone(Passo::kClassification);
    // An open cut stays one part; a closed one is one part per filled loop.
    bool singlePart = true;
    if (close) {
      int loops = 0;
      if (!meshcut::CloseCut(w.output, c, loops)) return Fail(output, kRetriangulationText);
      singlePart = loops == 1;
    }
    Assemble(output, w.output, singlePart, std::string(a.name_));
    StepDone(Passo::kAssembly);
    return 1;
  } catch (const std::exception& e) {
    return Fail(output, e.what());
  }
}
