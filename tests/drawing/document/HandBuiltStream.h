// Streams built by hand, field by field, from the documented record layouts: a little-endian byte
// writer and the records that recur (path, text style, layer, empty lists, element header). A test
// that uses them reads as the field list it follows, independently of the writers under test.
#pragma once
#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

namespace handbuilt {

class ByteWriter {
 public:
  ByteWriter& U8(std::uint8_t v) { return Put(&v, 1); }
  ByteWriter& I16(std::int16_t v) { return Put(&v, 2); }
  ByteWriter& I32(std::int32_t v) { return Put(&v, 4); }
  ByteWriter& U32(std::uint32_t v) { return Put(&v, 4); }
  ByteWriter& F32(float v) { return Put(&v, 4); }
  ByteWriter& F64(double v) { return Put(&v, 8); }
  // A length-prefixed string: 32-bit length, then the characters, no terminator.
  ByteWriter& Text(std::string_view s) {
    U32(static_cast<std::uint32_t>(s.size()));
    bytes_.append(s);
    return *this;
  }
  ByteWriter& Raw(std::string_view s) {
    bytes_.append(s);
    return *this;
  }
  ByteWriter& Zeros(std::size_t n) {
    bytes_.append(n, '\0');
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }
  std::size_t Size() const { return bytes_.size(); }

 private:
  // The test machines are little-endian, like the format.
  ByteWriter& Put(const void* p, std::size_t n) {
    bytes_.append(static_cast<const char*>(p), n);
    return *this;
  }
  std::string bytes_;
};

struct Vertex {
  double x, y, bulge;
};

// Path record: start point (the first vertex again), vertex count n, n vertices x, y, bulge (the
// last one's bulge written 0), then the box min x, min y, max x, max y.
inline void PathRecord(ByteWriter& w, std::initializer_list<Vertex> vertices) {
  const Vertex* v = vertices.begin();
  const std::size_t n = vertices.size();
  w.F64(n ? v[0].x : 0).F64(n ? v[0].y : 0);
  w.I32(static_cast<std::int32_t>(n));
  double minX = n ? v[0].x : 0, minY = n ? v[0].y : 0, maxX = minX, maxY = minY;
  for (std::size_t i = 0; i < n; ++i) {
    w.F64(v[i].x).F64(v[i].y).F64(i + 1 < n ? v[i].bulge : 0.0);
    minX = std::min(minX, v[i].x), maxX = std::max(maxX, v[i].x);
    minY = std::min(minY, v[i].y), maxY = std::max(maxY, v[i].y);
  }
  w.F64(minX).F64(minY).F64(maxX).F64(maxY);
}

// A closed axis-aligned rectangle path, counter-clockwise from (x0, y0).
inline void RectanglePath(ByteWriter& w, double x0, double y0, double x1, double y1) {
  PathRecord(w, {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}, {x0, y0, 0}});
}

// Counted list with no entries: version text "v1.00", count 0 (style tables, symbols, named
// views, layer categories, an empty block table).
inline void EmptyList(ByteWriter& w) { w.Text("v1.00").I32(0); }

struct TextStyle {
  std::string name = "Standard";
  std::string font = "Arial";
  std::uint8_t kind = 0;  // 0 normal, 1 bold, 2 italic, 3 bold italic
  float height = 2.5f;
  std::uint8_t mirrorX = 0;  // stored fifth: mirrored left to right
  std::uint8_t mirrorY = 0;  // stored sixth: mirrored top to bottom
  float widthFactor = 1.0f;
  float oblique = 0.0f;
};

// Text style record with its name: "v1.00", font, kind, height, the two mirror bytes, width
// factor, oblique angle, name.
inline void TextStyleRecord(ByteWriter& w, const TextStyle& s) {
  w.Text("v1.00").Text(s.font).U8(s.kind).F32(s.height).U8(s.mirrorX).U8(s.mirrorY);
  w.F32(s.widthFactor).F32(s.oblique).Text(s.name);
}

// Layer record "v1.01": name; On, Add, Lock, Select, Snap, Print, colour; linetype; lineweight;
// id; text 1; linetype name.
inline void LayerRecord(ByteWriter& w, std::string_view name, std::int32_t id, std::int32_t colour,
                        std::int32_t on = 1) {
  w.Text("v1.01").Text(name);
  for (std::int32_t v : {on, 1, 0, 1, 1, 1, colour}) w.I32(v);
  w.I16(-3).I16(-1).I32(id).Text("").Text("");
}

// Element record header of a "V0.03" document stream (no erase mark outside undo snapshots):
// id, type, layer, linetype, lineweight, colour, reserved 0, linetype scale, then the machining
// byte 0 (no machining attributes).
inline void ElementHeader(ByteWriter& w, std::int32_t id, std::int16_t type, std::int16_t layer = 0,
                          std::int16_t colour = 7, float linetypeScale = 1.0f) {
  w.I32(id).I16(type).I16(layer).I16(-1).I16(-1).I16(colour).I16(0).F32(linetypeScale);
  w.U8(0);
}

// Container stream start: magic "qvxV0.03" with its zero, line pattern length, units name and
// abbreviation, units factor, print scale.
inline void ContainerHeader(ByteWriter& w, std::string_view units = "millimeter", std::string_view abbreviation = "mm",
                            double factor = 1.0) {
  w.Raw(std::string_view("qvxV0.03\0", 9)).F64(1.0).Text(units).Text(abbreviation).F64(factor).F64(1.0);
}

// Transform in its stored form: the identity is the single byte 1.
inline void IdentityTransform(ByteWriter& w) { w.U8(1); }

// The lineweight table of a new drawing: "v1.00", 30 lineweights (codes -1..-5, then 0 to 300),
// 256 colour lineweights of 25, units 0 (mm), default 25, on screen 1, colour associations 0.
inline void DefaultLineweights(ByteWriter& w) {
  static constexpr std::array<std::int16_t, 30> kOffered = {-1,  -2,  -3,  -4,  -5,  0,   5,   10,  15,  20,
                                                            25,  30,  35,  40,  50,  60,  70,  80,  90,  100,
                                                            120, 140, 160, 180, 200, 220, 240, 260, 280, 300};
  w.Text("v1.00").I32(30);
  for (std::int16_t v : kOffered) w.I16(v);
  for (int colour = 0; colour < 256; ++colour) w.I16(25);
  w.I32(0).I16(25).I32(1).I32(0);
}

}  // namespace handbuilt
