// A ".kw1" document stream built by hand in its documented section order: header, extents, file
// history, drawing parameters, the container stream with its tables and element records, raster,
// symbols, work rectangle, named views, palette, lineweights, layer categories, view limits.
// Every section is a byte string a test may replace, so one field list serves each variant.
#pragma once
#include <cstdint>
#include <string>

#include "HandBuiltStream.h"

namespace handbuilt {

inline std::string EmptyListBytes() {
  ByteWriter w;
  EmptyList(w);
  return w.Bytes();
}

// Layer table "v1.00": current index 0, then layer "0" (id 1, colour 7) and "Walls" (id 2, colour 1).
inline std::string TwoLayerTable() {
  ByteWriter w;
  w.Text("v1.00").I32(0).I32(2);
  LayerRecord(w, "0", 1, 7);
  LayerRecord(w, "Walls", 2, 1);
  return w.Bytes();
}

inline std::string DefaultLineweightBytes() {
  ByteWriter w;
  DefaultLineweights(w);
  return w.Bytes();
}

struct DocumentSections {
  double extents[4] = {0, 100, 100, 0};  // left, right, top, bottom
  // Container tables, in stream order.
  std::string linetypes = EmptyListBytes();
  std::string hatches = EmptyListBytes();
  std::string textStyles = EmptyListBytes();
  std::string dimStyles = EmptyListBytes();
  std::string layers = TwoLayerTable();
  std::string blocks = EmptyListBytes();
  std::int32_t elementCount = 0;
  std::string elements;  // the element records
  // Tail sections.
  std::string symbols = EmptyListBytes();
  double workRect[4] = {-10, 110, -10, 110};  // left, right, bottom, top
  std::string namedViews = EmptyListBytes();
  std::string lineweights = DefaultLineweightBytes();
  std::string layerCategories = EmptyListBytes();
  double viewLimits[4] = {-5, 105, 105, -5};  // left, right, top, bottom
  std::int32_t viewLimitsOn = 1;
};

// The palette stored in the fixtures: entry i is the COLORREF 0x00BBGGRR with R = i, G = 255 - i,
// B = i / 2, so that every entry differs from its neighbours and from a default palette.
inline std::uint32_t FixturePaletteEntry(int i) {
  return static_cast<std::uint32_t>(i) | static_cast<std::uint32_t>(255 - i) << 8 |
         static_cast<std::uint32_t>(i / 2) << 16;
}

inline std::string Document(const DocumentSections& p) {
  ByteWriter w;
  w.Raw(std::string_view("kw1V0.03\0", 9));                                     // 1 header
  for (double v : p.extents) w.F64(v);                                          // 2 extents
  w.Text("v1.00").U32(1700000000).I32(8).I32(0).I32(1).I32(2).Text("").I32(0);  // 3 file history
  w.Text("v1.01").F64(0.0).F64(0.0).F64(0.001);                                 // 4 parameters
  ContainerHeader(w);                                                           // 5 container
  w.Raw(p.linetypes).Raw(p.hatches).Raw(p.textStyles).Raw(p.dimStyles).Raw(p.layers).Raw(p.blocks);
  w.I32(p.elementCount).Raw(p.elements);
  w.I32(0);                                                     // 6 raster: none
  w.Raw(p.symbols);                                             // 7 symbols
  for (double v : p.workRect) w.F64(v);                         // 8 work rectangle
  w.Raw(p.namedViews);                                          // 9 named views
  for (int i = 0; i < 256; ++i) w.U32(FixturePaletteEntry(i));  // 10 palette
  w.Raw(p.lineweights);                                         // 11 lineweights
  w.Raw(p.layerCategories);                                     // 12 categories
  for (double v : p.viewLimits) w.F64(v);                       // 13 view limits
  w.I32(p.viewLimitsOn);
  return w.Bytes();
}

// A line record (type 1, or 2 and 3 for construction lines and rays): header, then the two points.
inline void LineElement(ByteWriter& w, std::int32_t id, double x0, double y0, double x1, double y1,
                        std::int16_t type = 1, std::int16_t layer = 0, std::int16_t colour = 7) {
  ElementHeader(w, id, type, layer, colour);
  w.F64(x0).F64(y0).F64(x1).F64(y1);
}

// A region record (type 12): no frame path; inner point and its flag, fill colour, transparency
// and the low byte of the hatch style, hatch style, show-boundary flag, hatch scale and angle, the
// boundary path, the hole count and the hole paths. Boundary 0..100 square, one clockwise hole
// 20..40, fill colour 4, transparency 40, hatch style 0x0105, scale 2, angle 0.25.
inline void RegionElement(ByteWriter& w, std::int32_t id) {
  ElementHeader(w, id, 12, 1, 3);
  w.F64(5).F64(5).U8(1);  // inner point (5, 5), valid
  w.I16(4);               // fill colour
  w.U8(40).U8(0x05);      // transparency, low byte of the hatch style
  w.I16(0x0105);          // hatch style
  w.U8(1);                // show boundary
  w.F64(2.0).F64(0.25);   // hatch scale, hatch angle
  RectanglePath(w, 0, 0, 100, 100);
  w.I32(1);  // one hole, clockwise
  PathRecord(w, {{20, 20, 0}, {20, 40, 0}, {40, 40, 0}, {40, 20, 0}, {20, 20, 0}});
}

// A print area (type 28): frame path, then its 32 fields in order.
inline void PrintAreaElement(ByteWriter& w, std::int32_t id) {
  ElementHeader(w, id, 28);
  RectanglePath(w, 0, 0, 297, 210);
  w.Text("Sheet A").Text("whole part").U8(0);  // name, description, spare byte
  w.U8(1).U8(1).Text("A4").U8(0);              // print all, current, format name, spare byte
  w.F64(297).F64(210).F64(148.5).F64(105);     // width, height, centre x, y
  w.F64(0).U8(1).U8(0);                        // rotation, clip to area, centred
  w.F64(5).F64(7).F64(1).F64(1);               // margins left and bottom, scale, units factor
  w.F64(3).F64(4).U8(0).U8(1).U8(1);           // overlaps x and y, fanfold, tile markers, first tile top left
  std::string printer(148, '\0');
  for (std::size_t i = 0; i < printer.size(); ++i) printer[i] = static_cast<char>(i * 7);
  w.Raw(printer);                                 // printer settings, opaque
  w.U8(0).Text("").Text("png").I16(24).I16(300);  // to raster file, its name and type, colours, dpi
  w.F64(2).F64(2).U8(1);                          // raster margins x and y, black lines
}

}  // namespace handbuilt
