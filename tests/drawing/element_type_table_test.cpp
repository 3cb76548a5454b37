// The element type table walked code by code: every code the type header declares has its row,
// and every row's payload match and copy, record write and read, and query answers hold for
// elements of that type, so a type added without its row or with a half-made one fails here.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "ContainerTestSupport.h"
#include "drawing/element/ElementTypeTable.h"
#include "element/ElementFakes.h"
#include "platform/messages/Message.h"

using namespace ctest;

namespace {

// Every (name, code) the type header declares.
std::vector<std::pair<std::string, int>> DeclaredTypeCodes() {
  const auto header = std::filesystem::path(__FILE__).parent_path() / "../../src/drawing/element/CadElementTypes.h";
  std::ifstream in(header);
  std::stringstream text;
  text << in.rdbuf();
  std::vector<std::pair<std::string, int>> codes;
  const std::regex declaration(R"((kType\w+)\s*=\s*(\d+),)");
  const std::string s = text.str();
  for (std::sregex_iterator it(s.begin(), s.end(), declaration), end; it != end; ++it)
    codes.emplace_back((*it)[1].str(), std::stoi((*it)[2].str()));
  return codes;
}

// One payload of each kind the slot can hold, and the type codes it belongs to.
struct PayloadKind {
  const char* name;
  std::set<int> owners;
  ElementPayload (*make)(int type);
};

template <typename Record>
ElementPayload Boxed(int) {
  return PayloadBox<Record>();
}
// A block reference belongs to the container it was placed in.
ElementPayload BlockRefPayload(int) {
  static CVessaCurves owner;
  return PayloadBox<CBlockRefData>(CBlockRefData(owner));
}
ElementPayload StoredDimensionFor(int type) { return std::make_unique<StoredDimension>(type, 5); }

const std::vector<PayloadKind>& PayloadKinds() {
  static const std::vector<PayloadKind> kinds = {
      {"spline", {kTypeSpline}, Boxed<CSplineData>},
      {"elliptical arc", {kTypeEllipticalArc}, Boxed<CEllipticalArcData>},
      {"point", {kTypePoint}, Boxed<CPointData>},
      {"smart shape", {kTypeSmartShape}, Boxed<CSmartShapeData>},
      {"dimension", {}, StoredDimensionFor},  // owned by the code it reports
      {"region", {kTypeRegion}, Boxed<CRegionData>},
      {"text", {kTypeText, kTypeCurveText}, Boxed<CTextData>},
      {"rich text", {kTypeRichText}, Boxed<CRichTextData>},
      {"raster image", {kTypeRasterImage}, Boxed<CRasterImageData>},
      {"block reference", {kTypeBlockRef}, BlockRefPayload},
      {"attribute", {kTypeAttribute}, Boxed<CAttributeData>},
      {"external reference", {kTypeXRef}, Boxed<CXRefData>},
      {"print area", {kTypePrintArea}, Boxed<CPrintAreaData>},
  };
  // Every alternative of the slot but "no payload" is listed above.
  static_assert(std::variant_size_v<ElementPayload> == 14);
  return kinds;
}

bool Owns(const PayloadKind& kind, int type) {
  return std::string(kind.name) == "dimension" ? IsDimensionType(type) : kind.owners.count(type) != 0;
}

// The type's own payload, or none for the types that keep none.
ElementPayload OwnPayload(int type) {
  for (const PayloadKind& kind : PayloadKinds())
    if (Owns(kind, type)) return kind.make(type);
  return std::monostate{};
}

}  // namespace

TEST(ElementTypeTable, EveryDeclaredCodeHasItsRowAndOnlyThose) {
  const auto declared = DeclaredTypeCodes();
  ASSERT_GE(declared.size(), 2u) << "the type header could not be read";
  std::set<int> codes;
  std::set<std::string> names;
  for (const auto& [enumerator, code] : declared) {
    SCOPED_TRACE(enumerator);
    ASSERT_LT(code, kTypeCodeLimit) << "kTypeCodeLimit must grow with the codes";
    const drawing::ElementTypeDescriptor& d = drawing::DescribeElementType(code);
    EXPECT_EQ(d.code, code);
    EXPECT_EQ(d.assigned, code != kTypeNone);
    EXPECT_EQ(IsAssignedTypeCode(code), code != kTypeNone);
    EXPECT_STRNE(d.name, "");
    EXPECT_TRUE(names.insert(d.name).second) << d.name << " names two types";
    codes.insert(code);
  }
  // No code is assigned that the header does not declare.
  for (int code = -2; code <= kTypeCodeLimit + 2; ++code) {
    EXPECT_EQ(IsAssignedTypeCode(code), codes.count(code) != 0 && code != kTypeNone) << code;
    if (!codes.count(code)) {
      EXPECT_FALSE(drawing::DescribeElementType(code).assigned) << code;
    }
  }
}

// Every code against every payload kind: only its own record fits and is copied, deeply.
TEST(ElementTypeTable, EveryRowHasItsOperations) {
  for (int type = -1; type <= kTypeCodeLimit; ++type) {
    const drawing::ElementTypeDescriptor& d = drawing::DescribeElementType(type);
    EXPECT_NE(d.payloadFits, nullptr) << type;
    EXPECT_NE(d.copyPayload, nullptr) << type;
    EXPECT_NE(d.writeRecord, nullptr) << type;
    EXPECT_NE(d.readRecord, nullptr) << type;
    EXPECT_NE(*d.name, '\0') << type;
  }
}

TEST(ElementTypeTable, EveryCodeMatchesAndCopiesOnlyItsOwnPayload) {
  for (int type = -1; type <= kTypeCodeLimit; ++type) {
    SCOPED_TRACE(type);
    EXPECT_TRUE(PayloadFitsType(type, std::monostate{}));
    EXPECT_TRUE(std::holds_alternative<std::monostate>(CopyPayload(type, std::monostate{})));
    for (const PayloadKind& kind : PayloadKinds()) {
      for (int maker : {type, int{kTypeDimLinear}}) {
        const ElementPayload payload = kind.make(maker);
        const bool own = Owns(kind, type) && (maker == type || std::string(kind.name) != "dimension");
        EXPECT_EQ(PayloadFitsType(type, payload), own) << kind.name << " made for " << maker;
        const ElementPayload copy = CopyPayload(type, payload);
        if (!own) {
          EXPECT_TRUE(std::holds_alternative<std::monostate>(copy)) << kind.name << " made for " << maker;
          continue;
        }
        ASSERT_EQ(copy.index(), payload.index()) << kind.name;
        if (const auto* dimension = std::get_if<std::unique_ptr<DimensionPayload>>(&copy)) {
          const auto* from = std::get_if<std::unique_ptr<DimensionPayload>>(&payload);
          EXPECT_NE(dimension->get(), from->get()) << "a copy shares its dimension";
          EXPECT_EQ(static_cast<StoredDimension&>(**dimension).value, 5);
        }
      }
    }
  }
}

// Every assigned code stores an element of its type and reads it back as that type; the codes
// without a stored form write nothing a reader could find the end of and refuse to be read.
TEST(ElementTypeTable, EveryCodeWritesAndReadsItsRecordPart) {
  DimensionHookScope dimensions;
  CVessaCurves container;
  for (int type = 0; type < kTypeCodeLimit; ++type) {
    SCOPED_TRACE(drawing::DescribeElementType(type).name);
    CCadElement element(40 + type);
    platform::ScopedRecordingSink sink;
    CMioMemFile f;
    f.m_bDocumento = 1;
    if (!IsAssignedTypeCode(type)) {
      EXPECT_EQ(drawing::DescribeElementType(type).writeRecord(element, f), 0);
      CCadElement back(0);
      EXPECT_EQ(drawing::DescribeElementType(type).readRecord(back, f, {container, false}), CCadElement::kRecordBroken);
      continue;
    }
    ASSERT_TRUE(element.SetGeometry(static_cast<std::int16_t>(type), SquarePath(0, 0, 4), OwnPayload(type)));
    ASSERT_EQ(element.Write(f), 1);
    const auto bytes = ctest::Bytes(f);
    CCadElement back(0);
    const int read = back.Read(*FileWith(bytes, 1), container, false);
    ASSERT_NE(read, CCadElement::kRecordBroken);
    if (read == 1) {
      EXPECT_EQ(back.GetType(), type);
      EXPECT_EQ(back.GetId(), 40 + type);
    }
    // Cut after the common fields (header and machining byte), the type's own part is missing.
    constexpr long kCommonFieldBytes = 21;
    CCadElement cut(0);
    EXPECT_EQ(cut.Read(*FileWith(std::vector<std::uint8_t>(bytes.begin(), bytes.begin() + kCommonFieldBytes), 1),
                       container, false),
              CCadElement::kRecordBroken);
  }
}

// The query answers of every row, asked through the element.
TEST(ElementTypeTable, EveryCodeAnswersTheElementQueriesByItsRow) {
  FakeCounters counters;
  for (int type = 1; type < kTypeCodeLimit; ++type) {
    if (!IsAssignedTypeCode(type)) continue;
    const drawing::ElementTypeDescriptor& d = drawing::DescribeElementType(type);
    SCOPED_TRACE(d.name);
    CCadElement e(1);
    ElementPayload payload =
        IsDimensionType(type) ? ElementPayload(std::make_unique<FakeDimension>(type, counters)) : OwnPayload(type);
    // An open path: only the types closed by their row say it is closed.
    const VessaPoint open[] = {{0, 0}, {4, 0}, {4, 4}};
    ASSERT_TRUE(e.SetGeometry(static_cast<std::int16_t>(type), VessaCurvePtr(VessaCurveNewPathFromVertices(open, 3)),
                              std::move(payload)));
    EXPECT_EQ(e.IsCurveType(), d.isCurve);
    // Only curves have an outline to stand for them, and a point its position.
    if (!d.isCurve) {
      EXPECT_TRUE(d.outline == drawing::TypeOutline::kNone || d.outline == drawing::TypeOutline::kPoint);
    }
    // Types drawn through a display curve of their own answer for that curve.
    if (e.GetCurve(0) == e.GetCurve()) {
      EXPECT_EQ(e.IsClosed(), d.closure == drawing::TypeClosure::kClosed);
    }
    // Key points of the open path: its two ends, its three vertices, or none (no arc centre, no
    // fit points without a spline payload).
    CPointList keys;
    e.GetKeyPoints(keys);
    switch (d.keyPoints) {
      case drawing::TypeKeyPoints::kDefiningPoints:
        EXPECT_EQ(keys.GetSize(), 2);
        break;
      case drawing::TypeKeyPoints::kVertices:
        EXPECT_EQ(keys.GetSize(), 3);
        break;
      case drawing::TypeKeyPoints::kCentre:
      case drawing::TypeKeyPoints::kFitPoints:
        EXPECT_EQ(keys.GetSize(), 0);
        break;
      case drawing::TypeKeyPoints::kShownVertices:
        break;  // the outline its own payload gives
    }
    const int before = counters.freeDisplayData;
    e.FreeDisplayList();
    EXPECT_EQ(counters.freeDisplayData - before, IsDimensionType(type) ? 1 : 0);
  }
}
