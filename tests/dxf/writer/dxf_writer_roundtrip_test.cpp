// Written files read back: a store of every kind release 12 can carry, written and read again,
// describes the same drawing (tables, blocks, entities, references by name, the values each
// dimension ends up with), and the file the reader made of it writes the same bytes again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <sstream>

#include "../DxfWriterFixture.h"
#include "TestSupport.h"
#include "dxf/reader/DxfReader.h"
#include "dxf/writer/DxfWriter.h"
#include "platform/messages/Message.h"

namespace dxf_writer_roundtrip_test {

using namespace dxf;
using namespace dxfwritertest;

// Variables of the set a release-12 dimension style has no group for (DIMDSEP no file carries).
bool CarriedByRelease12(size_t index, bool real) {
  if (real) return index != kDimAltRnd;
  return index != kDimADec && index != kDimLUnit && index != kDimDSep && index != kDimLwd && index != kDimLwe;
}

std::string Num(double v) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.17g", v);
  return buffer;
}

std::string VarsText(const DxfDimVars& vars) {
  std::string text;
  for (size_t r = 0; r < kDimRealCount; ++r) text += CarriedByRelease12(r, true) ? Num(vars.reals[r]) + " " : "- ";
  for (size_t i = 0; i < kDimIntCount; ++i) {
    text += CarriedByRelease12(i, false) ? std::to_string(vars.ints[i]) + " " : "- ";
  }
  return text;
}

std::string Pt(const DxfPoint& p) { return "(" + Num(p.x) + " " + Num(p.y) + " " + Num(p.z) + ")"; }

template <typename Record>
std::string NameOf(const std::vector<Record>& records, DxfHandle handle) {
  for (const Record& r : records) {
    if (r.handle == handle) return r.name;
  }
  return "<none>";
}

std::string BlockName(const DxfStore& store, DxfHandle handle) {
  const int index = store.BlockIndexByHandle(handle);
  return index < 0 ? "<none>" : store.Blocks()[static_cast<size_t>(index)].record.name;
}

// The values a dimension ends up with: its overrides where given, its style's elsewhere.
std::string DimensionValues(const DxfStore& store, const DxfDimensionData& d, bool overridesComplete) {
  DxfDimVars vars;
  int style = -1;
  for (size_t i = 0; i < store.DimStyles().size(); ++i) {
    if (store.DimStyles()[i].handle == d.style) style = static_cast<int>(i);
  }
  if (style >= 0) vars = store.DimStyles()[static_cast<size_t>(style)].vars;
  for (size_t r = 0; r < kDimRealCount; ++r) {
    if (overridesComplete || d.overrides.present[kDimPresentReals + r]) vars.reals[r] = d.overrides.vars.reals[r];
  }
  for (size_t i = 0; i < kDimIntCount; ++i) {
    if (overridesComplete || d.overrides.present[kDimPresentInts + i]) vars.ints[i] = d.overrides.vars.ints[i];
  }
  return VarsText(vars);
}

std::string DataText(const DxfStore& store, const DxfEntity& e, bool original) {
  std::ostringstream s;
  std::visit(
      [&](const auto& d) {
        using T = std::decay_t<decltype(d)>;
        if constexpr (std::is_same_v<T, DxfLineData>) s << Pt(d.start) << Pt(d.end);
        if constexpr (std::is_same_v<T, DxfPointData>) s << Pt(d.location);
        if constexpr (std::is_same_v<T, DxfCircleData>) s << Pt(d.centre) << Num(d.radius);
        if constexpr (std::is_same_v<T, DxfArcData>)
          s << Pt(d.centre) << Num(d.radius) << " " << Num(d.startAngle) << " " << Num(d.endAngle);
        if constexpr (std::is_same_v<T, DxfSolidData>)
          for (const DxfPoint& c : d.corners) s << Pt(c);
        if constexpr (std::is_same_v<T, DxfTextData>)
          s << Pt(d.insertion) << Num(d.height) << " " << Num(d.rotation) << " " << Num(d.widthFactor) << " "
            << d.alignment << Pt(d.alignmentPoint) << NameOf(store.TextStyles(), d.style) << " [" << d.text << "]";
        if constexpr (std::is_same_v<T, DxfInsertData>)
          s << Pt(d.insertion) << Num(d.scaleX) << " " << Num(d.scaleY) << " " << Num(d.scaleZ) << " "
            << Num(d.rotation) << " " << BlockName(store, d.block);
        if constexpr (std::is_same_v<T, DxfPolylineData>) {
          s << d.flags << " " << Num(d.elevation);
          for (const DxfPolylineVertex& v : d.vertices)
            s << " (" << Num(v.x) << " " << Num(v.y) << " " << Num(v.bulge) << ")";
        }
        if constexpr (std::is_same_v<T, DxfDimensionData>)
          s << NameOf(store.DimStyles(), d.style) << " " << BlockName(store, d.block) << Pt(d.definition)
            << Pt(d.points[0]) << Pt(d.points[2]) << Pt(d.points[3]) << Num(d.rotation) << " " << d.type << " ["
            << d.text << "] " << DimensionValues(store, d, original);
      },
      e.data);
  return s.str();
}

std::string ListText(const DxfStore& store, const DxfEntityList& list, bool original) {
  std::string text;
  for (const DxfEntity& e : list.entities) {
    const DxfEntityHeader& h = e.header;
    text += "  " + std::to_string(static_cast<int>(h.kind)) + " " + NameOf(store.Layers(), h.layer) + " " +
            NameOf(store.Linetypes(), h.linetype) + " " + std::to_string(h.colour) + " " + Num(h.thickness) + " " +
            std::to_string(h.lineweight) + " " + DataText(store, e, original) + "\n";
  }
  return text;
}

// The drawing a store describes, with names in place of handles.
std::string Describe(const DxfStore& store, bool original) {
  std::ostringstream s;
  s << "header " << Num(store.ltScale) << " " << Num(store.dimAsz) << "\n";
  for (const auto& l : store.Linetypes()) {
    s << "ltype " << l.name << " " << int(l.flags) << " [" << l.description << "] " << Num(l.patternLength);
    for (double e : l.elements) s << " " << Num(e);
    s << "\n";
  }
  for (const auto& l : store.Layers())
    s << "layer " << l.name << " " << int(l.flags) << " " << l.colour << " " << NameOf(store.Linetypes(), l.linetype)
      << " " << l.lineweight << " " << l.visible << "\n";
  for (const auto& t : store.TextStyles())
    s << "style " << t.name << " " << int(t.flags) << " " << int(t.generation) << " " << t.fontFile << " "
      << Num(t.obliqueAngle) << " " << Num(t.height) << " " << Num(t.widthFactor) << " " << Num(t.lastHeight) << "\n";
  for (const auto& d : store.DimStyles()) {
    s << "dimstyle " << d.name << " " << NameOf(store.TextStyles(), d.textStyle) << " " << d.dimClrD;
    for (const auto& str : d.strings) s << " [" << str << "]";
    s << " " << VarsText(d.vars) << "\n";
  }
  for (const DxfBlock& b : store.Blocks()) {
    s << "block " << b.record.name << " " << int(b.record.flags) << Pt(b.record.base) << " "
      << NameOf(store.Layers(), b.record.layer) << "\n"
      << ListText(store, b.list, original);
  }
  s << "entities\n" << ListText(store, store.Entities(), original);
  return s.str();
}

// Release 12 carries these values of a dimension style; the others stay at their defaults here.
void FillStyleValues(DxfDimStyleRecord& style) {
  for (size_t r = 0; r < kDimRealCount; ++r) {
    if (r != kDimAltRnd) style.vars.reals[r] = 0.25 * static_cast<double>(r + 1);
  }
  for (size_t i = 0; i < kDimIntCount; ++i) {
    const bool carried = i != kDimADec && i != kDimLUnit && i != kDimDSep && i != kDimLwd && i != kDimLwe;
    if (carried) style.vars.ints[i] = i % 2 == 0 ? 1 : 0;
  }
}

TEST(DxfWriterRoundTrip, WrittenStoreReadsBackAsTheSameDrawing) {
  DxfStore store;
  store.ltScale = 2.0;  // the file's dashes are the store's divided by it
  store.dimAsz = 0.18;
  const StoreHandles h = FillEverything(store, true);
  DxfTextStyleRecord textStyle;
  textStyle.name = "Labels";
  textStyle.fontFile = "romans.shx";
  textStyle.height = 3.5;
  textStyle.widthFactor = 0.8;
  textStyle.obliqueAngle = 15;
  textStyle.generation = kDxfTextBackwards;
  ASSERT_NE(store.AddTableEntry(textStyle), 0u);
  DxfDimStyleRecord dimStyle;
  dimStyle.name = "Wing";
  dimStyle.strings = {"mm", "in", "", "", ""};
  // A release-12 dimension style names no text style: it reads back with the first one.
  dimStyle.textStyle = h.textStyle;
  FillStyleValues(dimStyle);
  const DxfHandle wing = store.AddTableEntry(dimStyle);
  // A dimension of the second style whose overrides differ from it in a few places.
  DxfDimensionData dimension;
  dimension.style = wing;
  dimension.type = 1;
  dimension.text = "<> mm";
  dimension.rotation = 30;
  dimension.overrides.strings = dimStyle.strings;
  dimension.overrides.strings[kDimBlk1] = "ARCHTICK";
  dimension.overrides.strings[kDimPost] = "cm";
  dimension.overrides.vars = dimStyle.vars;
  dimension.overrides.vars.reals[kDimAsz] = 3.5;
  dimension.overrides.vars.ints[kDimTad] = 0;
  dimension.overrides.dimClrD = 5;
  store.AddEntity(0, Header(DxfEntityKind::Dimension, h.layer), dimension);

  const std::string first = WriteToText(store);
  ASSERT_FALSE(first.empty());
  const std::filesystem::path path = testsupport::FreshDir("dxfroundtrip") / "first.dxf";
  testsupport::WriteFileBytes(path, first);
  DxfStore read;
  ASSERT_TRUE(DxfReadFile(read, 0, path.string()));
  EXPECT_EQ(Describe(read, false), Describe(store, true));
  // Written again, the store the reader made gives the same file: nothing is added or lost.
  EXPECT_EQ(WriteToText(read), first);
}

// Every real file read, written and read again: the written file reads into a store that writes
// the same bytes again, and passes the external audit wherever the checker takes the original
// (it refuses some valid files, for instance a polyline on a layer whose name holds \U+ escapes).
TEST(DxfWriterRoundTrip, SharedFilesWriteAuditedFilesThatReadBackUnchanged) {
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  platform::ScopedRecordingSink sink;  // a layer's missing linetype asks; the default goes on
  std::vector<std::filesystem::path> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string extension = entry.path().extension().string();
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (entry.is_regular_file() && extension == ".dxf") sources.push_back(entry.path());
  }
  std::sort(sources.begin(), sources.end());
  ASSERT_FALSE(sources.empty());
  const std::filesystem::path folder = testsupport::FreshDir("dxfshared");
  std::vector<std::pair<std::filesystem::path, std::filesystem::path>> written;  // source, copy
  for (size_t i = 0; i < sources.size(); ++i) {
    DxfStore store;
    if (!DxfReadFile(store, 0, sources[i].string())) continue;  // the reader's own tests judge it
    const std::filesystem::path path = folder / ("w" + std::to_string(i) + ".dxf");
    ASSERT_TRUE(DxfWriteFile(store, path)) << sources[i];
    written.emplace_back(sources[i], path);
    DxfStore again;
    ASSERT_TRUE(DxfReadFile(again, 0, path.string())) << sources[i];
    const std::filesystem::path second = folder / ("w" + std::to_string(i) + "b.dxf");
    ASSERT_TRUE(DxfWriteFile(again, second)) << sources[i];
    const Groups firstGroups = ParseGroups(testsupport::ReadFileBytes(path));
    const Groups secondGroups = ParseGroups(testsupport::ReadFileBytes(second));
    const auto differ = std::mismatch(firstGroups.begin(), firstGroups.end(), secondGroups.begin(), secondGroups.end());
    if (differ.first != firstGroups.end() || differ.second != secondGroups.end()) {
      ADD_FAILURE() << sources[i] << " written again differs at group " << (differ.first - firstGroups.begin()) << ": "
                    << (differ.first != firstGroups.end()
                            ? std::to_string(differ.first->first) + " " + differ.first->second
                            : "end")
                    << " became "
                    << (differ.second != secondGroups.end()
                            ? std::to_string(differ.second->first) + " " + differ.second->second
                            : "end");
    }
  }
  bool available = false;
  const std::string sourceErrors = AuditWithChecker(sources, &available);
  if (!available) GTEST_SKIP() << "no DXF checker (python3 with ezdxf) is installed";
  std::vector<std::filesystem::path> audited;
  for (const auto& [source, copy] : written) {
    if (sourceErrors.find(source.string() + ": ") == std::string::npos) audited.push_back(copy);
  }
  EXPECT_GE(audited.size() * 2, written.size()) << sourceErrors;
  EXPECT_EQ(AuditWithChecker(audited, &available), "");
}

}  // namespace dxf_writer_roundtrip_test
