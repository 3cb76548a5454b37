// Mesh repair: orientation made consistent piece by piece, open borders walked into loops and
// filled, and the CArrayOggetti3D entry points that run them through an edge map.
#include "wing/mesh/MeshRepair.h"

#include <deque>
#include <unordered_map>
#include <utility>

#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/ArrayPunti3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Triangolo3D.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/mesh/EdgeMap.h"
#include "wing/tessellation/Tessellate.h"

namespace meshrepair {
namespace {

constexpr int kEdgesPerTriangle = 3;
constexpr std::size_t kTrianglePoints = 3;

// Breadth-first over one piece from seed: turn[i] set where triangle i must turn to agree with
// the seed. Returns the piece's triangle positions.
std::vector<int> SpreadOrientation(const CArrayOggetti3D& list, const CMappaSpigoli3D& map, int seed,
                                   std::vector<char>& seen, std::vector<char>& turn) {
  std::vector<int> piece{seed};
  seen[static_cast<std::size_t>(seed)] = 1;
  for (std::size_t next = 0; next < piece.size(); ++next) {
    const int at = piece[next];
    const CTriangolo3D* t = list.GetAt(at);
    for (int e = 0; e < kEdgesPerTriangle; ++e) {
      const CMappaSpigoli3D::NeighbourEdge n = map.GetEdgeNeighbour(*t, at, e);
      if (!n.triangle || n.position < 0 || n.position >= list.GetSize()) continue;
      const auto p = static_cast<std::size_t>(n.position);
      if (seen[p]) continue;  // a conflict here is a piece that cannot be oriented; the check reports it
      seen[p] = 1;
      turn[p] = static_cast<char>(turn[static_cast<std::size_t>(at)] ^ (n.sameDirection ? 1 : 0));
      piece.push_back(n.position);
    }
  }
  return piece;
}

struct BorderEdge {
  CPunto3D start, end;
  wing::MeshVertexKey startKey, endKey;
};

// Walks one loop from edge k over the unused edges. Returns the points with the closing point
// repeated at the back, or an empty list when the walk ends open.
class LoopWalker {
 public:
  LoopWalker(std::vector<BorderEdge>& edges) : edges_(edges), used_(edges.size(), 0) {
    for (std::size_t i = 0; i < edges.size(); ++i) {
      byStart_[edges[i].startKey].push_back(i);
      byEnd_[edges[i].endKey].push_back(i);
    }
  }
  bool Used(std::size_t k) const { return used_[k] != 0; }

  std::deque<std::pair<CPunto3D, wing::MeshVertexKey>> Walk(std::size_t k) {
    used_[k] = 1;
    // Against the triangle's direction: the loop then faces like the triangles it closes.
    std::deque<std::pair<CPunto3D, wing::MeshVertexKey>> chain{{edges_[k].end, edges_[k].endKey},
                                                               {edges_[k].start, edges_[k].startKey}};
    while (!(chain.front().second == chain.back().second)) {
      std::size_t e = 0;
      if (Take(byStart_, chain.front().second, e))
        chain.emplace_front(edges_[e].end, edges_[e].endKey);
      else if (Take(byEnd_, chain.back().second, e))
        chain.emplace_back(edges_[e].start, edges_[e].startKey);
      // Edges run the wrong way (a border of triangles that could not be oriented) still close it.
      else if (Take(byStart_, chain.back().second, e))
        chain.emplace_back(edges_[e].end, edges_[e].endKey);
      else if (Take(byEnd_, chain.front().second, e))
        chain.emplace_front(edges_[e].start, edges_[e].startKey);
      else
        return {};
    }
    return chain;
  }

 private:
  using Index = std::unordered_map<wing::MeshVertexKey, std::vector<std::size_t>, wing::MeshVertexKeyHash>;
  bool Take(Index& index, const wing::MeshVertexKey& key, std::size_t& edge) {
    const auto it = index.find(key);
    if (it == index.end()) return false;
    for (const std::size_t e : it->second) {
      if (used_[e]) continue;
      used_[e] = 1;
      edge = e;
      return true;
    }
    return false;
  }

  std::vector<BorderEdge>& edges_;
  std::vector<char> used_;
  Index byStart_, byEnd_;
};

}  // namespace

int OrientLikeNeighbours(CArrayOggetti3D& list, const CMappaSpigoli3D& map) {
  const auto n = static_cast<std::size_t>(list.GetSize());
  std::vector<char> seen(n, 0), turn(n, 0);
  int turned = 0;
  for (int seed = 0; seed < list.GetSize(); ++seed) {
    if (seen[static_cast<std::size_t>(seed)]) continue;
    const std::vector<int> piece = SpreadOrientation(list, map, seed, seen, turn);
    std::size_t turning = 0;
    for (const int p : piece) turning += turn[static_cast<std::size_t>(p)] ? 1 : 0;
    // The majority keeps its orientation: a few wrong triangles in a large piece are the ones turned.
    const bool keepMarked = turning * 2 > piece.size();
    for (const int p : piece) {
      if ((turn[static_cast<std::size_t>(p)] != 0) == keepMarked) continue;
      CTriangolo3D* t = list.GetAt(p);
      std::swap(t->v[1], t->v[2]);
      t->Invalida();
      ++turned;
    }
  }
  return turned;
}

std::vector<std::vector<CPunto3D>> BorderLoops(const CMappaSpigoli3D& map) {
  CArrayPunti3D starts, ends;
  map.RaccogliBordi(starts, ends);
  std::vector<BorderEdge> edges;
  edges.reserve(static_cast<std::size_t>(starts.GetSize()));
  for (int i = 0; i < starts.GetSize(); ++i) {
    const CPunto3D& s = *starts.GetAt(i);
    const CPunto3D& e = *ends.GetAt(i);
    edges.push_back({s, e, map.GetGrid().Vertex(s), map.GetGrid().Vertex(e)});
  }
  std::vector<std::vector<CPunto3D>> loops;
  LoopWalker walker(edges);
  // Every loop starts at the first edge still unused, so no border is skipped.
  for (std::size_t k = 0; k < edges.size(); ++k) {
    if (walker.Used(k)) continue;
    auto chain = walker.Walk(k);
    if (chain.size() < kTrianglePoints + 1) continue;  // open, or two edges back and forth
    std::vector<CPunto3D> loop;
    for (std::size_t i = 0; i + 1 < chain.size(); ++i) loop.push_back(chain[i].first);
    loops.push_back(std::move(loop));
  }
  return loops;
}

bool FillLoop(const std::vector<CPunto3D>& loop, CArrayOggetti3D& list) {
  if (loop.size() < kTrianglePoints) return false;
  if (loop.size() == kTrianglePoints) {
    CTriangolo3D* t = list.AggiungiNuovo();
    for (std::size_t i = 0; i < kTrianglePoints; ++i) t->v[i] = loop[i];
    return true;
  }
  CPoligono3D outline;
  for (const CPunto3D& p : loop) outline.Aggiungi(p);
  outline.Chiudi();
  CPunto3D normal;
  CTassellatore3D tessellator;
  if (!outline.GetNormale(normal) || !tessellator.TriangolaGlu(outline, nullptr)) return false;
  const CArrayOggetti3D& pieces = tessellator.TriangoliTassellati();
  if (pieces.GetSize() == 0) return false;
  for (int i = 0; i < pieces.GetSize(); ++i) {
    CTriangolo3D* t = list.AggiungiNuovo();
    for (int k = 0; k < kEdgesPerTriangle; ++k) t->v[k] = pieces.GetAt(i)->v[k];
    // The loop runs counter-clockwise about its normal; so must every piece, to face like the
    // triangles around the border.
    if (wing::Dot3D(t->GetNormale(), normal) < 0.0) {
      std::swap(t->v[1], t->v[2]);
      t->Invalida();
    }
  }
  return true;
}

}  // namespace meshrepair

bool CArrayOggetti3D::VerificaMaglia(const CMappaSpigoli3D& map, int& open, int& sameDirection,
                                     int& nonManifold) const {
  return map.Verifica(open, sameDirection, nonManifold);
}

bool CArrayOggetti3D::RiparaMaglia(CMappaSpigoli3D& map) {
  int open = 0, sameDirection = 0, nonManifold = 0;
  if (map.Verifica(open, sameDirection, nonManifold)) return true;
  // The turned triangles run their edges anew: the map is rebuilt after any turn.
  if (sameDirection > 0 && meshrepair::OrientLikeNeighbours(*this, map) > 0)
    map.Costruisci(*this, CMappaSpigoli3D::kEndsKey);
  for (const std::vector<CPunto3D>& loop : meshrepair::BorderLoops(map)) {
    const int first = GetSize();
    if (!meshrepair::FillLoop(loop, *this)) continue;
    for (int i = first; i < GetSize(); ++i) map.AggiungiTriangolo(GetAt(i), i);
  }
  return map.Verifica(open, sameDirection, nonManifold);
}
