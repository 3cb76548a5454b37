// Machining attributes of elements: their block inside element records and ".kw2" documents,
// copies without generated paths, per-toolpath removal, display overrides, the contour commands,
// kind names and the undo services for bridges.
#include "CamTestSupport.h"
#include "cam/CamUnits.h"
#include "cam/machining/MachiningElementOps.h"
#include "cam/toolpaths/ToolpathList.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/document/files/DocumentIo.h"
#include "drawing/payloads/machining/MachiningPasses.h"
#include "drawing/services/UndoServices.h"
#include "kernel/evaluation/Evaluate.h"

namespace machining_test {

using camtest::MemoryStream;
namespace fs = std::filesystem;

// Checks the machining attributes an element carries: generated paths for three stages, bridges,
// saved display values and a move record. Many tests start from RegionWithTwoToolpaths, change,
// copy or store the region, and then look at what was kept. Where whole blocks matter they are
// compared as bytes through MachiningBytes. Paths are tied to their toolpath by the layer, which
// holds the negative toolpath id, and the removal and lookup calls depend on that link.
class Machining : public camtest::CamTest {};

// Writes the attributes to a memory file marked as a document and returns the raw bytes. The
// string is built with an explicit length because the block contains zero bytes. Comparing two
// results compares all that is written, including fields a test does not name.
std::string MachiningBytes(const CCadElement& e) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  e.WriteMachining(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Paths of toolpaths 1 and 2 in the first stage (and one of 1 in the others) of a region.
CCadElement& RegionWithTwoToolpaths(CVessaCurves& c) {
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 50);
  CEntityMachining& m = *cam::Machining(region);
  // The layer is the negative id, so the first stage gets layers -1, -2 and -1. The path of
  // toolpath 2 lies between the two others, so a removal that skips an entry while it walks the
  // list would show.
  for (int id : {1, 2, 1})
    camtest::AddPolyline(m.Paths(1), {{-3, -3}, {53, -3}, {53, 53}}).SetLayer(static_cast<std::int16_t>(-id));
  camtest::AddPolyline(m.Paths(2), {{-3, -3}, {53, -3}}).SetLayer(-1);
  CCadElement& plunge = *m.Paths(3).NewElement();
  plunge.SetPoint(PointArgs{});
  plunge.SetLayer(-1);
  // The last but one number is the thickness, which the copy test reads back as 2.
  m.bridges.Add(CPunto2D{25, 0}, 5, 2, -1);
  m.savedHatchStyle = 3;
  m.moveStartZ = 1.5;
  return region;
}

TEST_F(Machining, ElementWithoutAttributesIsTheSingleByteZero) {
  CVessaCurves c;
  CCadElement& line = *c.NewElement();
  SetLine(line, CPunto2D{0, 0}, CPunto2D{1, 0}, kTypeLine);
  // A lone zero byte means that there are no attributes. Reading it succeeds and must not create
  // an empty set of them.
  EXPECT_EQ(MachiningBytes(line), std::string(1, '\0'));
  MemoryStream s(MachiningBytes(line));
  CCadElement back(5);
  EXPECT_EQ(back.ReadMachining(s.File()), 1);
  EXPECT_EQ(back.GetMachining(false), nullptr);
}

TEST_F(Machining, BlockRoundTripsByteForByte) {
  CVessaCurves c;
  CCadElement& region = RegionWithTwoToolpaths(c);
  const std::string bytes = MachiningBytes(region);
  // The block starts with the byte 1 for attributes present, then the length 5 as four bytes with
  // the lowest first, then the version text. The length 10 is passed because the zeros would
  // otherwise end the string early.
  EXPECT_EQ(bytes.substr(0, 10), std::string("\x01\x05\0\0\0v1.00", 10));
  MemoryStream s(bytes);
  CCadElement back(9);
  ASSERT_EQ(back.ReadMachining(s.File()), 1);
  // The reader must use up exactly its own block: inside a document other data follows it.
  EXPECT_TRUE(s.AtEnd());
  EXPECT_EQ(MachiningBytes(back), bytes);
  const CEntityMachining& m = *cam::Machining(back);
  EXPECT_EQ(m.Paths(1).GetSize(), 3);
  EXPECT_EQ(m.savedHatchStyle, 3);
  EXPECT_EQ(m.bridges.GetSize(), 1);
}

TEST_F(Machining, DamagedOrNewerBlockIsRefused) {
  CVessaCurves c;
  const std::string bytes = MachiningBytes(RegionWithTwoToolpaths(c));
  // Cuts at different depths: 3 bytes end inside the length of the version text, 30 and the half
  // end further on, and the last case lacks a single byte.
  for (std::size_t n : {std::size_t{3}, std::size_t{30}, bytes.size() / 2, bytes.size() - 1}) {
    MemoryStream s(bytes.substr(0, n));
    CCadElement back(9);
    EXPECT_EQ(back.ReadMachining(s.File()), CCadElement::kRecordBroken) << n;
  }
  std::string newer = bytes;
  // Index 9 is the last digit of the version, after 1 byte of flag, 4 of length and 4 characters,
  // so the text becomes v1.01. The rest of the block is intact, which means the refusal comes from
  // the version alone.
  newer[9] = '1';
  MemoryStream s(newer);
  CCadElement back(9);
  EXPECT_EQ(back.ReadMachining(s.File()), CCadElement::kRecordBroken);
  EXPECT_EQ(Messages().back(),
            "The file '' has an invalid format version, you need to get a newer version of korvel to open it.");
}

TEST_F(Machining, RemovingOneToolpathsPathsLeavesTheOthers) {
  CVessaCurves c;
  CCadElement& region = RegionWithTwoToolpaths(c);
  // The result is the number of paths removed, two of the three in the first stage. The second
  // stage keeps its path of toolpath 1, as checked below.
  EXPECT_EQ(region.RemoveToolpathsOfOperation1(1), 2);
  const CEntityMachining& m = *cam::Machining(region);
  ASSERT_EQ(m.Paths(1).GetSize(), 1);
  EXPECT_EQ(m.Paths(1).GetAt(0)->GetLayer(), -2);
  EXPECT_EQ(cam::HasToolpathsOfOperation1(region, 2), 1);
  EXPECT_EQ(cam::HasToolpathsOfOperation1(region, 1), 0);
  EXPECT_EQ(cam::HasToolpathsOfOperation2(region, 1), 1);
  region.RemoveToolpathsOfOperation2(-1);
  EXPECT_EQ(m.Paths(2).GetSize(), 0);
}

TEST_F(Machining, CopyKeepsAttributesAndBridgesButNoGeneratedPaths) {
  CVessaCurves c;
  CCadElement& region = RegionWithTwoToolpaths(c);
  CEntityMachining& source = *cam::Machining(region);
  // The units belong to the list of paths and not to a path, so the copy must have them although
  // its lists are empty.
  source.Paths(1).SetUnits("inch", "in", 25.4);
  // Set in the source only to show that the copy does not take over the move record.
  source.moveRecordSet = 1;
  CCadElement& copy = *c.NewElement();
  copy.Copy(region);
  const CEntityMachining& m = *cam::Machining(copy);
  for (int stage : {1, 2, 3}) EXPECT_EQ(m.Paths(stage).GetSize(), 0);
  EXPECT_EQ(m.Paths(1).GetUnitsAbbreviation(), "in");
  EXPECT_EQ(m.Paths(1).GetUnitsFactor(), 25.4);
  EXPECT_EQ(m.bridges.GetSize(), 1);
  EXPECT_EQ(m.bridges.thickness, 2.0);
  EXPECT_EQ(m.savedHatchStyle, 3);
  EXPECT_EQ(m.moveStartZ, 1.5);
  EXPECT_EQ(m.moveRecordSet, 0);
}

TEST_F(Machining, RegionShowsTheCamOverridesAndGetsItsHatchBack) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 10);
  // The three values differ from the overrides, so both the change and the return to the old state
  // can be seen.
  region.SetHatchStyle(4);
  region.SetFillTransparency(20);
  region.SetLinetype(2);
  // Saves the hatch style in the attributes before the display values are replaced.
  // RipristinaAttributiMachining needs what was saved here, so the two calls belong together in
  // this order.
  region.SalvaAttributiMachining();
  EXPECT_EQ(region.GetHatchStyle(), -1);
  EXPECT_EQ(region.GetFillTransparency(), 75);
  EXPECT_EQ(region.GetFillColor(), -1);
  EXPECT_EQ(region.GetLinetype(), -3);
  EXPECT_EQ(region.GetLineweight(), 0);
  EXPECT_EQ(cam::Machining(region)->savedHatchStyle, 4);
  region.RipristinaAttributiMachining();
  EXPECT_EQ(region.GetHatchStyle(), 4);
  EXPECT_EQ(region.GetFillTransparency(), 20);
  EXPECT_EQ(region.GetLinetype(), 2);
}

TEST_F(Machining, KindNames) {
  CVessaCurves c;
  CCadElement& point = *c.NewElement();
  point.SetPoint(PointArgs{});
  EXPECT_EQ(cam::GetCamTypeName(point), "---");
  EXPECT_EQ(cam::GetCamTypeName(camtest::AddSquareRegion(c, 0, 0, 1)), "Region");
  // Repeating the first point at the end closes the curve; without that the name is "Curve".
  EXPECT_EQ(cam::GetCamTypeName(camtest::AddPolyline(c, {{0, 0}, {1, 0}, {1, 1}, {0, 0}})), "Closed curve");
  EXPECT_EQ(cam::GetCamTypeName(camtest::AddPolyline(c, {{0, 0}, {1, 0}})), "Curve");
  CCadElement& circle = *c.NewElement();
  // A radius of practically zero is refused with 0. The same element can still take a valid circle
  // afterwards.
  EXPECT_EQ(cam::SetCircle(circle, CPunto2D{0, 0}, 1e-9), 0);
  EXPECT_EQ(cam::SetCircle(circle, CPunto2D{0, 0}, 2), 1);
  EXPECT_EQ(cam::GetCamTypeName(circle), "Closed curve");
}

TEST_F(Machining, MoveRecordAndEndPoints) {
  CVessaCurves c;
  CCadElement& region = RegionWithTwoToolpaths(c);
  double a = 0, b = 0;
  int rapid = 0, plunge = 0;
  // A region that has paths but no move record yet returns 0, so callers have to test the result
  // before using the four values.
  EXPECT_EQ(cam::GetMoveRecord(region, a, b, rapid, plunge), 0);
  cam::SetMoveRecord(region, 2, -1, 1, 0);
  ASSERT_EQ(cam::GetMoveRecord(region, a, b, rapid, plunge), 1);
  EXPECT_EQ(b, -1);
  EXPECT_EQ(rapid, 1);
  CPunto2D p;
  // The third argument is the toolpath, and the second picks the start with 0 or the end with 1.
  // Toolpath 9 has no paths, so the last call returns 0.
  ASSERT_EQ(cam::GetOperationEndPoint(region, 0, 1, p), 1);  // from the second list
  EXPECT_EQ(p.x, -3);
  ASSERT_EQ(cam::GetOperationEndPoint(region, 1, 2, p), 1);  // the end of toolpath 2's last path
  EXPECT_EQ(p.y, 53);
  EXPECT_EQ(cam::GetOperationEndPoint(region, 0, 9, p), 0);
}

TEST_F(Machining, UnitConversions) {
  EXPECT_DOUBLE_EQ(MmToDrawingUnits(25.4, true), 1.0);
  EXPECT_EQ(MmToDrawingUnits(25.4, false), 25.4);
  EXPECT_DOUBLE_EQ(DrawingUnitsToMm(2, true), 50.8);
}

// ---- contour commands

VessaPoint StartOf(CCadElement& e) {
  // The result of GetEndPoint is not looked at, so this helper is meant for elements that are
  // known to have a start point.
  VessaPoint p;
  e.GetEndPoint(0, p);
  return p;
}

TEST_F(Machining, StartPointOfAClosedPolyline) {
  CVessaCurves c;
  CCadElement& square = camtest::AddPolyline(c, {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}});
  const double length = VessaCurveLength(square.GetCurve(1));
  // The point is 0.001 from the present start, so the call succeeds without changing the outline.
  // Splitting there would add a tiny segment; the count stays 4.
  EXPECT_EQ(cam::MoveStartPoint(square, CPunto2D{0.001, 0}), 1);  // within the model tolerance
  EXPECT_EQ(StartOf(square).x, 0);
  EXPECT_EQ(square.GetSegmentCount(), 4);
  // The point lies outside the square and is taken to the nearest place on it: (12, 4) becomes
  // (10, 4) on the right side. That side is split in two, so 4 segments become 5, while the
  // outline stays closed and keeps its length of 40.
  EXPECT_EQ(cam::MoveStartPoint(square, CPunto2D{12, 4}), 1);
  EXPECT_NEAR(StartOf(square).x, 10, 1e-9);
  EXPECT_NEAR(StartOf(square).y, 4, 1e-9);
  EXPECT_EQ(square.GetSegmentCount(), 5);
  EXPECT_TRUE(square.IsClosed());
  EXPECT_NEAR(VessaCurveLength(square.GetCurve(1)), length, 1e-9);
}

TEST_F(Machining, StartPointOfAnOpenPolylineReversesIt) {
  CVessaCurves c;
  CCadElement& open = camtest::AddPolyline(c, {{0, 0}, {10, 0}, {10, 10}});
  // An open polyline can only start at one of its ends. The call reverses it even though the given
  // point is the present start, so the start is now (10, 10).
  EXPECT_EQ(cam::MoveStartPoint(open, CPunto2D{0, 0}), 1);
  EXPECT_EQ(StartOf(open).y, 10);
}

TEST_F(Machining, CircleBecomesAPolylineOfTwoHalfArcs) {
  CVessaCurves c;
  CCadElement& circle = *c.NewElement();
  cam::SetCircle(circle, CPunto2D{5, 5}, 2);
  // A mark set before the change: the circle turns into a polyline, and the attributes must still
  // be there afterwards.
  cam::Machining(circle, true)->bridges.thickness = 4;
  // The point is 4 above the centre and the radius is 2, so the start comes to (5, 7). The length
  // stays the circumference, 2 * pi * 2 = 4 * pi.
  EXPECT_EQ(cam::MoveStartPoint(circle, CPunto2D{5, 9}), 1);
  EXPECT_EQ(circle.GetType(), kTypePolyline);
  EXPECT_TRUE(circle.IsClosed());
  EXPECT_NEAR(StartOf(circle).x, 5, 1e-9);
  EXPECT_NEAR(StartOf(circle).y, 7, 1e-9);
  EXPECT_NEAR(VessaCurveLength(circle.GetCurve(1)), 4 * std::numbers::pi, 1e-6);
  ASSERT_NE(cam::Machining(circle), nullptr);  // the attributes stay with the element
  EXPECT_EQ(cam::Machining(circle)->bridges.thickness, 4);
}

TEST_F(Machining, InvertingARegionsHoleOrBoundary) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 10);
  CPointList before, after;
  ASSERT_TRUE(region.GetVertices(before));
  EXPECT_EQ(cam::InvertRotation(region, CPunto2D{5, -1}), 1);
  ASSERT_TRUE(region.GetVertices(after));
  ASSERT_EQ(after.GetSize(), before.GetSize());
  const int n = before.GetSize();
  // After the inversion vertex i must be the former vertex n - 1 - i. Comparing all of them shows
  // that only the direction changed and no point moved.
  for (int i = 0; i < n; ++i) {
    EXPECT_NEAR(after.GetAt(i)->x, before.GetAt(n - 1 - i)->x, 1e-12);
    EXPECT_NEAR(after.GetAt(i)->y, before.GetAt(n - 1 - i)->y, 1e-12);
  }
  // An element without any contour gives 0.
  CCadElement& text = *c.NewElement();
  EXPECT_EQ(cam::InvertRotation(text, CPunto2D{}), 0);
}

TEST_F(Machining, ContourCommandsOnARegionWorkOnTheNearestLoop) {
  CVessaCurves c;
  CCadElement& region = camtest::AddSquareRegion(c, 0, 0, 100);
  CCadElement hole(0);
  SetRectangle(hole, CPunto2D{40, 40}, 20, 20, 0, 0);
  ASSERT_EQ(region.AddHole(hole, false, false, 0), 1);
  CPointList boundary, holeBefore, holeAfter, boundaryAfter;
  ASSERT_TRUE(region.GetVertices(boundary));
  ASSERT_TRUE(region.GetHole(0)->GetVertices(holeBefore));
  // The hole reaches from 40 to 60 in both directions. The point is 2 from its lower side and 42
  // from the boundary, so the hole is the nearest loop and the boundary must stay exactly as it
  // was.
  EXPECT_EQ(cam::InvertRotation(region, CPunto2D{50, 42}), 1);
  ASSERT_TRUE(region.GetHole(0)->GetVertices(holeAfter));
  ASSERT_TRUE(region.GetVertices(boundaryAfter));
  const int n = holeBefore.GetSize();
  for (int i = 0; i < n; ++i) EXPECT_NEAR(holeAfter.GetAt(i)->x, holeBefore.GetAt(n - 1 - i)->x, 1e-12);
  for (int i = 0; i < boundary.GetSize(); ++i) EXPECT_EQ(boundaryAfter.GetAt(i)->x, boundary.GetAt(i)->x);
  // One unit to the right of the hole's side at x = 60, so the new start is (60, 50). The boundary
  // is 39 away.
  EXPECT_EQ(cam::MoveStartPoint(region, CPunto2D{61, 50}), 1);
  EXPECT_NEAR(StartOf(*region.GetHole(0)).x, 60, 1e-9);
  EXPECT_NEAR(StartOf(*region.GetHole(0)).y, 50, 1e-9);
  EXPECT_TRUE(region.GetHole(0)->IsClosed());
}

// ---- ".kw2" documents and undo

TEST_F(Machining, KeptInsideACamDocumentWithItsToolpaths) {
  CDisegnoCam d;
  d.Initialize("", nullptr);
  CCadElement& region = RegionWithTwoToolpaths(*d.GetContainer());
  auto& list = static_cast<CToolpathList&>(d.GetToolpaths());
  // Two toolpaths, so that the layers -1 and -2 of the region have toolpaths to refer to.
  for (int i = 0; i < 2; ++i) {
    CToolpathParam& t = *list.AddNew();
    t.kind = kToolpathProfiling;
    t.elementIds = {region.GetId()};
  }
  const fs::path path = testsupport::FreshDir("kw2") / "job.kw2";
  ASSERT_TRUE(d.Save(path.string(), false));
  CDisegnoCam back;
  ASSERT_EQ(back.Load(path.string(), true, false), 1);
  EXPECT_TRUE(Messages().empty()) << Messages()[0];
  EXPECT_EQ(back.GetToolpaths().GetSize(), 2);
  // Found by the id it had when it was saved, since toolpaths name their elements by id and a
  // document has to keep these.
  CCadElement& read = *back.GetContainer()->FindById(region.GetId());
  EXPECT_EQ(MachiningBytes(read), MachiningBytes(region));
  // Works over the whole container and all three stages: toolpath 1 loses its paths everywhere,
  // while the one path of toolpath 2 in the first stage stays.
  back.GetContainer()->RemoveToolpaths(1);
  const CEntityMachining& m = *cam::Machining(read);
  EXPECT_EQ(m.Paths(1).GetSize(), 1);
  EXPECT_EQ(m.Paths(2).GetSize(), 0);
  EXPECT_EQ(m.Paths(3).GetSize(), 0);
  EXPECT_EQ(cam::HasToolpathsOfOperation1(read, 2), 1);
}

// The toolpath list ends the stream: a list cut short is reported with the file and left out,
// and the drawing itself still opens.
TEST_F(Machining, DamagedToolpathListIsReportedAndTheDrawingOpens) {
  CDisegnoCam d;
  d.Initialize("", nullptr);
  RegionWithTwoToolpaths(*d.GetContainer());
  static_cast<CToolpathList&>(d.GetToolpaths()).AddNew()->kind = kToolpathProfiling;
  CMioMemFile f;
  f.m_bDocumento = 1;
  ASSERT_TRUE(d.Write(f, true));
  std::string bytes(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
  // Ten bytes fewer at the end reach only the toolpath list. The elements come before it and are
  // complete.
  bytes.resize(bytes.size() - 10);
  // Gives the bytes in memory a file name, which the message then shows.
  docio::NamedDocumentFile in(bytes, "cut.kw2");
  CDisegnoCam back;
  // Reading still returns 1. The damaged list is dropped as a whole, so none of its toolpaths is
  // kept.
  ASSERT_EQ(back.Read(in, false), 1);
  EXPECT_EQ(back.GetToolpaths().GetSize(), 0);
  EXPECT_EQ(back.GetContainer()->CountLive(), 1);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("The toolpaths stored in 'cut.kw2' are damaged at byte"), std::string::npos);
}

TEST_F(Machining, UndoServicesKeepAndRestoreBridges) {
  CVessaCurves c;
  CCadElement& a = camtest::AddSquareRegion(c, 0, 0, 10);
  CCadElement& b = camtest::AddSquareRegion(c, 20, 0, 10);
  // The two regions get different thicknesses and numbers of bridges, so a mix-up when restoring
  // would show.
  cam::Machining(a)->bridges.Add(CPunto2D{5, 0}, 3, 1.5, -1);
  cam::Machining(b)->bridges.Add(CPunto2D{25, 0}, 4, 0.5, -1);
  cam::Machining(b)->bridges.Add(CPunto2D{30, 5}, 4, 0.5, -1);
  UndoServices& undo = GetUndoServices();
  CMioMemFile snapshot;  // an undo memory file: bridges carry their region
  undo.WriteBridges({&a, &b}, snapshot);
  // Cleared first, so that the bridges found after reading can only come from the snapshot.
  undo.ClearBridges(a);
  undo.ClearBridges(b);
  EXPECT_EQ(cam::Machining(a)->bridges.GetSize(), 0);
  // Writing leaves the position at the end of the file; reading has to start at the beginning.
  snapshot.SeekToBegin();
  ASSERT_TRUE(undo.ReadBridgesInto(snapshot, c));
  EXPECT_EQ(cam::Machining(a)->bridges.GetSize(), 1);
  EXPECT_EQ(cam::Machining(a)->bridges.thickness, 1.5);
  EXPECT_EQ(cam::Machining(b)->bridges.GetSize(), 2);
  EXPECT_EQ(cam::Machining(b)->bridges.thickness, 0.5);
  CMioMemFile broken;
  // The length announces 5 characters but only 2 follow, so the reader has to fail instead of
  // going on with a part of the text.
  broken.Write("\x05\0\0\0v1", 6);
  broken.SeekToBegin();
  EXPECT_FALSE(undo.ReadBridgesInto(broken, c));
}

}  // namespace machining_test
