// The outline editor walked offscreen as a user would, on a two-panel project whose plan is
// shifted by a picture origin: a leading edge made a spline, its control point dragged with the
// mouse (click, move, click), a point added and deleted, a trailing edge's kind changed, an
// elliptic planform applied and undone, then OK; the panels' edge curves must hold every step.
// Cancel after changes asks first and puts the panels back; the wing plan page opens the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include "../../app/AppTestSupport.h"
#include "../../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/images/Image.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "wing/panels/WingPanel.h"
#include "wing/project/ProjectFolder.h"
#include "wingui/curveeditors/OutlineCurves.h"
#include "wingui/curveeditors/OutlineEditorDialog.h"
#include "wingui/curveeditors/OutlineEditorWnd.h"
#include "wingui/elliptic/EllipticPlanformDialog.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/WizardSheet.h"

namespace {

using namespace wingui;
using platform::MessageAnswer;

// The plan is drawn this far from the world origin (the picture's first calibration point).
constexpr wing::PointMM kOrigin{40.0, 25.0};
// Panel A's LE runs from (300, 150) at its tip to (0, 200) at its root: one internal point
// resampled evenly sits half way, and the drag lifts it by 15 mm.
constexpr VessaPoint kInnerPoint{150.0, 175.0};
constexpr VessaPoint kDraggedPoint{150.0, 190.0};
constexpr double kAddedX = 75.0;

void BuildProject(CProgetto& project) {
  wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
  project.Punto1ImmagineMM = kOrigin;
  project.NuovoDisegno();
}

// The LE or TE y of a panel curve at span position x (panel millimetres).
double YAt(CCadElement& curve, double x) {
  CPunto2D p{};
  return ValoreCurvaInX(x, curve, p) ? p.y : std::nan("");
}

void SendMouse(CurveEditorWnd& w, QEvent::Type type, QPoint at, Qt::MouseButton button) {
  const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
  QMouseEvent e(type, QPointF(at), QPointF(w.viewport()->mapToGlobal(at)), button, held, Qt::NoModifier);
  QApplication::sendEvent(w.viewport(), &e);
}

// The pointer moved onto a panel point, then a left click released there.
void ClickAt(CurveEditorWnd& w, VessaPoint panelPoint) {
  const QPoint at = w.WorldToClient({panelPoint.x + kOrigin.x, panelPoint.y + kOrigin.y});
  SendMouse(w, QEvent::MouseMove, at, Qt::NoButton);
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// How far apart two neighbouring pixels lie in the world: a dropped point lands within that.
double PixelMM(CurveEditorWnd& w) {
  const VessaPoint a = w.ClientToWorld(QPoint(100, 100)), b = w.ClientToWorld(QPoint(101, 101));
  return std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
}

// A new project built by build, its wizard at the wing plan page.
std::unique_ptr<CProgetto> OnThePlanformPage(void (*build)(CProgetto&)) {
  auto p = std::make_unique<CProgetto>("", 1);
  build(*p);
  p->PaginaAttiva = wing::kPlanformPage;
  return p;
}

// The sheet's first pages, the wing plan page among them, started and shown; answers that page.
CProgettoPageWingPlan* ShowPlanformPage(CProjectSheet& sheet) {
  sheet.AddPage(new CProgettoPageBase(wing::kGeneralPage));
  sheet.AddPage(new CProgettoPageBase(wing::kPicturePage));
  auto* page = new CProgettoPageWingPlan;
  sheet.AddPage(page);
  sheet.Start();
  sheet.show();
  return page;
}

struct OutlineEditorWalk : ::testing::Test {
  apptest::ApplicationFirst app;
  apptest::ScopedHome home{"outline_editor_walk"};
  platform::ScopedRecordingSink sink;
  CProgetto project;
  void SetUp() override { BuildProject(project); }
  CPannello& P(int i) { return *project.Pannelli[i]; }
  void ShowWindow(CDialWingplanOutlines& dialog) {
    dialog.resize(1000, 700);
    dialog.show();
    dialog.OutlineWindow()->ZoomFit();
    dialog.OutlineWindow()->viewport()->repaint();
  }
};

TEST_F(OutlineEditorWalk, EditsReachThePanelsAndOkKeepsThem) {
  CDialWingplanOutlines dialog(project);
  ShowWindow(dialog);
  CurveEditorWnd& w = *dialog.OutlineWindow();
  const double tol = PixelMM(w) + 0.01;

  // A's LE: a spline through one internal point, half way along it.
  dialog.SelectPanels({0});
  dialog.KindCombo(kLeadingEdgeIndex)->setCurrentIndex(kSplineCurve);
  dialog.Points(kLeadingEdgeIndex)->SetValue(1);
  dialog.Applica(kLeadingEdgeIndex)->click();
  ASSERT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kInnerPoint.x), kInnerPoint.y, 0.01);

  // The drag: a click picks the marker, the pointer carries it, the next click drops it.
  w.viewport()->repaint();
  ClickAt(w, kInnerPoint);
  ClickAt(w, kDraggedPoint);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kDraggedPoint.x), kDraggedPoint.y, tol);
  EXPECT_NEAR(P(0).yLEFineMM, 150.0, 1e-9) << "the ends stay";
  EXPECT_TRUE(dialog.Command(kIdCancel)->isEnabled()) << "the drag stored a snapshot";

  // A point added on the curve between the root and the dragged point, then deleted again.
  dialog.Command(kIdAddPoint)->click();
  const VessaPoint added{kAddedX, YAt(P(0).CurvaLE, kAddedX)};
  ClickAt(w, added);
  EXPECT_EQ(GetInternalPointCount(P(0).CurvaLE), 2);
  EXPECT_TRUE(sink->Messages().empty());
  dialog.Command(kIdDeletePoint)->click();
  ClickAt(w, added);
  EXPECT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kDraggedPoint.x), kDraggedPoint.y, tol);

  // B's TE: the same points with end tangents.
  dialog.SelectPanels({1});
  dialog.KindCombo(kTrailingEdgeIndex)->setCurrentIndex(kTangentSplineCurve);
  dialog.Applica(kTrailingEdgeIndex)->click();
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kTangentSplineCurve);
  EXPECT_EQ(GetInternalPointCount(P(1).CurvaTE), 0);

  // The elliptic planform from A on: A's LE follows the wizard's ellipse; Undo takes it back.
  dialog.SelectPanels({0});
  CCadElement ellipse(0);
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<CDialEllipticWizard*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    wizard->accept();
    ellipse.Copy(wizard->Result().le);
  });
  dialog.EllipticPlanform()->click();
  ASSERT_NE(ellipse.GetType(), 0);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kDraggedPoint.x), YAt(ellipse, kDraggedPoint.x), 0.01);
  dialog.Command(kIdCancel)->click();
  EXPECT_NEAR(YAt(P(0).CurvaLE, kDraggedPoint.x), kDraggedPoint.y, tol);

  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(GetCurveKind(P(0).CurvaLE), kSplineCurve);
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kTangentSplineCurve);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(OutlineEditorWalk, CancelAfterChangesAsksAndPutsThePanelsBack) {
  CDialWingplanOutlines dialog(project);
  ShowWindow(dialog);
  CurveEditorWnd& w = *dialog.OutlineWindow();
  dialog.Command(kIdAddPoint)->click();
  ClickAt(w, {kAddedX, YAt(P(0).CurvaLE, kAddedX)});
  ASSERT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  dialog.SelectPanels({0, 1});
  sink->QueueAnswer(MessageAnswer::Yes);  // keep the chords
  dialog.Straighten(kTrailingEdgeIndex)->click();
  ASSERT_NEAR(P(0).yTEFineMM, 24.0, 1e-6) << "TE from 0 at the root to 40 at x 500";

  sink->Clear();
  sink->QueueAnswer(MessageAnswer::Yes);
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, platform::LoadString(platform::kStrExitWithoutSaving));
  EXPECT_EQ(GetInternalPointCount(P(0).CurvaLE), 0);
  EXPECT_NEAR(P(0).yTEFineMM, 20.0, 1e-9);
  EXPECT_NEAR(P(0).yLEFineMM, 150.0, 1e-9);
}

// The page's advanced button runs the editor modally; what it answers decides the panels.
TEST_F(OutlineEditorWalk, TheWingPlanPageOpensTheEditor) {
  CProjectSheet sheet{OnThePlanformPage(BuildProject)};
  CProgettoPageWingPlan* page = ShowPlanformPage(sheet);
  CArrayPannelli& panels = sheet.Progetto().Pannelli;
  ASSERT_TRUE(page->AdvancedButton()->isEnabled());
  EXPECT_EQ(page->GetModificata(), 0);

  struct Case {
    bool ok;
    int kind;  // A's LE afterwards
  };
  for (const Case& c : {Case{false, kPolylineCurve}, Case{true, kSplineCurve}}) {
    SCOPED_TRACE(c.ok ? "OK" : "Cancel");
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<CDialWingplanOutlines*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      editor->SelectPanels({0});
      editor->KindCombo(kLeadingEdgeIndex)->setCurrentIndex(kSplineCurve);
      editor->Applica(kLeadingEdgeIndex)->click();
      sink->QueueAnswer(MessageAnswer::Yes);
      if (c.ok)
        editor->accept();
      else
        editor->reject();
    });
    page->AdvancedButton()->click();
    EXPECT_EQ(GetCurveKind(panels[0]->CurvaLE), c.kind);
    EXPECT_EQ(page->GetModificata(), 1);
  }
  EXPECT_TRUE(page->UndoButton()->isEnabled()) << "the page's own undo holds the editor's result";
  page->UndoButton()->click();
  EXPECT_EQ(GetCurveKind(panels[0]->CurvaLE), kPolylineCurve);
}

// A picture of the plan calibrated on two marks: the root's trailing edge and the span's end along
// it. The editor must lay the picture so that both marks lie under those points of the outline.
namespace picture_marks {
constexpr int kWidth = 800, kHeight = 400, kMarkHalf = 7;
constexpr wing::PuntoPixel kRootMark{100, 300}, kTipMark{700, 300};
constexpr platform::Rgba kRootColour{255, 128, 0, 255}, kTipColour{0, 128, 255, 255};

void BuildPictureProject(CProgetto& project) {
  // A straight trailing edge at y = 0: the tip's trailing edge lies on the span's end mark.
  wingtest::BuildPanels(project, {{300, 0, 150}, {200, 0, 160}}, 200);
  project.LunghezzaMM = 500.0;
  project.EsisteImmagine = 1;
  project.SizeImmaginePixel = {kWidth, kHeight};
  project.Punto1ImmaginePixel = kRootMark;
  project.Punto2ImmaginePixel = kTipMark;
  ASSERT_EQ(project.AggiornaCalibrazione(), 1);
  platform::Image picture(kWidth, kHeight, {255, 255, 255, 255});
  for (const auto& [mark, colour] : {std::pair{kRootMark, kRootColour}, std::pair{kTipMark, kTipColour}})
    for (int dy = -kMarkHalf; dy <= kMarkHalf; ++dy)
      for (int dx = -kMarkHalf; dx <= kMarkHalf; ++dx) picture.setPixel(mark.x + dx, mark.y + dy, colour);
  std::filesystem::create_directories(CartellaLavoro());
  ASSERT_TRUE(platform::SaveImage(picture, project.FileImmagine(1)));
  ASSERT_EQ(project.NuovoDisegno(), 1);
  ASSERT_EQ(project.AggiornaSfondo(), 1);
}

// The centre of the pixels of a mark's hue in a grabbed view (the picture may be faded towards
// white, the drawing's lines are black and blue); (-1, -1) when there are none.
QPointF CentreOf(const QImage& view, platform::Rgba colour) {
  const int hue = QColor(colour.r, colour.g, colour.b).hsvHue();
  double sx = 0.0, sy = 0.0;
  int n = 0;
  for (int y = 0; y < view.height(); ++y)
    for (int x = 0; x < view.width(); ++x) {
      const QColor c = view.pixelColor(x, y);
      if (c.hsvSaturation() > 40 && std::abs(c.hsvHue() - hue) < 8) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  return n == 0 ? QPointF(-1, -1) : QPointF(sx / n, sy / n);
}
}  // namespace picture_marks

// Opened from the wing plan page's advanced button, with the picture shown in its own colours.
TEST_F(OutlineEditorWalk, ThePlanPictureLiesUnderTheOutlineAtItsCalibrationMarks) {
  using namespace picture_marks;
  CProjectSheet sheet{OnThePlanformPage(BuildPictureProject)};
  ASSERT_FALSE(HasFatalFailure());
  CProgettoPageWingPlan* page = ShowPlanformPage(sheet);
  QPointF root, tip, rootOutline, tipOutline;
  QTimer::singleShot(0, [&] {
    auto* editor = qobject_cast<CDialWingplanOutlines*>(QApplication::activeModalWidget());
    if (editor == nullptr) return;
    editor->resize(1000, 700);
    QApplication::processEvents();
    CurveEditorWnd& w = *editor->OutlineWindow();
    QSlider& fade = *editor->Transparency();
    fade.setFocus();
    QTest::keyClick(&fade, Qt::Key_Home);  // the picture in its own colours
    w.ZoomFit();
    w.viewport()->repaint();
    const QImage view = w.viewport()->grab().toImage();
    root = CentreOf(view, kRootColour);
    tip = CentreOf(view, kTipColour);
    // The outline's root and tip trailing-edge corners where the editor draws them (world = the
    // panel curves' span and height + the editor's origin).
    CProgetto& p = sheet.Progetto();
    CCadElement& rootTE = p.Pannelli[0]->CurvaTE;
    CCadElement& tipTE = p.Pannelli[1]->CurvaTE;
    const VessaPoint origin = w.Origin();
    rootOutline = w.WorldToClient({origin.x, origin.y + YAt(rootTE, 0.0)});
    tipOutline = w.WorldToClient({origin.x + p.LunghezzaMM, origin.y + YAt(tipTE, p.LunghezzaMM)});
    editor->reject();
  });
  page->AdvancedButton()->click();
  ASSERT_GE(root.x(), 0.0) << "the root mark is not in the editor's view";
  ASSERT_GE(tip.x(), 0.0) << "the tip mark is not in the editor's view";
  constexpr double kPixels = 2.0;  // a mark's centre against the corner, in screen pixels
  EXPECT_NEAR(root.x(), rootOutline.x(), kPixels);
  EXPECT_NEAR(root.y(), rootOutline.y(), kPixels);
  EXPECT_NEAR(tip.x(), tipOutline.x(), kPixels);
  EXPECT_NEAR(tip.y(), tipOutline.y(), kPixels);
}

}  // namespace
