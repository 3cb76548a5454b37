// Pages 1 and 2 of the print options sheet: General (names, scale, full drawing, centring, black
// lines) and Printing area (paper format or custom size, centre, rotation, clipping).
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>

#include "app/controls/EditControls.h"
#include "docwindows/print/PaperFormats.h"
#include "docwindows/print/SheetRules.h"
#include "docwindows/print/StampaPages.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/printer/AppPrinter.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

namespace print {

namespace {

// Moves the layout values between the controls of the first two pages and the sheet's copy of the
// print area, reached through Area(). Check boxes are set in the constructors, while numbers are
// loaded in SetActive and stored in KillActive, because another page may change them in between.
// After storing, KillActive has the sheet refresh the copy's frame. Choices that decide which
// pages exist go to the copy first and then to RebuildPages. The base page's constructor and
// Area() also live here.
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kRadiansPerDegree = 0.017453292519943295;

}  // namespace

// The title is kept as a bare pointer, so its text must outlive the page; the five pages pass
// string literals.
StampaPage::StampaPage(CStampaSheet& sheet, int templateId, const char* title)
    : CContextPropertyPage(templateId, 0), sheet_(sheet), title_(title) {}

// This is the scratch copy, so writes through it do not reach the drawing's element until
// CommitPrintLayout.
CPrintAreaData& StampaPage::Area() { return sheet_.Work(); }

// ---- Page 1 "General"

StampaPageGeneral::StampaPageGeneral(CStampaSheet& sheet) : StampaPage(sheet, kPageGeneral, "General") {
  auto* form = new QFormLayout(this);
  name_ = PageControl(this, 1002, new QLineEdit);
  description_ = PageControl(this, 1342, new QLineEdit);
  scale_ = PageControl(this, 1707, new CEditNumberPos);
  fullPage_ = PageControl(this, 2230, new QPushButton("Scale to full page"));
  printAll_ = PageControl(this, 1141, new QCheckBox("Print full drawing "));
  raster_ = PageControl(this, 1143, new QCheckBox("Print on raster file"));
  centred_ = PageControl(this, 1142, new QCheckBox("Print centered"));
  black_ = PageControl(this, 1144, new QCheckBox("Force line color to Black"));
  form->addRow("Name : ", name_);
  form->addRow("Description : ", description_);
  form->addRow("Scale : 1 : ", scale_);
  form->addRow(fullPage_);
  for (QCheckBox* c : {printAll_, raster_, centred_, black_}) form->addRow(c);
  name_->setText(QString::fromStdString(Area().name));
  description_->setText(QString::fromStdString(Area().description));
  name_->setEnabled(false);
  description_->setEnabled(false);
  // Building the page turns raster output off in the copy as well as in the box. RebuildPages runs
  // after the pages are built and therefore starts with the printer and tiling pages.
  raster_->setEnabled(false);
  raster_->setChecked(false);
  Area().toRasterFile = 0;
  printAll_->setChecked(Area().printAll != 0);
  centred_->setChecked(Area().centred != 0);
  black_->setChecked(Area().blackLines != 0);
  UpdateEnabling();
  connect(printAll_, &QCheckBox::clicked, this, [this] {
    // Stored first, because RebuildPages decides from the copy's printAll whether to show the
    // Printing area page.
    UpdateData();
    sheet_.RebuildPages();
  });
  connect(raster_, &QCheckBox::clicked, this, [this] {
    UpdateData();
    UpdateEnabling();
    sheet_.RebuildPages();
  });
  connect(fullPage_, &QPushButton::clicked, this, [this] {
    // A temporary printer set up from the application's current one, used only to ask for its page
    // size.
    QPrinter printer(QPrinter::HighResolution);
    GetAppPrinter().ConfigurePrinter(printer);
    const PrinterPage page = AppPrinter::PageOf(printer);
    ScaleToFullPage(page.width, page.height);
  });
}

void StampaPageGeneral::UpdateData() {
  Area().printAll = printAll_->isChecked() ? 1 : 0;
  Area().toRasterFile = raster_->isChecked() ? 1 : 0;
  Area().centred = centred_->isChecked() ? 1 : 0;
  Area().blackLines = black_->isChecked() ? 1 : 0;
}

void StampaPageGeneral::UpdateEnabling() {
  centred_->setEnabled(!Area().toRasterFile);
  fullPage_->setEnabled(!Area().toRasterFile);
}

// centred is reloaded along with the scale because the printer page edits the same flag.
void StampaPageGeneral::SetActive() {
  scale_->SetValue(Area().scale, 6);
  centred_->setChecked(Area().centred != 0);
}

void StampaPageGeneral::KillActive() {
  // The values are stored before RefreshFrame, which works on the copy and not on the controls.
  UpdateData();
  Area().scale = scale_->GetValue();
  sheet_.RefreshFrame();
}

// The rule reads the copy, so the typed scale is stored and the frame refreshed first. By the rule
// in SheetRules.h, a 400 x 200 area at 1:100 on a 200 x 280 page gives max(200, 71.4) = 200, and
// the area shrinks by 100/200 to 200 x 100. On false the edit keeps its text. The print:: prefix
// is needed because this method hides the free function.
void StampaPageGeneral::ScaleToFullPage(double pageWidth, double pageHeight) {
  UpdateData();
  Area().scale = scale_->GetValue();
  sheet_.RefreshFrame();
  if (print::ScaleToFullPage(Area(), pageWidth, pageHeight)) scale_->SetValue(Area().scale, 6);
}

// ---- Page 2 "Printing area"

StampaPageArea::StampaPageArea(CStampaSheet& sheet)
    : StampaPage(sheet, kPageArea, "Printing area"), formats_(std::make_unique<CFormatiCarta>()) {
  auto* form = new QFormLayout(this);
  standard_ = PageControl(this, 2096, new QRadioButton("Select a standard format :"));
  custom_ = PageControl(this, 2098, new QRadioButton("Specify a custom format :"));
  format_ = PageControl(this, 2097, new QComboBox);
  commonOnly_ = PageControl(this, 1141, new QCheckBox("Show most  commonly used"));
  width_ = PageControl(this, 1753, new CEditNumberPos);
  height_ = PageControl(this, 1754, new CEditNumberPos);
  centreX_ = PageControl(this, 1924, new CEditNumber);
  centreY_ = PageControl(this, 1925, new CEditNumber);
  rotation_ = PageControl(this, 1755, new CEditNumber);
  clipping_ = PageControl(this, 1143, new QCheckBox("Apply Clipping - Draw only inside printing area"));
  pick_ = PageControl(this, 1142, new QCheckBox("Pick graphically the printing area"));
  form->addRow(standard_);
  form->addRow(format_);
  form->addRow(commonOnly_);
  form->addRow(custom_);
  form->addRow("width :", width_);
  form->addRow("height : ", height_);
  form->addRow("X central point :", centreX_);
  form->addRow("Y central point :", centreY_);
  form->addRow("Rotation angle :", rotation_);
  form->addRow(clipping_);
  form->addRow(pick_);
  // Graphic picking is offered only for a new layout; otherwise the box is clear and disabled, so
  // UpdateEnabling never sees it as picked.
  pick_->setChecked(sheet.NewLayout() != 0);
  pick_->setEnabled(sheet.NewLayout() != 0);
  double w = 0, h = 0;
  bool common = false;
  // Starts the filter from the stored format's own flag; this must precede Refill, which reads the
  // box. An unknown name leaves the box clear.
  if (formats_->FindByName(Area().formatName, w, h, &common)) commonOnly_->setChecked(common);
  (Area().formatName.empty() ? custom_ : standard_)->setChecked(true);
  clipping_->setChecked(Area().clipToArea != 0);
  Refill();
  UpdateEnabling();
  connect(standard_, &QRadioButton::clicked, this, &StampaPageArea::StandardClicked);
  connect(custom_, &QRadioButton::clicked, this, &StampaPageArea::UpdateEnabling);
  connect(pick_, &QCheckBox::clicked, this, &StampaPageArea::UpdateEnabling);
  connect(commonOnly_, &QCheckBox::clicked, this, &StampaPageArea::Refill);
  // activated does not fire for changes made in code, which is why StandardClicked calls
  // FormatChosen itself after setCurrentIndex.
  connect(format_, &QComboBox::activated, this, &StampaPageArea::FormatChosen);
}

StampaPageArea::~StampaPageArea() = default;

void StampaPageArea::Refill() {
  // Keeps the combo silent while its items are replaced; signals resume when the blocker leaves
  // scope.
  const QSignalBlocker block(format_);
  formats_->FillCombo(*format_, commonOnly_->isChecked(), Area().formatName, Area().width, Area().height);
}

void StampaPageArea::UpdateEnabling() {
  const bool standard = standard_->isChecked(), picked = pick_->isChecked();
  commonOnly_->setEnabled(standard);
  format_->setEnabled(standard);
  width_->setEnabled(!standard && !picked);
  height_->setEnabled(!standard && !picked);
  for (CEditNumber* e : {centreX_, centreY_, rotation_}) e->setEnabled(!picked);
}

void StampaPageArea::StandardClicked() {
  UpdateEnabling();
  // A selection already in the list is kept; an empty list would also make the modulo below divide
  // by zero.
  if (format_->currentIndex() >= 0 || format_->count() == 0) return;
  // The first "A4..." item from the second onwards, then the first.
  int at = -1;
  // The modulo puts item 0 last: with three items the order tried is 1, 2, 0. The loop stops at
  // the first match.
  for (int k = 1; k <= format_->count() && at < 0; ++k)
    if (format_->itemText(k % format_->count()).startsWith("A4")) at = k % format_->count();
  if (at < 0) return;
  format_->setCurrentIndex(at);
  FormatChosen();
}

void StampaPageArea::FormatChosen() {
  std::string name;
  double w = 0, h = 0;
  bool rotated = false;
  if (!formats_->GetSelection(*format_, name, w, h, rotated)) return;
  // Runs before the size is stored, so the copy and the edits receive the same figures.
  PrintableOfFormat(w, h);
  Area().formatName = name;
  Area().width = w;
  Area().height = h;
  // The edits must follow the copy, even while disabled, since KillActive reads the size back from
  // them.
  width_->SetValue(w, 2);
  height_->SetValue(h, 2);
}

void StampaPageArea::SetActive() {
  width_->SetValue(Area().width, 2);
  height_->SetValue(Area().height, 2);
  centreX_->SetValue(Area().centre.x, 4);
  centreY_->SetValue(Area().centre.y, 4);
  // The copy holds radians and the page shows degrees: 1.570796 appears as 90. KillActive converts
  // back.
  rotation_->SetValue(Area().rotation * kDegreesPerRadian, 4);
  UpdateEnabling();
}

void StampaPageArea::KillActive() {
  Area().width = width_->GetValue();
  Area().height = height_->GetValue();
  Area().centre.x = centreX_->GetValue();
  Area().centre.y = centreY_->GetValue();
  Area().rotation = rotation_->GetValue() * kRadiansPerDegree;
  // An empty format name is what marks a custom size; the constructor picks the radio button by
  // it.
  if (custom_->isChecked()) Area().formatName.clear();
  Area().clipToArea = clipping_->isChecked() ? 1 : 0;
  sheet_.RefreshFrame();
}

}  // namespace print
