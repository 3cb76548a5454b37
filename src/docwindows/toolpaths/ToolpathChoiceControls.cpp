// The shared toolpath and path choices of the CAM dialogs.
#include "docwindows/toolpaths/ToolpathChoiceControls.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>

#include "app/help/ContextHelp.h"

namespace docwindows {

// Gives dialogs a shared pair of choices, a paths combo and three toolpath radios, whose positions
// 0 to 2 are the values exchanged; Build must run before Set, Which or Paths, which use the
// widgets it creates.
void ToolpathChoiceControls::Build(QWidget& owner, QBoxLayout& layout, const char* pathsLabel) {
  auto* row = new QHBoxLayout;
  row->addWidget(new QLabel(QString::fromUtf8(pathsLabel), &owner));
  paths = new QComboBox(&owner);
  paths->addItems({QStringLiteral("both Pre Drilling and Main paths"), QStringLiteral("only Main Path"),
                   QStringLiteral("only Pre Drilling Path")});
  app::SetControlId(*paths, kIdWhichPaths);
  row->addWidget(paths, 1);
  layout.addLayout(row);
  layout.addWidget(new QLabel(QStringLiteral("of"), &owner));
  which = new QButtonGroup(&owner);
  const char* texts[3] = {"All the Toolpaths included in this Cam project", "Only enabled Toolpaths",
                          "Only the selected Toolpath"};
  for (int i = 0; i < 3; ++i) {
    auto* radio = new QRadioButton(QString::fromUtf8(texts[i]), &owner);
    app::SetControlId(*radio, kIdToolpathsAll + i);
    which->addButton(radio, i);
    layout.addWidget(radio);
  }
}

// A toolpath value without a radio leaves the checked one as it was, while a paths value outside 0
// to 2, say 3, clears the combo.
void ToolpathChoiceControls::Set(int whichToolpaths, int whichPaths) {
  if (QAbstractButton* b = which->button(whichToolpaths)) b->setChecked(true);
  paths->setCurrentIndex(whichPaths >= 0 && whichPaths <= 2 ? whichPaths : -1);
}

// With no radio checked the answer is 1, the enabled toolpaths.
int ToolpathChoiceControls::Which() const { return which->checkedId() < 0 ? 1 : which->checkedId(); }
// A cleared combo reads as 0, both kinds of path.
int ToolpathChoiceControls::Paths() const { return paths->currentIndex() < 0 ? 0 : paths->currentIndex(); }

}  // namespace docwindows
