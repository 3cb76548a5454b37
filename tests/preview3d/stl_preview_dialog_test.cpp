// The preview dialogs' widgets without a GL context: the settings dialog's boxes against the
// project, the preview dialog's controls staying at the bottom left while the picture grows, the
// part tree showing and hiding the wing, and the wing model's hook filled and emptied.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QMouseEvent>
#include <QPushButton>

#include "Preview3DTestSupport.h"
#include "app/shell/AppGlobals.h"
#include "preview3d/PreviewInstall.h"
#include "preview3d/scene/SceneTreeControl.h"
#include "preview3d/stlpreview/DialStlPreview.h"
#include "preview3d/stlpreview/DialStlPreviewSettings.h"
#include "preview3d/stlpreview/StlPreviewScene.h"
#include "wing/project/Progetto.h"

namespace stl_preview_dialog_test {

// Tests that make widgets call this first, because Qt aborts when a QWidget is built without a
// QApplication; the hook test makes none and skips it. QApplication keeps references to argc and
// argv for as long as it lives, so they are static.
void EnsureApplication() {
  static int argc = 1;
  static char name[] = "test_preview3d";
  static char* argv[] = {name, nullptr};
  if (QApplication::instance() == nullptr) new QApplication(argc, argv);  // lives for the process
}

// Delivers a press and then a release synchronously, with the position in the target's own
// coordinates. The held buttons differ because Qt reports the state after the event: left is down
// on the press, nothing is down on the release.
void ClickAt(QWidget* target, QPoint at) {
  for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
    QMouseEvent event(type, QPointF(at), target->mapToGlobal(QPointF(at)), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
  }
}

constexpr int kIdOk = 1, kIdCancel = 2;  // the settings dialog's buttons

TEST(StlPreviewSettingsDialog, OkStoresTheBoxesIntoTheProjectAndCancelLeavesIt) {
  EnsureApplication();
  // Flags, ids and the expected values below are matched by index, so a new option has to take the
  // same place in all three arrays, and the loops' count of 4 has to grow with them.
  const int CProgetto::*const flags[] = {&CProgetto::StlShowPianiRaster, &CProgetto::StlShowFullWing,
                                         &CProgetto::StlDrawSpigoli, &CProgetto::StlApplySmoothing};
  const int ids[] = {preview3d::kIdShowRasterPlanes, preview3d::kIdShowFullWing, preview3d::kIdEdges,
                     preview3d::kIdSmoothing};
  for (const bool ok : {true, false}) {
    // Each round gets a fresh project, so what OK stored cannot reach the Cancel round.
    CProgetto project;
    project.StlShowPianiRaster = 1, project.StlShowFullWing = 0, project.StlDrawSpigoli = 1,
    project.StlApplySmoothing = 0;
    CDialStlPreviewSettings dialog(&project);
    for (int i = 0; i < 4; ++i) {
      QCheckBox* box = dialog.CheckBox(ids[i]);
      ASSERT_NE(box, nullptr) << ids[i];
      EXPECT_EQ(box->isChecked(), project.*flags[i] != 0) << "the box opens on the project's option " << ids[i];
      // Flipping every box makes its state differ from the project, so storing and leaving alone
      // give different results for each option.
      box->setChecked(!box->isChecked());
    }
    // The dialog is neither shown nor run with exec: click() runs the connected slots before it
    // returns, so result() can be read right after.
    for (QPushButton* button : dialog.findChildren<QPushButton*>())
      if (app::ControlId(*button) == (ok ? kIdOk : kIdCancel)) button->click();
    EXPECT_EQ(dialog.result(), ok ? QDialog::Accepted : QDialog::Rejected);
    // The options start as 1, 0, 1, 0. After OK the flipped boxes give 0, 1, 0, 1; after Cancel
    // the starting values must remain.
    const int expected[] = {ok ? 0 : 1, ok ? 1 : 0, ok ? 0 : 1, ok ? 1 : 0};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(project.*flags[i], expected[i]) << (ok ? "OK " : "Cancel ") << ids[i];
  }
}

// The controls that must keep their place. The picture and the tree are left out because they grow
// with the dialog.
constexpr int kButtonsAndWindow[] = {preview3d::kIdXYTop,
                                     preview3d::kIdXZLeft,
                                     preview3d::kIdYZFront,
                                     preview3d::kIdXYBottom,
                                     preview3d::kIdXZRight,
                                     preview3d::kIdYZBack,
                                     preview3d::kIdFreeView,
                                     preview3d::kIdRotationLock,
                                     preview3d::kIdHorizontal,
                                     preview3d::kIdOrthogonal,
                                     preview3d::kIdWireframe,
                                     preview3d::kIdTransparentPlanes,
                                     preview3d::kIdTransparencyLabel,
                                     preview3d::kIdTransparencySlider,
                                     preview3d::kIdBackgroundColour,
                                     preview3d::kIdFullsize,
                                     preview3d::kIdExit,
                                     preview3d::kIdHelp};

TEST(StlPreviewDialog, ResizingKeepsTheControlsAtTheBottomLeftAndGrowsThePicture) {
  EnsureApplication();
  CDialStlPreview dialog;
  dialog.resize(700, 600);
  dialog.show();
  EXPECT_EQ(dialog.Window(), nullptr) << "without a scene no render window is made";
  QWidget* picture = dialog.Control(preview3d::kIdWindow3D);
  ASSERT_NE(picture, nullptr);

  // Measures the control's top-left corner from the dialog's left and bottom edges. A control at y
  // 500 in a dialog 600 high gives 100; at height 750 it must have moved down to y 650 to give 100
  // again.
  auto fromBottomLeft = [&dialog](int id) {
    const QWidget* w = dialog.Control(id);
    const QPoint topLeft = w->mapTo(&dialog, QPoint(0, 0));
    return QPoint(topLeft.x(), dialog.height() - topLeft.y());
  };
  std::vector<QPoint> before;
  for (const int id : kButtonsAndWindow) {
    ASSERT_NE(dialog.Control(id), nullptr) << id;
    before.push_back(fromBottomLeft(id));
  }
  const QSize pictureBefore = picture->size();
  const QSize treeBefore = dialog.Tree().size();

  dialog.resize(900, 750);
  // Pending layout and window events are handled before anything is measured again.
  QApplication::processEvents();
  for (std::size_t i = 0; i < std::size(kButtonsAndWindow); ++i)
    EXPECT_EQ(fromBottomLeft(kButtonsAndWindow[i]), before[i]) << "control " << kButtonsAndWindow[i];
  // The dialog grew from 700 x 600 to 900 x 750. The picture takes all 200 pixels of width and 150
  // of height, while the tree gains height only.
  EXPECT_EQ(picture->width(), pictureBefore.width() + 200);
  EXPECT_EQ(picture->height(), pictureBefore.height() + 150);
  EXPECT_EQ(dialog.Tree().height(), treeBefore.height() + 150);
  EXPECT_EQ(dialog.Tree().width(), treeBefore.width());
}

TEST(StlPreviewDialog, WithoutASceneTheCommandsActOnNothing) {
  EnsureApplication();
  CDialStlPreview dialog;
  bool asked = false;
  // Stands in for the colour question: it records that it was reached and returns no colour, so no
  // real dialog can wait for an answer.
  dialog.chooseColour_ = [&asked](const QColor&, QWidget*) {
    asked = true;
    return std::optional<QColor>();
  };
  dialog.show();
  for (const int id : kButtonsAndWindow) {
    if (id == preview3d::kIdExit || id == preview3d::kIdHelp) continue;  // these close the dialog or open the manual
    // The cast gives null for a control that is not a button, such as the slider, and that one is
    // passed over.
    if (auto* button = qobject_cast<QAbstractButton*>(dialog.Control(id))) button->click();
  }
  EXPECT_FALSE(asked) << "no render window: no colour to change";
  EXPECT_TRUE(dialog.isVisible());
}

// The preview scene of one solid, "Wing" (a 10 mm cube) in the group "Solids".
void BuildWingScene(CScena3D& scene) {
  wing::PreviewScene description;
  wing::SceneMesh wing;
  wing.name = "Wing";
  wing.triangles = preview3dtest::CubePart(10.0);
  description.TrovaOAggiungi("Solids").mesh.push_back(wing);
  preview3d::BuildStlPreviewScene(description, scene);
}

// The program's 3-D switch turned off for the life of the object.
struct Preview3DOff {
  // The initialiser saves the global before the constructor's body overwrites it. The destructor
  // puts it back even when a failed ASSERT leaves the test early.
  int previous = g_bDisabilita3D;
  Preview3DOff() { g_bDisabilita3D = 1; }
  ~Preview3DOff() { g_bDisabilita3D = previous; }
};

// Where no render window can be made (3-D switched off here, as where no GL context can be made),
// the dialog with a scene keeps its controls and the picture's frame, and paints.
TEST(StlPreviewDialog, WithoutARenderWindowTheSceneLeavesTheFrameInPlace) {
  EnsureApplication();
  CScena3D scene;
  BuildWingScene(scene);
  // Declared before the dialog and so destroyed after it: 3-D stays off from the dialog's
  // construction through its destruction.
  const Preview3DOff off;
  CDialStlPreview dialog;
  // The dialog gets a plain pointer, so the scene is declared first and outlives it. It is set
  // before show(), as a host would.
  dialog.scene_ = &scene;
  dialog.show();
  QApplication::processEvents();
  EXPECT_EQ(dialog.Window(), nullptr) << "a render window was made where none can draw";
  QWidget* picture = dialog.Control(preview3d::kIdWindow3D);
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(picture->isVisible());
  // grab() paints the dialog and its children into a pixmap, so the painting code runs even if no
  // paint event has arrived.
  EXPECT_FALSE(dialog.grab().isNull());
  EXPECT_TRUE(dialog.isVisible());
}

TEST(StlPreviewDialog, ClearingTheSolidsGroupInTheTreeHidesTheWingAndCheckingShowsIt) {
  EnsureApplication();
  CScena3D scene;
  BuildWingScene(scene);

  CTreeCtrlCheck tree;
  preview3d::StlPreviewCommands commands(&scene, nullptr);
  // Joins the parts by hand, without the dialog: a changed check makes the whole tree be read
  // again and handed to the commands, which update the scene's meshes.
  QObject::connect(&tree, &CTreeCtrlCheck::CheckCambiato,
                   [&] { commands.TreeChanged(preview3d::ReadCheckTree(tree)); });
  tree.SetItemIcons(preview3d::SceneTreeIcons());
  preview3d::FillCheckTree(tree, scene.RiempiAlbero());
  tree.resize(200, 200);
  tree.show();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  QTreeWidgetItem* solids = tree.topLevelItem(0);
  ASSERT_EQ(solids->childCount(), 1);
  EXPECT_EQ(solids->child(0)->text(0), "Wing");
  EXPECT_TRUE(solids->isExpanded());
  // A reference into the scene, so the checks below see the flag change in place.
  const CMesh3D& mesh = *scene.groups_.GetAt(0)->mesh_.GetAt(0);

  // Item views take mouse input on their viewport, and the box's rectangle is used in those
  // coordinates. The click is on the group's box, yet the flag checked belongs to the mesh under
  // it.
  ClickAt(tree.viewport(), tree.CheckBoxRect(solids).center());
  EXPECT_EQ(mesh.visible_, 0);
  ClickAt(tree.viewport(), tree.CheckBoxRect(solids).center());
  EXPECT_EQ(mesh.visible_, 1);
}

TEST(StlPreviewHook, InstallFillsTheWingModelsHookAndUninstallEmptiesIt) {
  // The setter returns the hook it replaces, which is how this test reads it. Starting from an
  // empty hook shows that the one found later came from the install; the earlier one is kept to be
  // put back.
  const wing::ShowSceneHook before = wing::SetShowSceneHook(nullptr);
  preview3d::InstallStlPreview();
  wing::ShowSceneHook installed = wing::SetShowSceneHook(nullptr);
  EXPECT_TRUE(static_cast<bool>(installed));
  // Looking at the hook took it out, so it goes back in; otherwise the uninstall would find
  // nothing to empty.
  wing::SetShowSceneHook(std::move(installed));
  preview3d::UninstallStlPreview();
  // One call does both jobs: it restores the hook from before the test and returns what the
  // uninstall left, which must be empty.
  EXPECT_FALSE(static_cast<bool>(SetShowSceneHook(before)));
}

}  // namespace stl_preview_dialog_test
