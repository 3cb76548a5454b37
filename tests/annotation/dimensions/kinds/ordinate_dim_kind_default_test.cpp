// Ordinate dimensions whose stored or imported kind is neither X nor Y: the kind is chosen from
// the leader's run as an automatic one is, so the record reads back with it, the value is the
// distance along that axis and the draw lays a leader and a text from defined numbers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "annotation/dimensions/kinds/DimOrdinate.h"
#include "annotation/dimensions/text/DimTextMeasure.h"
#include "annotation/render/CadDC.h"
#include "annotation/styles/palette/Palette.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "kernel/evaluation/Evaluate.h"
#include "platform/canvas/RecordingCanvas.h"

namespace ordinate_dim_kind_default_test {

constexpr std::size_t kKindOffset = 56;  // of the kind in the ordinate record

std::string RecordOf(const DimensionPayload& d) {
  CMioMemFile f;
  d.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

const annotation::FixedWidthMeasurer& Fake() {
  static const annotation::FixedWidthMeasurer fake(0.5);
  return fake;
}

CStileQuota TestStyle() {
  CStileQuota s;
  s.arrowSize = 1.0f;
  s.textGap = 0.5f;
  s.textHeight = 20.0f;  // drawn as text at one pixel per unit
  s.precision = 0;
  return s;
}

struct KindCase {
  const char* name;
  std::int32_t stored;
  VessaPoint leaderEnd;
  std::int32_t kind;
  const char* text;  // origin (-3, 2), feature (0, 0): X measures 3, Y 2
};

const KindCase kCases[] = {
    {"automatic, leader up", annotation::kOrdinateDimAutomatic, {0, 10}, annotation::kOrdinateDimX, "3"},
    {"automatic, leader to the right", annotation::kOrdinateDimAutomatic, {10, 3}, annotation::kOrdinateDimY, "2"},
    {"kind 7, leader up", 7, {0, 10}, annotation::kOrdinateDimX, "3"},
    {"kind 7, leader to the right", 7, {10, 3}, annotation::kOrdinateDimY, "2"},
    {"a negative kind, leader down", -1, {1, -10}, annotation::kOrdinateDimX, "3"},
};

TEST(OrdinateDimKindDefault, AStoredKindOutsideXAndYReadsBackAsItsLeaderRunsAndDraws) {
  const CStileQuota style = TestStyle();
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    CDimOrdinateData written;
    *written.style = style;
    written.geo.origin = {-3, 2};
    written.geo.leaderEnd = c.leaderEnd;
    written.geo.kind = c.stored;
    std::string bytes = RecordOf(written);
    std::int32_t storedKind = 0;
    std::memcpy(&storedKind, bytes.data() + kKindOffset, sizeof storedKind);
    ASSERT_EQ(storedKind, c.stored);

    auto payload = std::make_unique<CDimOrdinateData>();
    CMioMemFile in;
    in.Write(bytes.data(), bytes.size());
    in.SeekToBegin();
    ASSERT_TRUE(payload->Read(in));
    EXPECT_EQ(payload->geo.kind, c.kind);
    const std::string again = RecordOf(*payload);
    std::memcpy(&storedKind, again.data() + kKindOffset, sizeof storedKind);
    EXPECT_EQ(storedKind, c.kind);

    payload->measurer = &Fake();
    CDimOrdinateData& d = *payload;
    CCadElement e(1);
    ASSERT_TRUE(e.SetGeometry(kTypeDimOrdinate, nullptr,
                              ElementPayload(std::unique_ptr<DimensionPayload>(std::move(payload)))));
    d.Regenerate(&e);
    platform::RecordingCanvas canvas;
    CScalaVideo mapping;
    CDialSelezionaColore palette;
    CLayerTable layers;
    CCadDC dc;
    dc.m_pPalette = &palette;
    dc.Begin(canvas, mapping, RenderContext::kNoColour);
    dc.SetLayerTable(&layers);
    EXPECT_EQ(d.Draw(dc, e), 1);
    dc.End();
    ASSERT_GT(d.parts->GetSize(), 0);
    EXPECT_EQ(d.parts->GetAt(0)->GetTextString(), c.text);
    // The leader runs along the kind's axis out of the feature.
    const VessaCurve* leader = e.GetCurve();
    ASSERT_NE(leader, nullptr);
    const VessaVertexArray& v = VessaCurvePath(leader)->main;
    ASSERT_EQ(v.count, 4);
    // x, y and bulge per vertex; the last vertex has no bulge slot.
    for (int i = 0; i < 3 * v.count - 1; ++i) EXPECT_TRUE(std::isfinite(v.vertices[i])) << i;
    const double along =
        c.kind == annotation::kOrdinateDimX ? v.vertices[4] - v.vertices[1] : v.vertices[3] - v.vertices[0];
    const double across =
        c.kind == annotation::kOrdinateDimX ? v.vertices[3] - v.vertices[0] : v.vertices[4] - v.vertices[1];
    EXPECT_GT(std::fabs(along), 0.0);
    EXPECT_NEAR(across, 0.0, 1e-9);
  }
}

TEST(OrdinateDimKindDefault, AnImportedKindOutsideXAndYIsChosenAsAnAutomaticOne) {
  const CStileQuota style = TestStyle();
  for (const KindCase& c : kCases) {
    SCOPED_TRACE(c.name);
    annotation::OrdinateDimParams params;
    params.origin = {-3, 2};
    params.leaderEnd = c.leaderEnd;
    params.kind = static_cast<std::int16_t>(c.stored);
    params.style = &style;
    CCadElement e(1);
    SetOrdinateDim(e, params);
    const CDimOrdinateData* d = GetOrdinateDimData(e);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->geo.kind, c.kind);
    EXPECT_DOUBLE_EQ(d->measurement, c.kind == annotation::kOrdinateDimX ? 3.0 : 2.0);
  }
}

}  // namespace ordinate_dim_kind_default_test
