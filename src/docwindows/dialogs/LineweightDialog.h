// The modal "Lineweight manager" dialog over a drawing's lineweight table: the offered
// lineweights with previews (New, Modify, Remove, Set as 'Default'), the unit, the two switches,
// the colour -> lineweight associations, and ".lwe" files. It works on the manager's copy and
// hands it to the table only on OK (annotation's LineweightManager holds the rules).
#pragma once
#include <memory>

#include "annotation/dialogs/ComboRows.h"
#include "annotation/dialogs/LineweightManager.h"
#include "app/help/ContextHelp.h"

class CComboBoxSuper;
class QCheckBox;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QVBoxLayout;

inline constexpr int kTemplateLineweights = 329;
inline constexpr int kIdLineweightList = 1843;
inline constexpr int kIdLineweightSetDefault = 1844;
inline constexpr int kIdLineweightNew = 1001;
inline constexpr int kIdLineweightRemove = 1193;
inline constexpr int kIdLineweightModify = 1002;
inline constexpr int kIdLineweightMillimetres = 1706;
inline constexpr int kIdLineweightInches = 1707;
inline constexpr int kIdLineweightOnScreen = 1141;
inline constexpr int kIdLineweightInPrint = 1142;
inline constexpr int kIdAssociationList = 1845;
inline constexpr int kIdAssociationSelectAll = 1611;
inline constexpr int kIdAssociationUnselectAll = 1610;
inline constexpr int kIdAssociationApply = 1026;
inline constexpr int kIdAssociationCombo = 1846;
inline constexpr int kIdLineweightSave = 1208;
inline constexpr int kIdLineweightLoad = 1209;

namespace docwindows {

class LineweightManagerDialog : public CContextDialog {
 public:
  // table is the drawing's: it changes only on OK.
  explicit LineweightManagerDialog(CDialSpessoriLinea& table, QWidget* parent = nullptr);

  const annotation::LineweightManager& Manager() const { return manager_; }
  QTreeWidget& LineweightList() const { return *list_; }
  QTreeWidget& AssociationList() const { return *associations_; }
  CComboBoxSuper& AssociationCombo() const { return *combo_; }
  QPushButton* Button(int id) const;
  QRadioButton& Inches() const { return *inches_; }

  void accept() override;

 private:
  QPushButton* NewButton(const char* text, int id);
  QVBoxLayout* BuildLineweightSide();
  QVBoxLayout* BuildAssociationSide();
  void ConnectControls();
  void FillLineweightList();
  void FillAssociationList();
  void FillOwnCombo();
  void UpdateListButtons();
  void UpdateApplyButton();
  // Asks a lineweight in the current unit; false when the question was cancelled.
  bool AskLineweight(double& value);
  void OnNew();
  void OnModify();
  void OnSave();
  void OnLoad();

  annotation::LineweightManager manager_;
  annotation::ComboRowList comboRows_;
  QTreeWidget* list_ = nullptr;
  QTreeWidget* associations_ = nullptr;
  CComboBoxSuper* combo_ = nullptr;
  QRadioButton* millimetres_ = nullptr;
  QRadioButton* inches_ = nullptr;
  QCheckBox* onScreen_ = nullptr;
  QCheckBox* inPrint_ = nullptr;
  bool filling_ = false;
};

}  // namespace docwindows
