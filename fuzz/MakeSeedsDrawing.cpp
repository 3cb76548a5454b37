// Seeds of the drawing readers: one container with an element of most stored types (curves,
// point, smart shape, region, texts, print area, a block with a reference to it), written as a
// CAD and a CAM document, as a bare container stream and record by record.
#include <memory>
#include <string>
#include <utility>

#include "MakeSeeds.h"
#include "drawing/container/BlockDef.h"
#include "drawing/container/BlockTable.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/payloads/regions/RegionData.h"
#include "drawing/text/RichTextData.h"
#include "drawing/text/TextData.h"
#include "drawing/values/PayloadBox.h"
#include "kernel/construction/Construct.h"

namespace seeds {
namespace {

// ElementRecords puts this byte in front of each document record, ahead of the bytes the element
// wrote.
constexpr char kVersionByteV003 = 2;  // element_record: the third stream version, document records
// Combined with the version by OR: 2 and 0x80 make the first byte 0x82. The cast is there because
// 0x80 does not fit a signed char.
constexpr char kUndoRecordBit = static_cast<char>(0x80);

VessaCurvePtr Line(double x0, double y0, double x1, double y1) {
  return VessaCurvePtr(VessaCurveNewLine(VessaPoint{x0, y0}, VessaPoint{x1, y1}));
}

// Takes the lower left corner and the side. The fifth vertex repeats the first to close the path:
// Square(50, 0, 10) runs from (50, 0) through (60, 0), (60, 10) and (50, 10) back to (50, 0).
VessaCurvePtr Square(double x, double y, double s) {
  const VessaPoint pts[] = {{x, y}, {x + s, y}, {x + s, y + s}, {x, y + s}, {x, y}};
  return VessaCurvePtr(VessaCurveNewPathFromVertices(pts, 5));
}

void AddCurves(CVessaCurves& c) {
  c.NewElement()->SetGeometry(kTypeLine, Line(0, 0, 10, 5), std::monostate{});
  c.NewElement()->SetGeometry(kTypeConstructionLine, Line(1, 1, 2, 3), std::monostate{});
  CCadElement* arc = c.NewElement();
  arc->AddArc3P(VessaPoint{10, 0}, VessaPoint{0, 10}, VessaPoint{-10, 0});
  // The curve built by AddArc3P is detached and handed straight back, this time with the type it
  // is to be stored under. The polyline below is finished the same way.
  arc->SetCurve(arc->DetachCurve(), kTypeArc);
  c.NewElement()->SetCircleCurve(VessaPoint{5, 5}, 2.5);
  CCadElement* poly = c.NewElement();
  poly->AddVertexXY(0, 0);
  poly->AddVertexXY(20, 0);
  // A half circle of radius 5 about (20, 5), starting where the previous vertex ended, so the
  // polyline mixes straight and curved segments.
  poly->AddArc3P(VessaPoint{20, 0}, VessaPoint{25, 5}, VessaPoint{20, 10});
  poly->AddVertexXY(0, 10);
  poly->SetCurve(poly->DetachCurve(), kTypePolyline);
  // One list of four points serves both splines, the open one and the closed one.
  CPointList fit;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {10.0, 5.0}, {20.0, -3.0}, {30.0, 2.0}}) fit.AddXY(x, y, 1);
  c.NewElement()->SetSplineFitPoints(&fit);
  c.NewElement()->SetSplineClosed(&fit);
  c.NewElement()->SetEllipse(VessaPoint{3, 4}, 8, 3, 0.5);
}

void AddShapesAndTexts(CVessaCurves& c) {
  PointArgs point;
  point.position = {7, -7};
  point.kind = 1;
  point.symbolName = "Bolt";
  c.NewElement()->SetPoint(point);
  CSmartShapeData shape;
  shape.shapeKind = 5;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {40.0, 0.0}, {40.0, 20.0}, {0.0, 20.0}}) shape.points.AddXY(x, y, 1);
  shape.radiusA = {1, 2, 3, 4};
  shape.radiusB = {0.5, 1.5, 2.5, 3.5};
  c.NewElement()->SetSmartShape(shape);
  // The region's outline is the curve, and its payload is left at its defaults.
  c.NewElement()->SetGeometry(kTypeRegion, Square(50, 0, 10), PayloadBox<CRegionData>());
  CTextProperties text;
  text.text = "Rib %%c3";
  text.insertion.x = 10;
  text.height = 5;
  text.style.name = "Standard";
  text.style.faceName = "Liberation Sans";
  c.NewElement()->SetText(text);
  RichTextArgs box;
  box.text = "{\\rtf1\\ansi{\\fonttbl{\\f0 Sans;}}\\f0\\fs24 Spar\\par {\\b cap}}";
  box.insertion.y = 30;
  c.NewElement()->SetRichText(box);
  c.NewElement()->SetGeometry(kTypePrintArea, Square(-50, -50, 200), std::monostate{});
}

void AddBlock(CVessaCurves& c) {
  // The definition has to exist and be filled before the reference, whose payload is constructed
  // from it and from the container that holds its table.
  CBlockDef* def = c.GetBlockTable()->AddNew(c, "RIB");
  def->Geometry().NewElement()->SetGeometry(kTypeLine, Line(0, 0, 4, 0), std::monostate{});
  def->Geometry().NewElement()->SetCircleCurve(VessaPoint{2, 1}, 1);
  // A block reference has no curve of its own, hence the null geometry; what it needs is in the
  // payload.
  c.NewElement()->SetGeometry(kTypeBlockRef, nullptr,
                              PayloadBox<CBlockRefData>(CBlockRefData(*def, c, 60, 60, 0, 0, 2, 2, 0.5)));
}

// The mixed-elements drawing: lines, curves, a point, a smart shape, a region, texts, a print
// area and a block reference (no dimension, picture or reference types).
std::unique_ptr<CVessaCurves> SampleContainer() {
  auto c = std::make_unique<CVessaCurves>();
  // AddCurves goes first because ElementRecords takes element 0 for its erased record and names
  // that seed a line.
  AddCurves(*c);
  AddShapesAndTexts(*c);
  AddBlock(*c);
  return c;
}

// Built from pointer and length, so zero bytes inside the stream do not cut it short.
std::string Bytes(const CMemFile& f) {
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Takes the container over and gives it to the drawing, so each call needs a fresh one. A null
// container makes the empty-drawing seeds.
template <class Drawing>
std::string DocumentStream(std::unique_ptr<CVessaCurves> container) {
  Drawing d;
  d.Initialize("", std::move(container));
  CMioMemFile f;
  // Set before Write, as for the other document streams here; the undo record in ElementRecords
  // leaves it untouched.
  f.m_bDocumento = 1;
  d.Write(f, false);
  return Bytes(f);
}

// Writes one seed per element type, not per element: the number in the file name is the type, so
// when two elements share a type the later one replaces the earlier one's file.
void ElementRecords(const CVessaCurves& c) {
  for (int i = 0; i < c.GetSize(); ++i) {
    CMioMemFile f;
    f.m_bDocumento = 1;
    c.GetAt(i)->Write(f);
    // Adding a char to a string prepends it as one byte, so the input starts with the value 2 and
    // not with the digit.
    Write("element_record", "type-" + std::to_string(c.GetAt(i)->GetType()), kVersionByteV003 + Bytes(f));
  }
  // An undo record carries the erase mark.
  CMioMemFile undo;
  // The mark is set just for this one write and put back to 0 afterwards, because the container
  // belongs to the caller.
  c.GetAt(0)->SetErased(3);
  c.GetAt(0)->Write(undo);
  c.GetAt(0)->SetErased(0);
  Write("element_record", "undo-erased-line", std::string(1, kVersionByteV003 | kUndoRecordBit) + Bytes(undo));
}

}  // namespace

void MakeDrawingSeeds() {
  Write("kw1", "empty.kw1", DocumentStream<CDisegno>(nullptr));
  Write("kw1", "mixed-elements.kw1", DocumentStream<CDisegno>(SampleContainer()));
  Write("kw2", "empty.kw2", DocumentStream<CDisegnoCam>(nullptr));
  Write("kw2", "mixed-elements.kw2", DocumentStream<CDisegnoCam>(SampleContainer()));
  // A container of its own, since those above were moved into their drawings. The stream and the
  // single records are both written from it.
  const auto container = SampleContainer();
  CMioMemFile stream;
  stream.m_bDocumento = 1;
  container->WriteFile(stream, false);
  Write("qvx", "mixed-elements.qvx", Bytes(stream));
  ElementRecords(*container);
}

}  // namespace seeds
