// CDialProperties: the resizable "Selected object(s) properties" dialog a view's PROPERTY
// command runs on its selection: a combo of the groups (each kind, and "All selected objects"),
// the chosen group's rows in a property tree with "** VARIES **" where the group is mixed, and
// Apply, OK and Cancel with their questions. The groups and the row protocol are PropertyGroups.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include <QDialog>

#include "docwindows/properties/PropertyGroups.h"

class CCadElement;
class CDisegnoCore;
class CStileTesto;
class CPropertyItem;
class CPropertyPanelEx;
namespace app {
class PropertyPanelWidget;
}
class QComboBox;
class QPushButton;

inline constexpr int kTemplateProperties = 472;
inline constexpr int kIdPropertiesGroups = 2080;
inline constexpr int kIdPropertiesApply = 2081;
// The commands of the rows' buttons.
inline constexpr int kCmdModifyObjectStyle = 3000;
inline constexpr int kCmdModifyRichText = 3001;
inline constexpr int kCmdModifyDimStyle = 3002;
inline constexpr int kCmdToleranceSettings = 3003;

class CDialProperties : public QDialog {
 public:
  // drawing is the CAD (or CAM) drawing object whose container's selection is shown.
  explicit CDialProperties(CDisegnoCore& drawing, QWidget* parent = nullptr);
  ~CDialProperties() override;

  // The view's redraw after an Apply (none: nothing is redrawn).
  std::function<void()> redraw_;
  // True once an Apply changed at least one element (and Cancel did not put them back).
  bool IsModified() const { return modified_; }

  QComboBox& GroupCombo() const { return *combo_; }
  CPropertyPanelEx& Panel() const;
  QPushButton& ApplyButton() const { return *apply_; }
  // The editable rows as they stand now.
  docwindows::properties::RowValues ReadRows() const;
  // The row under key (null when the group shown has none).
  CPropertyItem* Row(int key) const;
  // Applies the pending changes of the group shown (asking first); false when nothing changed.
  bool OnApply();
  void accept() override;
  void reject() override;
  // "Modify object(s) style....": the "Text style" dialog on the group's local text style.
  void OnModifyObjectStyle();
  // "Modify text...." of one rich-text box: the notes editor on a copy of its text, taken over at
  // the next Apply or OK.
  void OnModifyRichText();
  // The local text style made for the group shown (null until that button was used).
  const CStileTesto* LocalTextStyle() const { return localTextStyle_.get(); }

 private:
  void ShowGroup();
  void AddGeneralRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddKindRows(const docwindows::properties::Group& group);
  void AddPointRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddTextRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddRegionRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddRichTextRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddDimensionRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddGeometryRows(const docwindows::properties::Group& group);
  void AddVerticesList(const docwindows::properties::Group& group, CPropertyItem* category);
  void UpdateRegionRows();
  void OnRowCommand(int command);
  docwindows::properties::ChangeContext Context() const;
  bool HasChanges() const;
  docwindows::properties::Group* Shown();
  std::string ShownName() const;
  void ValueChanged(CPropertyItem* item);
  int LayerColourOf(const CCadElement& element) const;

  CDisegnoCore& drawing_;
  std::vector<docwindows::properties::Group> groups_;
  std::vector<int> order_;
  int shown_ = -1;  // index into groups_
  bool modified_ = false;
  bool building_ = false;
  QComboBox* combo_ = nullptr;
  QPushButton* apply_ = nullptr;
  app::PropertyPanelWidget* panel_ = nullptr;
  std::unique_ptr<CStileTesto> localTextStyle_;
  // The selected elements as they were when the dialog opened: Cancel puts them back.
  std::vector<std::pair<CCadElement*, std::unique_ptr<CCadElement>>> opening_;
};
