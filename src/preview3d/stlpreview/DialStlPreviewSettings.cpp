// The "Stl Preview settings" dialog: one box per project option, exchanged with the project's
// own flags (1 checked, 0 not) when the dialog opens and when OK closes it.
#include "preview3d/stlpreview/DialStlPreviewSettings.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "wing/project/Progetto.h"

namespace {

// One table drives the whole dialog: each row ties a box's id and label to an int flag of the
// project. The constructor walks it to make the boxes and load them, and accept walks it again to
// store them, finding each box by its id. Nothing is written in between, so leaving through reject
// changes no flag. Without a project the boxes start unchecked and OK just closes.
constexpr const char* kTitle = "Stl Preview settings";
constexpr int kIdOk = 1, kIdCancel = 2, kIdHelp = 9;

struct SettingOption {
  int id;
  const char* text;
  // Pointer to member: names the flag without a project, so the table can be constant.
  int CProgetto::*flag;
};
constexpr SettingOption kOptions[] = {
    {preview3d::kIdShowRasterPlanes, "Show the Raster plan (when available)", &CProgetto::StlShowPianiRaster},
    {preview3d::kIdShowFullWing, "Show the full wing", &CProgetto::StlShowFullWing},
    {preview3d::kIdEdges, "Enhance sharp edges", &CProgetto::StlDrawSpigoli},
    {preview3d::kIdSmoothing, "Apply smoothing to surfaces", &CProgetto::StlApplySmoothing}};

}  // namespace

CDialStlPreviewSettings::CDialStlPreviewSettings(CProgetto* project, QWidget* parent)
    : CContextDialog(preview3d::kStlPreviewSettingsTemplateId, parent), project_(project) {
  setWindowTitle(QString::fromLatin1(kTitle));
  auto* layout = new QVBoxLayout(this);
  for (const SettingOption& option : kOptions) {
    auto* box = new QCheckBox(QString::fromLatin1(option.text), this);
    app::SetControlId(*box, option.id);
    // Nonzero counts as checked, so a flag of 2 shows a tick and OK stores it as 1.
    box->setChecked(project_ != nullptr && project_->*option.flag != 0);
    layout->addWidget(box);
  }
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
  app::SetControlId(*buttons->button(QDialogButtonBox::Ok), kIdOk);
  app::SetControlId(*buttons->button(QDialogButtonBox::Cancel), kIdCancel);
  app::SetControlId(*buttons->button(QDialogButtonBox::Help), kIdHelp);
  connect(buttons, &QDialogButtonBox::accepted, this, &CDialStlPreviewSettings::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &CDialStlPreviewSettings::reject);
  connect(buttons, &QDialogButtonBox::helpRequested, this, [this] { OnHelp(); });
  layout->addWidget(buttons);
}

QCheckBox* CDialStlPreviewSettings::CheckBox(int id) const {
  for (QCheckBox* box : findChildren<QCheckBox*>())
    if (app::ControlId(*box) == id) return box;
  return nullptr;
}

void CDialStlPreviewSettings::accept() {
  if (project_ != nullptr) {
    // CheckBox can return null for an unknown id, but the constructor made a box for each row of
    // this table.
    for (const SettingOption& option : kOptions) project_->*option.flag = CheckBox(option.id)->isChecked() ? 1 : 0;
  }
  // Closes last, so whoever reacts to the accepted dialog finds the flags already stored.
  CContextDialog::accept();
}
