// Page 5 of the print options sheet, "Print on Raster file": resolution, file type and colours,
// file name, margins, the size of the file and the test bitmap.
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "app/controls/EditControls.h"
#include "docwindows/print/RasterFileTypes.h"
#include "docwindows/print/RasterOutput.h"
#include "docwindows/print/SheetRules.h"
#include "docwindows/print/StampaPages.h"
#include "docwindows/print/StampaSheet.h"
#include "drawing/payloads/printareas/PrintAreaData.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace print {

// Edits the raster part of the sheet's copy of the print area and reports what the output will
// cost in pixels and bytes. SetActive loads the controls from the copy and StoreValues writes them
// back. UpdateFileSize stores first and then computes the size from the copy, so label and stored
// data agree. Changes to the controls run through UpdateFileSize, which guard_ holds off while
// SetActive is loading. TestRaster stores in the same way, then tries to allocate an image of that
// size.
StampaPageRaster::StampaPageRaster(CStampaSheet& sheet) : StampaPage(sheet, kPageRaster, "Print on Raster file") {
  auto* form = new QFormLayout(this);
  dpi_ = PageControl(this, 1750, new QComboBox);
  type_ = PageControl(this, 1751, new QComboBox);
  colours_ = PageControl(this, 2092, new QComboBox);
  file_ = PageControl(this, 2104, new QLineEdit);
  auto* browse = PageControl(this, 1200, new QPushButton("<- Browse"));
  marginX_ = PageControl(this, 2105, new CEditNumberPos);
  marginY_ = PageControl(this, 2107, new CEditNumberPos);
  size_ = PageControl(this, 1196, new QLabel);
  auto* test = PageControl(this, 2106, new QPushButton("Test Raster file creation"));
  dpi_->setEditable(true);
  dpi_->addItems({"72", "150", "300", "600"});
  CRasterFileTypes::FillTypeCombo(*type_);
  CRasterFileTypes::FillColorCombo(*colours_, type_->currentIndex() >= 0 ? type_->currentData().toInt() : 0);
  form->addRow("Resolution : DPI", dpi_);
  form->addRow("File type : ", type_);
  form->addRow("Colors : ", colours_);
  form->addRow("File name : ", file_);
  form->addRow(browse);
  form->addRow("Margins  (X x Y) : ", marginX_);
  form->addRow("", marginY_);
  form->addRow("File size :", size_);
  form->addRow(test);
  // Connected after the combos are filled, because UpdateFileSize stores the whole page: a change
  // signal during filling would overwrite the copy before SetActive has shown it.
  connect(dpi_, &QComboBox::currentTextChanged, this, &StampaPageRaster::UpdateFileSize);
  connect(colours_, &QComboBox::currentIndexChanged, this, &StampaPageRaster::UpdateFileSize);
  connect(marginX_, &QLineEdit::textChanged, this, &StampaPageRaster::UpdateFileSize);
  connect(marginY_, &QLineEdit::textChanged, this, &StampaPageRaster::UpdateFileSize);
  // activated fires on a user's choice only, so SelectType in SetActive does not run TypeChanged
  // and leaves the stored file name's extension alone.
  connect(type_, &QComboBox::activated, this, &StampaPageRaster::TypeChanged);
  connect(browse, &QPushButton::clicked, this, [this] {
    std::string name = file_->text().toStdString();
    if (CRasterFileTypes::BrowseFile(this, false, name, CRasterFileTypes::GetSelectedData(*type_) & 0xFFFF))
      file_->setText(QString::fromStdString(name));
  });
  connect(test, &QPushButton::clicked, this, &StampaPageRaster::TestRaster);
}

void StampaPageRaster::SetActive() {
  // Without the guard, setEditText below would fire UpdateFileSize while the margin edits still
  // hold old values, and StoreValues would write those over the copy's margins before they are
  // shown.
  guard_ = true;
  file_->setText(QString::fromStdString(Area().rasterFileName));
  dpi_->setEditText(QString::number(Area().rasterDpi));
  CRasterFileTypes::SelectType(*type_, Area().rasterFileType);
  // The colour list depends on the file type, so the type is selected first, then the list
  // refilled, then the colour selected.
  CRasterFileTypes::FillColorCombo(*colours_, CRasterFileTypes::GetSelectedData(*type_) & 0xFFFF);
  CRasterFileTypes::SelectByData(*colours_, Area().rasterColours);
  marginX_->SetValue(Area().rasterMarginX, 2);
  marginY_->SetValue(Area().rasterMarginY, 2);
  guard_ = false;
  UpdateFileSize();
}

void StampaPageRaster::StoreValues() {
  Area().rasterFileName = file_->text().toStdString();
  // The rule applies to the stored value, not to the box: 50 typed is stored as 72 and sized as
  // 72, and the box shows 72 at the next SetActive.
  Area().rasterDpi = static_cast<std::int16_t>(StoredDpi(dpi_->currentText().toStdString()));
  Area().rasterFileType = CRasterFileTypes::GetSelectedExtension(*type_);
  Area().rasterColours = static_cast<std::int16_t>(CRasterFileTypes::GetSelectedData(*colours_));
  Area().rasterMarginX = marginX_->GetValue();
  Area().rasterMarginY = marginY_->GetValue();
}

void StampaPageRaster::UpdateFileSize() {
  if (guard_) return;
  StoreValues();
  const RasterSize r = ComputeRasterSize(Area());
  size_->setText(QString::fromStdString(RasterSizeText(r.width, r.height, r.bytes)));
}

void StampaPageRaster::TypeChanged() {
  // Read before the refill, which replaces the items, so that the same colour choice can be
  // selected again.
  const int kept = CRasterFileTypes::GetSelectedData(*colours_);
  CRasterFileTypes::FillColorCombo(*colours_, CRasterFileTypes::GetSelectedData(*type_) & 0xFFFF);
  CRasterFileTypes::SelectByData(*colours_, kept);
  const QString name = file_->text();
  if (!name.isEmpty()) {
    const QFileInfo info(name);
    // QFileInfo gives "." as the path of a bare name, so the '/' test tells "plan.bmp" from
    // "./plan.bmp". With extension "tif", "plan.v2.bmp" becomes "plan.v2.tif" and "out/plan.bmp"
    // becomes "out/plan.tif".
    const QString base = info.path() == "." && !name.contains('/') ? info.completeBaseName()
                                                                   : info.path() + "/" + info.completeBaseName();
    file_->setText(base + "." + QString::fromStdString(CRasterFileTypes::GetSelectedExtension(*type_)));
  }
  UpdateFileSize();
}

void StampaPageRaster::TestRaster() {
  StoreValues();
  const RasterSize r = ComputeRasterSize(Area());
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QImage::Format format = r.bitsPerPixel == 1   ? QImage::Format_Mono
                                : r.bitsPerPixel == 8 ? QImage::Format_Indexed8
                                                      : QImage::Format_RGB888;
  // Constructing the QImage allocates its pixels and gives a null image on failure; the temporary
  // is freed at once and no file is written. A zero width or height counts as failure without
  // trying.
  const bool ok = r.width > 0 && r.height > 0 && !QImage(r.width, r.height, format).isNull();
  QGuiApplication::restoreOverrideCursor();
  if (ok) {
    platform::ShowMessage(platform::LoadString(platform::kStrRasterTestOk), platform::MessageButtons::Ok,
                          platform::MessageAnswer::Ok, platform::MessageIcon::Information);
    return;
  }
  std::string text = platform::LoadString(platform::kStrRasterTestKo);
  // The advice names the next step down from the current depth; at 1 bit there is none, so the
  // message stays bare.
  if (r.bitsPerPixel == 24) text += platform::LoadString(platform::kStrRasterLowerColours);
  if (r.bitsPerPixel == 8) text += platform::LoadString(platform::kStrRasterSelectBlackWhite);
  platform::ShowMessage(text, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                        platform::MessageIcon::Warning);
}

}  // namespace print
