// The "Advanced filtering :" window of the airfoil archive: name text and mode, library, and
// thickness, camber and their chord positions each within a tolerance. The archive window owns
// one for its whole life, runs it with its open archive and, after OK, lists with its values.
#pragma once
#include <array>

#include "app/help/ContextHelp.h"
#include "wingui/airfoils/AirfoilFilterValues.h"

class CAirfoilArchive;
class CEditNumber;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace wingui {

class CDialFiltraggioAvanzato : public CContextDialog {
  Q_OBJECT

 public:
  static constexpr int kTemplateId = 143;
  // Reads the values from the per-user settings.
  explicit CDialFiltraggioAvanzato(QWidget* parent = nullptr);

  // Fills the library list from the archive (null or closed: the three fixed choices only),
  // shows the values and runs the window modally. After QDialog::Accepted the values (also in
  // the settings) are the ones to list with; otherwise they are as they were.
  int RunDialog(CAirfoilArchive* archive);

  // The values; public to the owner.
  AdvancedFilterValues values_;
  // The filter the owner lists with: the values, the library choice resolved against the
  // archive's libraries (null or closed archive: taken as codes 1, 2, ...).
  wing::ArchiveFilter Filtro(CAirfoilArchive* archive) const;

  // The values onto the controls and back; "Erase filtering" (values only, nothing stored).
  void ValoriAiControlli();
  void ValoriDaiControlli();
  void AzzeraFiltro();

  QComboBox* LibraryCombo() const { return library_; }
  QComboBox* NameKindCombo() const { return nameMode_; }
  QLineEdit* EditText() const { return text_; }
  // Value and tolerance edits in the order of AdvancedFilterValues::Band: 2b value, 2b+1 tolerance.
  CEditNumber* EditNumber(int i) const { return numbers_[i]; }
  QPushButton* ResetButton() const { return erase_; }

 public slots:
  // Reads the controls, writes the settings, closes with OK.
  void accept() override;

 private:
  void RiempiCombo(CAirfoilArchive* archive);

  QComboBox* library_ = nullptr;
  QComboBox* nameMode_ = nullptr;
  QLineEdit* text_ = nullptr;
  std::array<CEditNumber*, 2 * AdvancedFilterValues::kBandCount> numbers_{};
  QPushButton* erase_ = nullptr;
};

}  // namespace wingui
