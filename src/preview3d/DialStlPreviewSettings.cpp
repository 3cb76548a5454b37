// The "Stl Preview settings" dialog: one box per project option, exchanged with the project's
// own flags (1 checked, 0 not) when the dialog opens and when OK closes it.
#include "preview3d/DialStlPreviewSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "wing/project/Progetto.h"

namespace {

constexpr const char* kTitolo = "Stl Preview settings";
constexpr int kIdOk = 1, kIdCancel = 2, kIdHelp = 9;

// Each row ties a control id and a label to a pointer to member of CProgetto, so the constructor
// and accept() can run the same loop over one table. A new option needs just one more row, and the
// row order is the order of the boxes from top to bottom.
struct Opzione {
  int id;
  const char* testo;
  int CProgetto::*flag;
};
constexpr Opzione kOpzioni[] = {
    {kIdMostraPianiRaster, "Show the Raster plan (when available)", &CProgetto::StlShowPianiRaster},
    {kIdMostraAlaIntera, "Show the full wing", &CProgetto::StlShowFullWing},
    {kIdSpigoli, "Enhance sharp edges", &CProgetto::StlDrawSpigoli},
    {kIdSmussatura, "Apply smoothing to surfaces", &CProgetto::StlApplySmoothing}};

}  // namespace

CDialStlPreviewSettings::CDialStlPreviewSettings(CProgetto* project, QWidget* parent)
    : CContextDialog(kStlPreviewSettingsTemplateId, parent), progetto_(project) {
  setWindowTitle(QString::fromLatin1(kTitolo));
  auto* layout = new QVBoxLayout(this);
  for (const Opzione& option : kOpzioni) {
    auto* box = new QCheckBox(QString::fromLatin1(option.testo), this);
    app::SetControlId(*box, option.id);
    // Without a project the boxes start unchecked. Any nonzero flag shows as checked, but accept()
    // writes back 1, so a flag holding 2 becomes 1 after OK.
    box->setChecked(progetto_ != nullptr && progetto_->*option.flag != 0);
    layout->addWidget(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  // button() returns null for a standard button that the box was not built with, so the three
  // dereferenced here must stay in the flags above.
  app::SetControlId(*buttons->button(QDialogButtonBox::Ok), kIdOk);
  app::SetControlId(*buttons->button(QDialogButtonBox::Cancel), kIdCancel);
  app::SetControlId(*buttons->button(QDialogButtonBox::Help), kIdHelp);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialStlPreviewSettings::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialStlPreviewSettings::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnHelp(); });
  layout->addWidget(buttons);
}

// Searches the child check boxes for the one carrying this id, and gives null when none does.
QCheckBox* CDialStlPreviewSettings::Casella(int id) const {
  for (QCheckBox* box : findChildren<QCheckBox*>())
    if (app::ControlId(*box) == id) return box;
  return nullptr;
}

void CDialStlPreviewSettings::accept() {
  if (progetto_ != nullptr) {
    // The lookup is dereferenced directly because the constructor made a box for every row of this
    // same table.
    for (const Opzione& option : kOpzioni) progetto_->*option.flag = Casella(option.id)->isChecked() ? 1 : 0;
  }
  CContextDialog::accept();
}
