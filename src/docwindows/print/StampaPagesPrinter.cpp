// Pages 3 and 4 of the print options sheet: Printer and Paper format (the stored printer, its
// setup, the margins) and Tiling (overlaps and grid options).
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>

#include <cstdio>

#include "app/controls/EditControls.h"
#include "docwindows/print/StampaPages.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/printer/AppPrinter.h"
#include "docwindows/printer/PrinterBlock.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace print {

namespace {

// Connects the sheet's copy of the print area with the application's printer, and edits the tiling
// options. The printer page reads its labels partly from the stored settings block and partly from
// a QPrinter configured by GetAppPrinter(), so the two must be kept in step. PrinterSetting hands
// the block to the application printer, runs the setup dialog and takes the result back, with a
// return to the former block if that printer is unusable. On both pages the numbers wait for
// KillActive, while a clicked check box is stored at once.
void Tell(int id, platform::MessageIcon icon, const std::string& extra = {}) {
  platform::ShowMessage(platform::LoadString(id) + extra, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        icon);
}

}  // namespace

// ---- Page 3 "Printer and Paper format"

StampaPagePrinter::StampaPagePrinter(CStampaSheet& sheet)
    : StampaPage(sheet, kPagePrinter, "Printer and Paper format") {
  auto* form = new QFormLayout(this);
  device_ = PageControl(this, 2086, new QLabel);
  resolution_ = PageControl(this, 2088, new QLabel);
  form_ = PageControl(this, 2087, new QLabel);
  orientation_ = PageControl(this, 2090, new QLabel);
  colour_ = PageControl(this, 2092, new QLabel);
  auto* setting = PageControl(this, 2089, new QPushButton("Printer setting....."));
  centred_ = PageControl(this, 1142, new QCheckBox("Print centered"));
  left_ = PageControl(this, 2095, new CEditNumberPos);
  bottom_ = PageControl(this, 2096, new CEditNumberPos);
  // The casts give the list one element type; without them the braced list of mixed pointer types
  // would not compile in a range for.
  for (QWidget* w : {static_cast<QWidget*>(device_), static_cast<QWidget*>(resolution_), static_cast<QWidget*>(form_),
                     static_cast<QWidget*>(orientation_), static_cast<QWidget*>(colour_),
                     static_cast<QWidget*>(setting), static_cast<QWidget*>(centred_)})
    form->addRow(w);
  form->addRow("Left margin (mm) :", left_);
  form->addRow("Bottom margin (mm) :", bottom_);
  connect(setting, &QPushButton::clicked, this, &StampaPagePrinter::PrinterSetting);
  connect(centred_, &QCheckBox::clicked, this, [this] {
    // Stored on the click, and the margin edits follow, since margins can be entered only while
    // centring is off.
    Area().centred = centred_->isChecked() ? 1 : 0;
    UpdateEnabling();
  });
}

// Returns false, after a message, when the configured printer is not valid. The application's
// printer selection is then cleared and the labels keep their former text, so a caller that wants
// a printer must select one again.
bool StampaPagePrinter::UpdatePrinterInfo() {
  const PrinterSettingsBlock& b = Area().printerSettings;
  QPrinter printer(QPrinter::HighResolution);
  GetAppPrinter().ConfigurePrinter(printer);
  if (!printer.isValid()) {
    Tell(platform::kStrPrintDriverProblem, platform::MessageIcon::Error);
    GetAppPrinter().ClearSelection();
    return false;
  }
  const std::string device = BlockDeviceName(b);
  // A block without a device name is shown as "PDF".
  device_->setText(QString::fromStdString(device.empty() ? "PDF" : device));
  resolution_->setText(QString::fromStdString(QualityText(BlockShort(b, kQualityAt))));
  const PrinterPage page = AppPrinter::PageOf(printer);
  char text[160];
  // The casts cut the fraction off, so 209.9 shows as 209. Text beyond 159 characters is dropped,
  // which a long form name could cause.
  std::snprintf(text, sizeof text, "%s - %i x %i mm", BlockFormName(b).c_str(), int(page.width), int(page.height));
  form_->setText(QString::fromUtf8(text));
  // Two-way choices: any orientation value other than portrait reads as Landscape, and any colour
  // value other than monochrome as Colour.
  orientation_->setText(BlockShort(b, kOrientationAt) == kOrientPortrait ? "Portrait" : "Landscape");
  colour_->setText(BlockShort(b, kColourAt) == kColourMonochrome ? "Monochrome" : "Colour");
  return true;
}

void StampaPagePrinter::PrinterSetting() {
  // A copy by value, not a reference, because the block in the area is overwritten below.
  const PrinterSettingsBlock kept = Area().printerSettings;
  AppPrinter& app = GetAppPrinter();
  // Loads the area's own settings first, so that the dialog starts from them and not from whatever
  // the application printer last held.
  app.SetPrinterFromDevMode(Area().printerSettings, true);
  app.OnFilePrintSetup(this);
  // Taken back without asking how the dialog ended; the check that follows looks only at whether
  // the printer works.
  Area().printerSettings = app.Block();
  Area().page = app.Page();
  if (!UpdatePrinterInfo()) {
    Area().printerSettings = kept;
    // The failed UpdatePrinterInfo has cleared the application's selection, so the kept block has
    // to be loaded there again before the labels can be filled from it.
    app.SetPrinterFromDevMode(kept, true);
    UpdatePrinterInfo();
  }
}

void StampaPagePrinter::UpdateEnabling() {
  left_->setEnabled(!centred_->isChecked());
  bottom_->setEnabled(!centred_->isChecked());
}

void StampaPagePrinter::SetActive() {
  UpdatePrinterInfo();
  // Page 1 edits the same flag, so it is reloaded on each entry. setChecked does not emit clicked,
  // hence the explicit UpdateEnabling at the end.
  centred_->setChecked(Area().centred != 0);
  left_->SetValue(Area().marginLeft, 2);
  bottom_->SetValue(Area().marginBottom, 2);
  UpdateEnabling();
}

void StampaPagePrinter::KillActive() {
  // The margins are stored even while centring disables their edits, so they are still there when
  // it is switched off.
  Area().marginLeft = left_->GetValue();
  Area().marginBottom = bottom_->GetValue();
  Area().centred = centred_->isChecked() ? 1 : 0;
}

// ---- Page 4 "Tiling"

StampaPageTiling::StampaPageTiling(CStampaSheet& sheet) : StampaPage(sheet, kPageTiling, "Tiling") {
  auto* form = new QFormLayout(this);
  overlapX_ = PageControl(this, 2094, new CEditNumberPos);
  overlapY_ = PageControl(this, 2095, new CEditNumberPos);
  fanfold_ = PageControl(this, 1141, new QCheckBox("Optimize for fanfold printer"));
  markers_ = PageControl(this, 1142, new QCheckBox("Draw markers to help the Grid Foils patchwork"));
  topLeft_ = PageControl(this, 1143, new QCheckBox("First tiling grid cell at Top/Left"));
  picture_ = PageControl(this, 2101, new QLabel);
  form->addRow("X = ", overlapX_);
  form->addRow("Y = ", overlapY_);
  for (QWidget* w : {static_cast<QWidget*>(fanfold_), static_cast<QWidget*>(markers_), static_cast<QWidget*>(topLeft_),
                     static_cast<QWidget*>(picture_)})
    form->addRow(w);
  // The three flags are loaded once here and stored on each click, which leaves only the overlaps
  // to SetActive and KillActive.
  fanfold_->setChecked(Area().fanfold != 0);
  markers_->setChecked(Area().tileMarkers != 0);
  topLeft_->setChecked(Area().firstTileTopLeft != 0);
  // Must follow the setChecked above: UpdatePicture also writes the flag, and would store 0 from a
  // box not yet set.
  UpdatePicture();
  connect(topLeft_, &QCheckBox::clicked, this, &StampaPageTiling::UpdatePicture);
  connect(fanfold_, &QCheckBox::clicked, this, [this] { Area().fanfold = fanfold_->isChecked() ? 1 : 0; });
  connect(markers_, &QCheckBox::clicked, this, [this] { Area().tileMarkers = markers_->isChecked() ? 1 : 0; });
}

void StampaPageTiling::UpdatePicture() {
  Area().firstTileTopLeft = topLeft_->isChecked() ? 1 : 0;
  // Picture 2101 (first cell top left) or 2102 (bottom left).
  picture_->setObjectName(topLeft_->isChecked() ? "2101" : "2102");
  // The numbers show the order of the cells: ticked, cell 1 is in the top row; otherwise the
  // bottom row holds 1 2 3.
  picture_->setText(topLeft_->isChecked() ? "1 2 3\n4 5 6" : "4 5 6\n1 2 3");
}

void StampaPageTiling::SetActive() {
  overlapX_->SetValue(Area().overlapX, 2);
  overlapY_->SetValue(Area().overlapY, 2);
}

void StampaPageTiling::KillActive() {
  Area().overlapX = overlapX_->GetValue();
  Area().overlapY = overlapY_->GetValue();
}

}  // namespace print
