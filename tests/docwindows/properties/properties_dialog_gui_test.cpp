// The properties dialog on a display: opened modally over a CAD view on its selection of three
// lines and two circles, its screenshot kept as an artefact (ctest -L gui).
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QImage>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "../DrawingViewTestSupport.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "kernel/construction/Construct.h"

namespace properties_dialog_gui_test {

// Opens the properties dialog modally over a shown CAD view and takes its picture. Since exec()
// blocks, a zero-delay timer is set beforehand; its callback runs inside the modal loop, picks the
// circles, grabs the window and rejects the dialog so that exec() returns. The offscreen platform
// skips the test.
TEST(PropertiesDialogGui, OpensOnTheSelectionOfACadViewAndIsPhotographed) {
  viewtest::EnsureApplication();
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  viewtest::InstallDrawingServices();
  viewtest::StandInDocument document;
  CVessaCurves& c = *document.drawing.GetContainer();
  for (int i = 0; i < 3; ++i) {
    CCadElement* line = c.NewElement();
    line->SetGeometry(kTypeLine, VessaCurvePtr(VessaCurveNewLine({0, 10.0 * i}, {100, 10.0 * i})), std::monostate{});
    line->Select(true, 0);
  }
  // The radii must differ for the circle group to show its radius as varies.
  for (const double r : {10.0, 20.0}) {
    CCadElement* circle = c.NewElement();
    circle->SetCircleCurve({50 + 3 * r, 60}, r);
    circle->Select(true, 0);
  }
  viewtest::OpenView open = viewtest::OpenAtExtents(document, QSize(640, 480));
  open.view->show();
  CDialProperties dialog(document.drawing, open.view.get());
  QImage shot;
  QTimer::singleShot(0, &dialog, [&] {
    EXPECT_EQ(QApplication::activeModalWidget(), &dialog);
    dialog.GroupCombo().setCurrentIndex(2);  // the circles: radius shown as varies
    // Lets the events posted by the group change run before the window is grabbed.
    QApplication::processEvents();
    shot = dialog.grab().toImage();
    dialog.reject();
  });
  dialog.exec();
  // A null image means that the callback never got as far as the grab.
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(dialog.GroupCombo().count(), 3);
  EXPECT_EQ(dialog.GroupCombo().itemText(0), "All selected objects (5)");
  // The picture is written to disk just when this variable names a folder.
  if (const char* keep = std::getenv("HALVANEMOLD_PROPERTIES_SHOTS")) {
    std::filesystem::create_directories(keep);
    EXPECT_TRUE(shot.save(QString::fromStdString((std::filesystem::path(keep) / "properties_circles.png").string())));
  }
}

}  // namespace properties_dialog_gui_test
