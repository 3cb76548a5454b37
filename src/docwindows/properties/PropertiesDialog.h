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

class CDisegnoCore;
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

class CDialProperties : public QDialog {
 public:
  // drawing is the CAD (or CAM) drawing object whose container's selection is shown.
  explicit CDialProperties(CDisegnoCore& drawing, QWidget* parent = nullptr);
  ~CDialProperties() override;

  // The view's redraw after an Apply (none: nothing is redrawn).
  std::function<void()> m_redraw;
  // True once an Apply changed at least one element.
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

 private:
  void ShowGroup();
  void AddGeneralRows(const docwindows::properties::Group& group, CPropertyItem* category);
  void AddKindRows(const docwindows::properties::Group& group);
  void AddGeometryRows(const docwindows::properties::Group& group);
  bool HasChanges() const;
  docwindows::properties::Group* Shown();
  std::string ShownName() const;
  void ValueChanged(CPropertyItem* item);

  CDisegnoCore& drawing_;
  std::vector<docwindows::properties::Group> groups_;
  std::vector<int> order_;
  int shown_ = -1;  // index into groups_
  bool modified_ = false;
  bool building_ = false;
  QComboBox* combo_ = nullptr;
  QPushButton* apply_ = nullptr;
  app::PropertyPanelWidget* panel_ = nullptr;
};
