// The outline and dihedral editor windows offscreen over a two-panel project: clicks synthesized
// on the window drag a control point (clamped inside the panel), Esc drops an uncommitted drag,
// points are added and deleted through the window's modes, and the host hears of every change.
#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "drawing/document/Disegno.h"
#include "editing/grips/ElementGrips.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"
#include "wingui/curveeditors/DihedralEditorWnd.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineEditorWnd.h"

namespace curve_editor_wnd_test {

constexpr VessaPoint kOrigin{10.0, -5.0};
constexpr double kClampTol = 1e-6;

VessaPoint Grip(CCadElement& curve, int i) {
  CPointList grips;
  GetGrips(curve, grips, true);
  return {grips[i]->x, grips[i]->y};
}

void Mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)),
                    type == QEvent::MouseMove ? Qt::NoButton : button, held, Qt::NoModifier);
  QApplication::sendEvent(target, &event);
}

// A host's view of the window's signals.
struct Host {
  int changes = 0, undoStates = 0;
  QString status;
  void Listen(CurveEditorWnd& wnd) {
    QObject::connect(&wnd, &CurveEditorWnd::panelCurveChanged, [this] { ++changes; });
    QObject::connect(&wnd, &CurveEditorWnd::undoStateChanged, [this] { ++undoStates; });
    QObject::connect(&wnd, &CurveEditorWnd::statusTextChanged, [this](const QString& t) { status = t; });
  }
};

struct EditorWindows : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"curve_editor_wnd"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  CDisegno background;
  Host host;

  void SetUp() override {
    wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
    ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaLE, wingui::kSplineCurve, 2));
    ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaTE, wingui::kTangentSplineCurve, 1));
    background.Initialize("", nullptr);
  }
  CPannello& A() { return *project.Pannelli[0]; }
  void Open(CurveEditorWnd& wnd, VessaPoint origin) {
    host.Listen(wnd);
    wnd.resize(500, 400);
    wnd.SetProject(&project);
    wnd.SetBackground(&background);
    wnd.SetOrigin(origin);
    wnd.SetSelectedPanel(0);
    wnd.show();
    wnd.ZoomFit();
    wnd.ResetState(false, true, false);
    QApplication::processEvents();
    wnd.viewport()->repaint();  // the mapping comes with the first paint
  }
  // A click at a world point: the pointer moves there, is pressed and released.
  static void Click(CurveEditorWnd& wnd, VessaPoint world) {
    const QPoint p = wnd.WorldToClient(world);
    Mouse(wnd.viewport(), QEvent::MouseMove, p, Qt::NoButton);
    Mouse(wnd.viewport(), QEvent::MouseButtonPress, p, Qt::LeftButton);
    Mouse(wnd.viewport(), QEvent::MouseButtonRelease, p, Qt::LeftButton);
  }
  static void MoveTo(CurveEditorWnd& wnd, VessaPoint world) {
    Mouse(wnd.viewport(), QEvent::MouseMove, wnd.WorldToClient(world), Qt::NoButton);
  }
  // The world point the window makes of the pixel nearest a world point.
  static VessaPoint Pixelled(CurveEditorWnd& wnd, VessaPoint world) {
    return wnd.ClientToWorld(wnd.WorldToClient(world));
  }
};

VessaPoint W(VessaPoint panel) { return {panel.x + kOrigin.x, panel.y + kOrigin.y}; }

// Click a marker, move, click: the panel's LE point goes where the pointer went, or stops 2 mm
// inside the panel's span.
TEST_F(EditorWindows, DraggingALeadingEdgePointWritesThePanel) {
  struct Case {
    const char* name;
    VessaPoint to;  // panel coordinates
    bool clampedX;  // the x is the span's end less 2 mm
  };
  for (const Case& k : {Case{"inside", {150, 185}, false}, Case{"past the tip", {340, 170}, true}}) {
    SCOPED_TRACE(k.name);
    SetUp();
    host = Host{};
    CChildViewWingplanOutlines wnd;
    Open(wnd, kOrigin);
    const VessaPoint start = Grip(A().CurvaLE, 1);
    Click(wnd, W(start));
    EXPECT_EQ(wnd.Core().State(), wingui::EditState::kDragging);
    MoveTo(wnd, W(k.to));
    EXPECT_EQ(host.changes, 0) << "nothing is written before the second click";
    Click(wnd, W(k.to));
    EXPECT_EQ(host.changes, 1);
    const VessaPoint got = Grip(A().CurvaLE, 1);
    const VessaPoint want = Pixelled(wnd, W(k.to));
    const double wantX = k.clampedX ? A().xEndMM - wingui::kDragMargin : want.x - kOrigin.x;
    EXPECT_NEAR(got.x, wantX, kClampTol);
    EXPECT_NEAR(got.y, want.y - kOrigin.y, kClampTol);
    EXPECT_EQ(wnd.Core().State(), wingui::EditState::kIdle);
    EXPECT_EQ(host.status.toStdString(), platform::LoadString(platform::kStrOutlinePrompt));
  }
}

TEST_F(EditorWindows, EscapeRestoresTheCurveOfAnUncommittedDrag) {
  CChildViewWingplanOutlines wnd;
  Open(wnd, kOrigin);
  const VessaPoint before = Grip(A().CurvaTE, 1);
  Click(wnd, W(before));
  MoveTo(wnd, W({before.x + 40, before.y - 60}));
  ASSERT_GT(std::abs(Grip(*wnd.Core().Curve(CChildViewWingplanOutlines::kTrackTE), 1).y - W(before).y), 30.0);
  QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(&wnd, &esc);
  EXPECT_TRUE(esc.isAccepted()) << "the host dialog must not close on it";
  EXPECT_EQ(wnd.Core().State(), wingui::EditState::kIdle);
  const VessaPoint shown = Grip(*wnd.Core().Curve(CChildViewWingplanOutlines::kTrackTE), 1);
  EXPECT_NEAR(shown.x, W(before).x, kClampTol);
  EXPECT_NEAR(shown.y, W(before).y, kClampTol);
  EXPECT_NEAR(Grip(A().CurvaTE, 1).y, before.y, kClampTol);
  EXPECT_EQ(host.changes, 0);
}

TEST_F(EditorWindows, AddingAndDeletingPointsThroughTheWindow) {
  CChildViewWingplanOutlines wnd;
  Open(wnd, kOrigin);
  // Away from both curves: refused with its message, the mode stays for a retry.
  wnd.StartAddPoint();
  EXPECT_EQ(host.status.toStdString(), platform::LoadString(platform::kStrClickToAddControlPoint));
  Click(wnd, W({150, 90}));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrCannotAddControlPoint));
  EXPECT_EQ(wnd.Core().State(), wingui::EditState::kAdding);
  // On the LE halfway between its root and first internal point.
  VessaPoint on{};
  int segment = 0;
  double parameter = 0;
  const VessaPoint target{W({50, 191.67})};
  ASSERT_TRUE(wnd.Core().Curve(CChildViewWingplanOutlines::kTrackLE)->ProjectPoint(segment, parameter, target, &on));
  Click(wnd, on);
  EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaLE), 3);
  EXPECT_EQ(host.changes, 1);
  // The tangent handle cannot go; the TE's internal point can.
  sink->Clear();
  wnd.StartDeletePoint();
  const CSplineData& te = *A().CurvaTE.GetSplineData();
  const VessaPoint handle{te.points[0]->x - te.startTangent.x, te.points[0]->y - te.startTangent.y};
  Click(wnd, W(handle));
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrNotAControlPoint));
  Click(wnd, W(Grip(A().CurvaTE, 1)));
  EXPECT_EQ(wingui::GetInternalPointCount(A().CurvaTE), 0);
  EXPECT_EQ(host.changes, 2);
  EXPECT_EQ(wnd.Core().State(), wingui::EditState::kIdle);
}

TEST_F(EditorWindows, WheelZoomsAndTheRightButtonFits) {
  CChildViewWingplanOutlines wnd;
  Open(wnd, kOrigin);
  const app::ScrollSize fitted = wnd.GetTotalSize();
  const QPoint centre(wnd.width() / 2, wnd.height() / 2);
  QWheelEvent wheel(QPointF(centre), wnd.mapToGlobal(QPointF(centre)), QPoint(), QPoint(0, 120), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(wnd.viewport(), &wheel);
  EXPECT_GT(wnd.GetTotalSize().cx, fitted.cx);
  Mouse(wnd.viewport(), QEvent::MouseButtonPress, centre, Qt::RightButton);
  EXPECT_EQ(wnd.GetTotalSize().cx, fitted.cx);
}

// The dihedral window is the same editor on the panel's one dihedral curve.
TEST_F(EditorWindows, TheDihedralWindowDragsTheDihedralCurve) {
  ASSERT_TRUE(wingui::ChangeCurveKind(A().CurvaDiedro, wingui::kSplineCurve, 1));
  CChildViewWingplanDihedral wnd;
  Open(wnd, {0, 0});
  const VessaPoint start = Grip(A().CurvaDiedro, 1);
  Click(wnd, start);
  Click(wnd, {-40, start.y + 30});
  EXPECT_EQ(host.changes, 1);
  EXPECT_NEAR(Grip(A().CurvaDiedro, 1).x, A().xStartMM + wingui::kDragMargin, kClampTol);
  EXPECT_NEAR(Grip(A().CurvaDiedro, 1).y, Pixelled(wnd, {0, start.y + 30}).y, kClampTol);
}

}  // namespace curve_editor_wnd_test
