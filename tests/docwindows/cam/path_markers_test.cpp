// The start-point and vertex markers of the curves to machine: squares on every corner of a
// machined square, a filled square on its starting point with an arrow along its sense of
// rotation, nothing on a curve without machining attributes and nothing with both switches off;
// on a toolpath's working paths only where "Cam_ShowPoints_Type" names the toolpath.
#include <cmath>
#include <functional>

#include <QImage>
#include <QPainter>

#include "CamWindowTestSupport.h"
#include "cam/drawing/PathMarkers.h"
#include "cam/drawing/ToolpathDrawing.h"
#include "drawing/element/RenderContext.h"
#include "drawing/values/PointList.h"
#include "render/QtCanvas.h"

namespace path_markers_test {

// The markers' colours, also where antialiasing blends them with the white around.
bool IsVertex(QRgb c) { return qBlue(c) - qRed(c) > 40 && qBlue(c) - qGreen(c) > 40; }
bool IsStart(QRgb c) { return qRed(c) > 200 && qBlue(c) > 200 && qGreen(c) < 200; }
using Colour = bool (*)(QRgb);
constexpr Colour kVertex = &IsVertex;
constexpr Colour kStart = &IsStart;
constexpr double kScale = 2.0;  // pixels per millimetre

class PathMarkers : public camwintest::CamDocumentFixture {
 protected:
  void SetUp() override {
    camwintest::CamDocumentFixture::SetUp();
    doc_ = NewProject();
    // A plain line with no machining attributes across the picture.
    Container().NewElement()->SetLineCurve(VessaPoint{10.0, 150.0}, VessaPoint{290.0, 150.0});
  }
  CVessaCurves& Container() { return *doc_->GetDisegno()->GetContainer(); }
  // The markers at kScale onto white, world (0, 0) at the picture's lower-left corner.
  QImage Draw(const cam::PathMarkerSwitches& switches) {
    QImage image(static_cast<int>(300 * kScale), static_cast<int>(200 * kScale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render::QtCanvas canvas(painter);
    CScalaVideo mapping;
    mapping.scaleX = kScale;
    mapping.scaleY = -kScale;
    mapping.originX = 0;
    mapping.originY = 200;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    cam::DrawPathMarkers(context, Container(), switches);
    context.End();
    return image;
  }
  static QPoint At(double x, double y) {
    return QPoint(static_cast<int>(std::lround(x * kScale)), static_cast<int>(std::lround((200 - y) * kScale)));
  }
  // Whether a pixel within two of p has the colour.
  static bool Near(const QImage& image, QPoint p, Colour colour) {
    for (int dx = -2; dx <= 2; ++dx)
      for (int dy = -2; dy <= 2; ++dy)
        if (image.valid(p + QPoint(dx, dy)) && colour(image.pixel(p + QPoint(dx, dy)))) return true;
    return false;
  }
  static int Count(const QImage& image, Colour colour) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) n += colour(image.pixel(x, y)) ? 1 : 0;
    return n;
  }
  std::unique_ptr<CDocCam> doc_;
};

TEST_F(PathMarkers, SwitchesChooseTheMarkers) {
  struct Case {
    bool startPoints, vertices, startShown, verticesShown;
  };
  for (const Case c : {Case{false, false, false, false}, Case{true, false, true, false}, Case{false, true, false, true},
                       Case{true, true, true, true}}) {
    const QImage image = Draw(cam::PathMarkerSwitches{c.startPoints, c.vertices, 3});
    SCOPED_TRACE(testing::Message() << "start points " << c.startPoints << ", vertices " << c.vertices);
    EXPECT_EQ(Count(image, kStart) > 0, c.startShown);
    EXPECT_EQ(Count(image, kVertex) > 0, c.verticesShown);
  }
}

TEST_F(PathMarkers, EveryCornerOfAMachinedSquareIsMarkedAndThePlainLineIsNot) {
  const QImage image = Draw(cam::PathMarkerSwitches{false, true, 3});
  for (const auto& [x, y] :
       {std::pair{20.0, 20.0}, {80.0, 20.0}, {80.0, 80.0}, {20.0, 80.0}, {150.0, 40.0}, {230.0, 120.0}}) {
    SCOPED_TRACE(testing::Message() << "corner " << x << ", " << y);
    EXPECT_TRUE(Near(image, At(x, y) + QPoint(3, 0), kVertex) || Near(image, At(x, y) - QPoint(3, 0), kVertex));
  }
  EXPECT_FALSE(Near(image, At(10, 150) + QPoint(3, 0), kVertex)) << "a curve without machining attributes";
  EXPECT_FALSE(Near(image, At(50, 20), kVertex)) << "a side's middle is no vertex";
}

TEST_F(PathMarkers, ArrowLeavesTheStartingPointInTheSenseOfRotation) {
  CCadElement& square = *Container().FindById(camwintest::kSmallSquare);
  double x = 0, y = 0, tx = 0, ty = 0;
  ASSERT_TRUE(square.GetEndPointXY(0, x, y));
  ASSERT_TRUE(square.GetEndTangent(0, tx, ty));
  const double length = std::hypot(tx, ty);
  // Along the tangent, 12 pixels out (the arrow reaches 15), and as far the other way.
  const QPoint ahead = At(x + tx / length * 6.0, y + ty / length * 6.0);
  const QPoint behind = At(x - tx / length * 6.0, y - ty / length * 6.0);
  const QImage image = Draw(cam::PathMarkerSwitches{true, false, 3});
  EXPECT_TRUE(kStart(image.pixel(At(x, y)))) << "the starting point is filled";
  EXPECT_TRUE(Near(image, ahead, kStart)) << "no arrow along the sense of rotation";
  EXPECT_FALSE(Near(image, behind, kStart)) << "the arrow points backwards";
}

// A toolpath pass over the test's render context, as the CAM drawing hands it to the list.
class PassOver : public IDocumentRenderContext {
 public:
  explicit PassOver(RenderContext& context) : context_(context) {}
  bool GetClipRect(CRettangolo&) const override { return false; }
  void Lend(const DocumentDrawResources&) override {}
  void Begin() override {}
  void DrawAll(CVessaCurves&) override {}
  int End() override { return 0; }
  RenderContext* GetRenderContext() override { return &context_; }

 private:
  RenderContext& context_;
};

// "Outline" with one generated path of the small square away from every machined curve:
// (30, 120) to (100, 120) to (100, 170).
class WorkingPathMarkers : public PathMarkers {
 protected:
  void SetUp() override {
    PathMarkers::SetUp();
    CCadElement& path = *cam::Machining(*Container().FindById(camwintest::kSmallSquare))->Paths(1).NewElement();
    StartPolyline(path, 30, 120);
    path.AddVertexXY(100, 120);
    path.AddVertexXY(100, 170);
    path.SetLayer(static_cast<std::int16_t>(-List().GetAt(0)->id));
    // A hairline, and no rapid moves or plunges over the markers.
    List().drawState.applyThickness = 0;
    List().drawState.showRapids = 0;
    List().drawState.showPlunges = 0;
    List().drawState.showStartPoints = true;
    List().drawState.showVertices = true;
  }
  CToolpathList& List() { return *cam::ToolpathListOf(*doc_->GetDisegno()); }
  // The whole list drawn as the CAM drawing draws it: the toolpaths, then the machined curves'
  // markers.
  QImage DrawList() {
    QImage image(static_cast<int>(300 * kScale), static_cast<int>(200 * kScale), QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    render::QtCanvas canvas(painter);
    CScalaVideo mapping;
    mapping.scaleX = kScale;
    mapping.scaleY = -kScale;
    mapping.originX = 0;
    mapping.originY = 200;
    RenderContext context;
    context.Begin(canvas, mapping, RenderContext::kNoColour);
    PassOver pass(context);
    List().DrawAll(pass, Container());
    context.End();
    return image;
  }
  // Whether the path's vertices and its starting point carry markers.
  static bool PathMarked(const QImage& image) {
    return Near(image, At(100, 170) + QPoint(3, 0), kVertex) && Near(image, At(30, 120), kStart);
  }
  static bool PathUnmarked(const QImage& image) {
    return !Near(image, At(100, 170) + QPoint(3, 0), kVertex) && !Near(image, At(100, 170) - QPoint(3, 0), kVertex) &&
           !Near(image, At(30, 120), kStart) && !Near(image, At(36, 120), kStart);
  }
};

TEST_F(WorkingPathMarkers, OptionAndSelectionChooseTheToolpathsMarked) {
  enum class Selection { kNone, kToolpath, kItem };
  struct Case {
    int option;
    Selection selection;
    bool marked;
  };
  for (const Case c :
       {Case{0, Selection::kNone, false}, Case{0, Selection::kToolpath, false}, Case{0, Selection::kItem, false},
        Case{1, Selection::kNone, false}, Case{1, Selection::kToolpath, true}, Case{1, Selection::kItem, true},
        Case{2, Selection::kNone, true}, Case{2, Selection::kToolpath, true}, Case{2, Selection::kItem, true}}) {
    SCOPED_TRACE(testing::Message() << "option " << c.option << ", selection " << static_cast<int>(c.selection));
    cam::ToolpathDrawState& s = List().drawState;
    s.showPoints = c.option;
    s.selectedToolpath = c.selection == Selection::kToolpath ? 0 : -1;
    s.selectedItemToolpath = c.selection == Selection::kItem ? 0 : -1;
    s.selectedItem = c.selection == Selection::kItem ? camwintest::kSmallSquare : -1;
    const QImage image = DrawList();
    if (c.marked)
      EXPECT_TRUE(PathMarked(image));
    else
      EXPECT_TRUE(PathUnmarked(image));
    // Whatever the option, the machined curves keep their markers and the switches stay on.
    EXPECT_TRUE(Near(image, At(80, 80) + QPoint(3, 0), kVertex) || Near(image, At(80, 80) - QPoint(3, 0), kVertex));
    EXPECT_TRUE(s.showStartPoints && s.showVertices);
  }
}

TEST_F(WorkingPathMarkers, SwitchesOffMarkNoWorkingPath) {
  cam::ToolpathDrawState& s = List().drawState;
  s.showPoints = 2;
  s.showStartPoints = false;
  s.showVertices = false;
  EXPECT_TRUE(PathUnmarked(DrawList()));
}

}  // namespace path_markers_test
