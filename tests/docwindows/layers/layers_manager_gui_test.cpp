// The layers manager and its category definition dialog on a display: each opened modally over
// a drawing with a referenced one and a category, checked for texts that do not fit and
// photographed as artefacts (ctest -L gui).
#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QTimer>
#include <cstdlib>
#include <filesystem>

#include "../../app/AppTestSupport.h"
#include "../../wingui/LayoutCheckTestSupport.h"
#include "TestSupport.h"
#include "annotation/AnnotationServices.h"
#include "annotation/styles/layers/LayerCategories.h"
#include "docwindows/layers/CategoryDefinitionDialog.h"
#include "docwindows/layers/LayersManagerDialog.h"
#include "drawing/container/VessaCurves.h"

namespace layers_manager_gui_test {

// Shows the manager and then the category dialog on a real display, reports layout defects in both
// and, when a folder is set, saves a picture of each. The test body runs from a timer inside the
// manager's modal loop; a second timer, armed before EditCategory blocks, examines the inner
// dialog and closes it. A counter shared by the two timers confirms at the end that both windows
// were reached.
void Keep(QWidget& window, const std::string& name) {
  const char* folder = std::getenv("HALVANEMOLD_LAYERS_SHOTS");
  // With the variable unset no picture is written, and the layout checks run all the same.
  if (!folder) return;
  std::filesystem::create_directories(folder);
  const std::filesystem::path path = std::filesystem::path(folder) / (name + ".png");
  EXPECT_TRUE(window.grab().save(QString::fromStdString(path.string()))) << path;
}

void ExpectNoDefects(QWidget& window) {
  // ADD_FAILURE does not stop the loop, so one run lists all defects found in the window.
  for (const std::string& defect : layoutcheck::FindDefects(window)) ADD_FAILURE() << defect;
}

TEST(LayersManagerGui, TheManagerAndTheCategoryDialogShowEveryTextWhole) {
  apptest::ApplicationFirst app;
  // The platform name is known once the application exists, so this check has to follow app.
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  annotation::InstallAnnotationServices();
  CVessaCurves drawing;
  drawing.GetLayerTable()->Add(CLayer("Walls"), false);
  CLayerTable referenced;
  referenced.Add(CLayer("Roof"), false);
  CElencoCategorieLayer categories;
  CLayerCategory* walls = categories.AddNew();
  walls->name = "Only walls";
  walls->filters.AddNew()->layerName = "W*";
  docwindows::layers::LayersManagerInputs inputs;
  inputs.categories = &categories;
  inputs.root = &drawing;
  inputs.references = [&](const void* from) {
    std::vector<annotation::ReferencedDrawing> refs;
    if (from == &drawing) refs.push_back({"/plans/house.kw1", &referenced, nullptr, &referenced});
    return refs;
  };
  CDialSelezionaColore palette;
  CDialGestoreLayer dialog(drawing, &palette, testsupport::FreshDir("layers-gui"), std::move(inputs));
  int shown = 0;
  QTimer::singleShot(0, &dialog, [&] {
    // Handles pending layout and paint events first, so that the defects are measured and the
    // picture is taken on a settled window.
    QApplication::processEvents();
    ExpectNoDefects(dialog);
    Keep(dialog, "layers_manager");
    ++shown;
    QTimer::singleShot(0, &dialog, [&] {
      auto* definition = dynamic_cast<CDialCategoriaLayer*>(QApplication::activeModalWidget());
      ASSERT_NE(definition, nullptr);
      QApplication::processEvents();
      ExpectNoDefects(*definition);
      Keep(*definition, "category_definition");
      ++shown;
      definition->reject();
    });
    dialog.EditCategory(0);
    // Reached once the inner dialog has been rejected, because EditCategory returns only then.
    dialog.reject();
  });
  dialog.exec();
  // Catches a run in which a dialog did not open, whose layout checks would otherwise be skipped
  // unnoticed.
  EXPECT_EQ(shown, 2);
}

}  // namespace layers_manager_gui_test
