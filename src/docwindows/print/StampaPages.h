// The five pages of the print options sheet: General, Printing area, Printer and Paper format,
// Tiling and Print on Raster file. Each shows the sheet's copy of the print area when it becomes
// active and stores its controls into it when it is left. Controls carry their template ids as
// object names.
#pragma once
#include <QString>

#include <memory>

#include "app/help/ContextHelp.h"

class CEditNumber;
class CEditNumberPos;
class CFormatiCarta;
class CStampaSheet;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct CPrintAreaData;

namespace print {

// A page's control w, named by its template id.
template <typename W>
W* PageControl(QWidget* page, int id, W* w) {
  w->setObjectName(QString::number(id));
  w->setParent(page);
  return w;
}

class StampaPage : public CContextPropertyPage {
 public:
  StampaPage(CStampaSheet& sheet, int templateId, const char* title);
  virtual void SetActive() {}
  virtual void KillActive() {}
  const char* Title() const { return title_; }

 protected:
  CPrintAreaData& Area();
  CStampaSheet& sheet_;

 private:
  const char* title_;
};

// Page 1 "General".
class StampaPageGeneral : public StampaPage {
 public:
  explicit StampaPageGeneral(CStampaSheet& sheet);
  void SetActive() override;
  void KillActive() override;
  // "Scale to full page" against a printable page (mm); the button uses the current printer.
  void ScaleToFullPage(double pageWidth, double pageHeight);

 private:
  void UpdateData();
  void UpdateEnabling();
  QLineEdit* name_;
  QLineEdit* description_;
  CEditNumberPos* scale_;
  QPushButton* fullPage_;
  QCheckBox* printAll_;
  QCheckBox* raster_;
  QCheckBox* centred_;
  QCheckBox* black_;
};

// Page 2 "Printing area".
class StampaPageArea : public StampaPage {
 public:
  explicit StampaPageArea(CStampaSheet& sheet);
  ~StampaPageArea() override;
  void SetActive() override;
  void KillActive() override;
  void FormatChosen();

 private:
  void UpdateEnabling();
  void StandardClicked();
  void Refill();
  std::unique_ptr<CFormatiCarta> formats_;
  QRadioButton* standard_;
  QRadioButton* custom_;
  QComboBox* format_;
  QCheckBox* commonOnly_;
  CEditNumberPos* width_;
  CEditNumberPos* height_;
  CEditNumber* centreX_;
  CEditNumber* centreY_;
  CEditNumber* rotation_;
  QCheckBox* clipping_;
  QCheckBox* pick_;
};

// Page 3 "Printer and Paper format".
class StampaPagePrinter : public StampaPage {
 public:
  explicit StampaPagePrinter(CStampaSheet& sheet);
  void SetActive() override;
  void KillActive() override;
  // UpdatePrinterInfo: the labels from the block and the current printer.
  bool UpdatePrinterInfo();

 private:
  void PrinterSetting();
  void UpdateEnabling();
  QLabel* device_;
  QLabel* resolution_;
  QLabel* form_;
  QLabel* orientation_;
  QLabel* colour_;
  QCheckBox* centred_;
  CEditNumberPos* left_;
  CEditNumberPos* bottom_;
};

// Page 4 "Tiling".
class StampaPageTiling : public StampaPage {
 public:
  explicit StampaPageTiling(CStampaSheet& sheet);
  void SetActive() override;
  void KillActive() override;

 private:
  void UpdatePicture();
  CEditNumberPos* overlapX_;
  CEditNumberPos* overlapY_;
  QCheckBox* fanfold_;
  QCheckBox* markers_;
  QCheckBox* topLeft_;
  QLabel* picture_;
};

// Page 5 "Print on Raster file".
class StampaPageRaster : public StampaPage {
 public:
  explicit StampaPageRaster(CStampaSheet& sheet);
  void SetActive() override;
  void KillActive() override { StoreValues(); }
  void StoreValues();
  void UpdateFileSize();
  void TypeChanged();

 private:
  void TestRaster();
  QComboBox* dpi_;
  QComboBox* type_;
  QComboBox* colours_;
  QLineEdit* file_;
  CEditNumberPos* marginX_;
  CEditNumberPos* marginY_;
  QLabel* size_;
  bool guard_ = false;
};

}  // namespace print
