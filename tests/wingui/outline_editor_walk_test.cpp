// The outline editor walked offscreen as a user would, on a two-panel project whose plan is
// shifted by a picture origin: a leading edge made a spline, its control point dragged with the
// mouse (click, move, click), a point added and deleted, a trailing edge's kind changed, an
// elliptic planform applied and undone, then OK; the panels' edge curves must hold every step.
// Cancel after changes asks first and puts the panels back; the wing plan page opens the editor.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include "../app/AppTestSupport.h"
#include "../wing/WingModelTestSupport.h"
#include "app/controls/EditControls.h"
#include "platform/Message.h"
#include "platform/StringTable.h"
#include "wing/panels/WingPanel.h"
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
constexpr wing::PointMM kOrigine{40.0, 25.0};
// Panel A's LE runs from (300, 150) at its tip to (0, 200) at its root: one internal point
// resampled evenly sits half way, and the drag lifts it by 15 mm.
constexpr VessaPoint kPuntoInterno{150.0, 175.0};
constexpr VessaPoint kPuntoTrascinato{150.0, 190.0};
constexpr double kXAggiunto = 75.0;

void BuildProject(CProgetto& project) {
  wingtest::BuildPanels(project, {{300, 20, 150}, {200, 40, 160}}, 200);
  project.Punto1ImmagineMM = kOrigine;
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
  const QPoint at = w.WorldToClient({panelPoint.x + kOrigine.x, panelPoint.y + kOrigine.y});
  SendMouse(w, QEvent::MouseMove, at, Qt::NoButton);
  SendMouse(w, QEvent::MouseButtonPress, at, Qt::LeftButton);
  SendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton);
}

// How far apart two neighbouring pixels lie in the world: a dropped point lands within that.
double PixelMM(CurveEditorWnd& w) {
  const VessaPoint a = w.ClientToWorld(QPoint(100, 100)), b = w.ClientToWorld(QPoint(101, 101));
  return std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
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
    dialog.FinestraContorni()->ZoomFit();
    dialog.FinestraContorni()->viewport()->repaint();
  }
};

TEST_F(OutlineEditorWalk, EditsReachThePanelsAndOkKeepsThem) {
  CDialWingplanOutlines dialog(project);
  ShowWindow(dialog);
  CurveEditorWnd& w = *dialog.FinestraContorni();
  const double tol = PixelMM(w) + 0.01;

  // A's LE: a spline through one internal point, half way along it.
  dialog.SelezionaPannelli({0});
  dialog.Tipo(kBordoLE)->setCurrentIndex(kCurvaSpline);
  dialog.Punti(kBordoLE)->SetValue(1);
  dialog.Applica(kBordoLE)->click();
  ASSERT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kPuntoInterno.x), kPuntoInterno.y, 0.01);

  // The drag: a click picks the marker, the pointer carries it, the next click drops it.
  w.viewport()->repaint();
  ClickAt(w, kPuntoInterno);
  ClickAt(w, kPuntoTrascinato);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kPuntoTrascinato.x), kPuntoTrascinato.y, tol);
  EXPECT_NEAR(P(0).yLEFineMM, 150.0, 1e-9) << "the ends stay";
  EXPECT_TRUE(dialog.Comando(kIdAnnulla)->isEnabled()) << "the drag stored a snapshot";

  // A point added on the curve between the root and the dragged point, then deleted again.
  dialog.Comando(kIdAggiungiPunto)->click();
  const VessaPoint added{kXAggiunto, YAt(P(0).CurvaLE, kXAggiunto)};
  ClickAt(w, added);
  EXPECT_EQ(GetInternalPointCount(P(0).CurvaLE), 2);
  EXPECT_TRUE(sink->Messages().empty());
  dialog.Comando(kIdEliminaPunto)->click();
  ClickAt(w, added);
  EXPECT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kPuntoTrascinato.x), kPuntoTrascinato.y, tol);

  // B's TE: the same points with end tangents.
  dialog.SelezionaPannelli({1});
  dialog.Tipo(kBordoTE)->setCurrentIndex(kCurvaSplineTangenti);
  dialog.Applica(kBordoTE)->click();
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kCurvaSplineTangenti);
  EXPECT_EQ(GetInternalPointCount(P(1).CurvaTE), 0);

  // The elliptic planform from A on: A's LE follows the wizard's ellipse; Undo takes it back.
  dialog.SelezionaPannelli({0});
  CCadElement ellipse(0);
  QTimer::singleShot(0, [&] {
    auto* wizard = qobject_cast<CDialEllipticWizard*>(QApplication::activeModalWidget());
    ASSERT_NE(wizard, nullptr);
    wizard->accept();
    ellipse.Copy(wizard->Risultato().le);
  });
  dialog.PiantaEllittica()->click();
  ASSERT_NE(ellipse.GetType(), 0);
  EXPECT_NEAR(YAt(P(0).CurvaLE, kPuntoTrascinato.x), YAt(ellipse, kPuntoTrascinato.x), 0.01);
  dialog.Comando(kIdAnnulla)->click();
  EXPECT_NEAR(YAt(P(0).CurvaLE, kPuntoTrascinato.x), kPuntoTrascinato.y, tol);

  dialog.accept();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(GetCurveKind(P(0).CurvaLE), kCurvaSpline);
  EXPECT_EQ(GetCurveKind(P(1).CurvaTE), kCurvaSplineTangenti);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(OutlineEditorWalk, CancelAfterChangesAsksAndPutsThePanelsBack) {
  CDialWingplanOutlines dialog(project);
  ShowWindow(dialog);
  CurveEditorWnd& w = *dialog.FinestraContorni();
  dialog.Comando(kIdAggiungiPunto)->click();
  ClickAt(w, {kXAggiunto, YAt(P(0).CurvaLE, kXAggiunto)});
  ASSERT_EQ(GetInternalPointCount(P(0).CurvaLE), 1);
  dialog.SelezionaPannelli({0, 1});
  sink->QueueAnswer(MessageAnswer::Yes);  // keep the chords
  dialog.Rettifica(kBordoTE)->click();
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
  CProgettoSheet sheet{[] {
    auto p = std::make_unique<CProgetto>("", 1);
    BuildProject(*p);
    p->PaginaAttiva = wing::kPlanformPage;
    return p;
  }()};
  sheet.AggiungiPagina(new CProgettoPageBase(wing::kGeneralPage));
  sheet.AggiungiPagina(new CProgettoPageBase(wing::kPicturePage));
  auto* page = new CProgettoPageWingPlan;
  sheet.AggiungiPagina(page);
  sheet.Avvia();
  sheet.show();
  CArrayPannelli& panels = sheet.Progetto().Pannelli;
  ASSERT_TRUE(page->PulsanteAvanzato()->isEnabled());
  EXPECT_EQ(page->GetModificata(), 0);

  struct Case {
    bool ok;
    int kind;  // A's LE afterwards
  };
  for (const Case& c : {Case{false, kCurvaPolilinea}, Case{true, kCurvaSpline}}) {
    SCOPED_TRACE(c.ok ? "OK" : "Cancel");
    QTimer::singleShot(0, [&] {
      auto* editor = qobject_cast<CDialWingplanOutlines*>(QApplication::activeModalWidget());
      ASSERT_NE(editor, nullptr);
      editor->SelezionaPannelli({0});
      editor->Tipo(kBordoLE)->setCurrentIndex(kCurvaSpline);
      editor->Applica(kBordoLE)->click();
      sink->QueueAnswer(MessageAnswer::Yes);
      if (c.ok) editor->accept();
      else editor->reject();
    });
    page->PulsanteAvanzato()->click();
    EXPECT_EQ(GetCurveKind(panels[0]->CurvaLE), c.kind);
    EXPECT_EQ(page->GetModificata(), 1);
  }
  EXPECT_TRUE(page->PulsanteAnnulla()->isEnabled()) << "the page's own undo holds the editor's result";
  page->PulsanteAnnulla()->click();
  EXPECT_EQ(GetCurveKind(panels[0]->CurvaLE), kCurvaPolilinea);
}

}  // namespace
