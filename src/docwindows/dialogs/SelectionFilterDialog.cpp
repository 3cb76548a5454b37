// The selectable-objects filter: its boxes in two columns and the two buttons that set them all.
#include "docwindows/dialogs/SelectionFilterDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

// Turns a type mask into checkboxes and, on OK, the checkboxes back into a mask. The constructor
// asks TypeFilterChecks which boxes the mask sets, and the boxes then hold the live state. checks_
// follows at construction, in SetAll and in accept, so a click on a single box shows up there only
// once OK is pressed. mask_ is rewritten in accept alone. Boxes, flags and TypeFilterBoxes share
// one index order, which has to stay the same in all three.
CDialFiltroSelezione::CDialFiltroSelezione(std::uint32_t mask, QWidget* parent)
    : CContextDialog(kTemplateSelectionFilter, parent), mask_(mask) {
  setWindowTitle(QStringLiteral("Selectable objects filtering :"));
  const auto checks = annotation::TypeFilterChecks(mask);
  auto* layout = new QVBoxLayout(this);
  auto* grid = new QGridLayout;
  for (int i = 0; i < annotation::kTypeFilterBoxes; ++i) {
    const annotation::TypeFilterBox& box = annotation::TypeFilterBoxes()[static_cast<std::size_t>(i)];
    checks_[static_cast<std::size_t>(i)] = checks[static_cast<std::size_t>(i)] ? 1 : 0;
    auto* check = new QCheckBox(QString::fromUtf8(box.text), this);
    app::SetControlId(*check, box.id);
    check->setChecked(checks[static_cast<std::size_t>(i)]);
    // Fills column by column, nine rows to a column: box 8 lands in row 8 of column 0, box 10 in
    // row 1 of column 1.
    grid->addWidget(check, i % 9, i / 9);
    boxes_[static_cast<std::size_t>(i)] = check;
  }
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  auto* enable = new QPushButton(QStringLiteral("&Enable All"), this);
  auto* disable = new QPushButton(QStringLiteral("&Disable All"), this);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  app::SetControlId(*enable, kIdFilterEnableAll);
  app::SetControlId(*disable, kIdFilterDisableAll);
  app::SetControlId(*ok, 1);
  app::SetControlId(*cancel, 2);
  app::SetControlId(*help, 9);
  ok->setDefault(true);
  for (QPushButton* b : {enable, disable}) buttons->addWidget(b);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(enable, &QPushButton::clicked, this, [this] { SetAll(true); });
  connect(disable, &QPushButton::clicked, this, [this] { SetAll(false); });
  connect(ok, &QPushButton::clicked, this, &CDialFiltroSelezione::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialFiltroSelezione::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Sets flags and boxes together but leaves mask_ alone, so Cancel after Enable All still keeps the
// mask the dialog was built from.
void CDialFiltroSelezione::SetAll(bool on) {
  for (int i = 0; i < annotation::kTypeFilterBoxes; ++i) {
    checks_[static_cast<std::size_t>(i)] = on ? 1 : 0;
    boxes_[static_cast<std::size_t>(i)]->setChecked(on);
  }
}

// Reads the boxes, not checks_, because a click on a single box does not update checks_. The mask
// is stored before the base accept closes the dialog, so it is ready when the caller resumes.
void CDialFiltroSelezione::accept() {
  std::array<bool, annotation::kTypeFilterBoxes> checks{};
  for (int i = 0; i < annotation::kTypeFilterBoxes; ++i) {
    checks[static_cast<std::size_t>(i)] = boxes_[static_cast<std::size_t>(i)]->isChecked();
    checks_[static_cast<std::size_t>(i)] = checks[static_cast<std::size_t>(i)] ? 1 : 0;
  }
  mask_ = annotation::TypeFilterMask(checks);
  CContextDialog::accept();
}
