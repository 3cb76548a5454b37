// The arrowhead blocks drawn from the program's arrowhead shapes: filled polygons as SOLID
// triangles under their outline, outlines as polylines, dots as SOLID fans, circles and arcs
// as themselves. The install folder's "DimArrows.dxf" is this store written out.
#include "DxfArrowBlocks.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "annotation/dimensions/frame/Arrowheads.h"

using namespace dxf;

namespace dxftest {

namespace {

// Turns arrowhead pieces into DXF entities, one block for each arrowhead kind. FillArrowBlocks
// makes the linetype, then the layer, then each block, because each step needs a handle returned
// by an earlier one. A BlockFiller then takes the pieces of one kind, and Piece picks the drawing
// routine by shape. These routines all end in Add, where the entity header is set.
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;
// The triangles a filled dot is made of.
constexpr int kDiscSides = 16;

// Keeps a reference to the store, which must outlive the filler, and the handles of the one block
// and layer it draws into.
class BlockFiller {
 public:
  BlockFiller(DxfStore& store, DxfHandle block, DxfHandle layer) : store_(store), block_(block), layer_(layer) {}

  void Add(DxfEntityKind kind, const DxfEntityData& data) {
    DxfEntityHeader header;
    header.kind = kind;
    header.layer = layer_;
    // By-block colour lets an arrowhead take the colour of the reference that inserts the block.
    header.colour = kDxfColourByBlock;
    store_.AddEntity(block_, header, data);
  }
  void Outline(std::vector<VessaPoint> points, bool closed) {
    if (closed) DropClosingPoint(points);
    DxfPolylineData polyline;
    for (const VessaPoint& p : points) polyline.vertices.push_back({p.x, p.y, 0.0, 0.0});
    std::reverse(polyline.vertices.begin(), polyline.vertices.end());  // the store keeps them last first
    // The closing edge is carried by this flag, which is why the repeated last point is dropped
    // first; keeping both would add an edge of zero length.
    polyline.flags = closed ? kDxfPolylineClosed : 0;
    Add(DxfEntityKind::Polyline, polyline);
  }
  static void DropClosingPoint(std::vector<VessaPoint>& points) {
    // The ends must match exactly, and the size check keeps a single point from being removed as
    // its own duplicate.
    if (points.size() > 1 && points.front().x == points.back().x && points.front().y == points.back().y)
      points.pop_back();
  }
  void Fill(std::vector<VessaPoint> points) {
    DropClosingPoint(points);
    // Makes a fan around points[0], so n points give n - 2 triangles: a square gives (0,1,2) and
    // (0,2,3). The fan covers the outline correctly when it is convex. Writing i + 1 < size
    // instead of subtracting keeps an empty list from wrapping round.
    for (std::size_t i = 1; i + 1 < points.size(); ++i) {
      DxfSolidData solid;
      // A SOLID has four corners, so the third is repeated as the fourth to make a triangle.
      solid.corners = {DxfPoint{points[0].x, points[0].y, 0.0}, DxfPoint{points[i].x, points[i].y, 0.0},
                       DxfPoint{points[i + 1].x, points[i + 1].y, 0.0},
                       DxfPoint{points[i + 1].x, points[i + 1].y, 0.0}};
      Add(DxfEntityKind::Solid, solid);
    }
  }
  // A filled round dot: SOLID triangles from the centre under its circle.
  void Disc(const VessaPoint& centre, double radius) {
    std::vector<VessaPoint> ring;
    for (int i = 0; i < kDiscSides; ++i) {
      const double a = 2.0 * std::numbers::pi * i / kDiscSides;
      ring.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    // The modulo closes the ring: the last triangle, i = 15, joins ring[15] to ring[0]. Each call
    // passes three points and so adds one SOLID.
    for (int i = 0; i < kDiscSides; ++i) Fill({centre, ring[i], ring[(i + 1) % kDiscSides]});
    Add(DxfEntityKind::Circle, DxfCircleData{{centre.x, centre.y, 0.0}, radius});
  }
  void Piece(const annotation::ArrowheadPiece& piece) {
    using Shape = annotation::ArrowheadPiece::Shape;
    switch (piece.shape) {
      case Shape::Polygon:
        // The fill goes in before the outline, so the outline is the later entity of the two.
        if (piece.fill == annotation::ArrowFill::Colour) Fill(piece.points);
        Outline(piece.points, true);
        break;
      case Shape::Polyline:
        Outline(piece.points, false);
        break;
      case Shape::Ellipse:
        if (piece.fill == annotation::ArrowFill::Colour)
          Disc(piece.centre, piece.half);
        else
          Add(DxfEntityKind::Circle, DxfCircleData{{piece.centre.x, piece.centre.y, 0.0}, piece.half});
        break;
      case Shape::Circle:
        Add(DxfEntityKind::Circle, DxfCircleData{{piece.centre.x, piece.centre.y, 0.0}, piece.half});
        break;
      case Shape::Arc: {
        const auto angle = [&](const VessaPoint& p) {
          // The store takes degrees here, and atan2 gives results from -180 to 180.
          return std::atan2(p.y - piece.centre.y, p.x - piece.centre.x) * kDegreesPerRadian;
        };
        DxfArcData arc;
        arc.centre = {piece.centre.x, piece.centre.y, 0.0};
        arc.radius = piece.half;
        // DXF arcs run counter-clockwise from start to end, so the order of the two points decides
        // which part of the circle is drawn.
        arc.startAngle = angle(piece.points[0]);
        arc.endAngle = angle(piece.points[1]);
        Add(DxfEntityKind::Arc, arc);
        break;
      }
    }
  }

 private:
  DxfStore& store_;
  DxfHandle block_;
  DxfHandle layer_;
};

}  // namespace

void FillArrowBlocks(DxfStore& store) {
  DxfLinetypeRecord continuous;
  continuous.name = "Continuous";
  DxfLayerRecord layer;
  layer.name = "0";
  layer.colour = kDxfColourWhite;
  layer.visible = 1;
  layer.linetype = store.AddTableEntry(continuous);
  const DxfHandle layer0 = store.AddTableEntry(layer);
  const CTipiFreccia kinds;
  for (int kind = 0; kind < kArrowheadKindCount; ++kind) {
    DxfBlockRecord record;
    record.name = "_" + kinds.GetDxfName(static_cast<std::int16_t>(kind));
    record.layer = layer0;
    BlockFiller filler(store, store.AddBlock(record), layer0);
    for (const annotation::ArrowheadPiece& piece : annotation::ArrowheadGeometry(kind, 1.0, {0.0, 0.0}, 0.0))
      filler.Piece(piece);
  }
}

std::filesystem::path SourceArrowBlocksFile() {
  // Goes two folders up from the fixture folder before descending into resources.
  return testsupport::FixtureDir().parent_path().parent_path() / "resources" / "install" / "DimArrows.dxf";
}

}  // namespace dxftest
