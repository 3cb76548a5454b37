// Elements with a dashed linetype are drawn through their display list (built once, kept by the
// element); a continuous linetype without symbols draws the plain geometry.
#include <gtest/gtest.h>

#include <memory>

#include "annotation/render/CadDC.h"
#include "annotation/styles/lines/Linetypes.h"
#include "drawing/element/CadElement.h"
#include "platform/canvas/RecordingCanvas.h"

namespace {

using platform::RecordKind;

// Lead 0 up, 5 down, 2 up, 0.5 down, 2 up: 9.5 mm a repeat.
CTipoLinea DashDot() {
  CTipoLinea l("dashdot");
  l.solid = 0;
  for (const annotation::LinetypeDash& d :
       {annotation::LinetypeDash{0, 0, 0}, annotation::LinetypeDash{5, 0, 1}, annotation::LinetypeDash{2, 0, 0},
        annotation::LinetypeDash{0.5, 0, 1}, annotation::LinetypeDash{2, 0, 0}})
    l.dashes.push_back(d);
  l.UpdatePatternLength();
  return l;
}

TEST(ElementLinetypeDraw, DashedLineGoesThroughItsDisplayListContinuousDoesNot) {
  CTabellaTipiLinea table;
  const int dashed = table.Add(DashDot());
  const int continuous = table.Add(CTipoLinea("plain"));
  ASSERT_GE(dashed, 0);
  ASSERT_GE(continuous, 0);
  struct Case {
    const char* name;
    int linetype;
    bool throughList;
  };
  for (const Case& c : {Case{"dash-dot", dashed, true}, Case{"continuous", continuous, false}}) {
    SCOPED_TRACE(c.name);
    CCadElement line(1);
    line.SetLineCurve({0, 0}, {95, 0});
    line.SetCurve(line.DetachCurve(), kTypeLine);
    line.SetLinetype(static_cast<std::int16_t>(c.linetype));
    platform::RecordingCanvas canvas;
    CCadDC dc;
    dc.m_pTipiLinea = &table;
    CScalaVideo mapping;
    mapping.scaleX = 4;
    mapping.scaleY = -4;
    dc.Begin(canvas, mapping, RenderContext::kNoColour);
    dc.DrawElement(line);
    dc.End();
    double longest = 0;
    std::size_t pieces = 0;
    for (const auto& r : canvas.Drawn()) {
      if (r.kind != RecordKind::LineTo) continue;
      ++pieces;
      longest = std::max(longest, std::abs(r.points[1].x - r.points[0].x));
    }
    EXPECT_EQ(line.GetDisplayList() != nullptr, c.throughList);
    if (c.throughList) {
      EXPECT_GE(pieces, 20u);             // ten repeats of a dash and a dot
      EXPECT_NEAR(longest, 5 * 4, 1e-3);  // the 5 mm dash, never the whole line
    } else {
      EXPECT_EQ(pieces, 1u);
      EXPECT_NEAR(longest, 95 * 4, 1e-9);
    }
  }
}

}  // namespace
