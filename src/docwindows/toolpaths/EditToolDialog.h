// CDialEditTool: the modal "Edit Tool" dialog on one cutting tool: description, type, number,
// units, the type's dimensions with the dependent ones kept consistent while typing, machining
// defaults, the type's diagram and a live picture of the profile. The caller copies a tool into
// the public tool member, runs DoModal and copies it back after OK; the rules are cam::ToolEditForm.
#pragma once
#include <QLabel>
#include <array>
#include <map>
#include <memory>

#include "app/help/ContextHelp.h"
#include "cam/dialogs/ToolEditForm.h"
#include "cam/tools/Tool.h"

class CComboBoxSuper;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

inline constexpr int kTemplateEditTool = 515;
inline constexpr int kIdEditToolDiagram = 1102;
inline constexpr int kIdEditToolPreview = 1038;

class CDialEditTool : public CContextDialog {
 public:
  explicit CDialEditTool(QWidget* parent = nullptr);
  ~CDialEditTool() override;

  // Initialises the controls from the tool member, then runs the dialog.
  int DoModal();

  // The record edited: in before DoModal, out after OK.
  CTool tool;

  // For tests and callers that inspect the controls.
  QLineEdit& Edit(int id) const { return *edits_.at(id); }
  QLabel& DimensionLabel(int slot) const { return *dimensionLabels_[static_cast<std::size_t>(slot)]; }
  CComboBoxSuper& TypeCombo() const { return *type_; }
  QComboBox& UnitsCombo() const { return *units_; }
  QComboBox& RateCombo() const { return *rates_; }
  QLabel& FeedLabel() const { return *feedLabel_; }
  QLabel& PlungeLabel() const { return *plungeLabel_; }
  QPushButton& OkButton() const { return *ok_; }
  QFrame& PreviewFrame() const { return *preview_; }
  const cam::ToolEditForm& Form() const { return *form_; }

  void OnInitDialog();
  void accept() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void FillTypesAndConnect();
  void Typed(int id, const QString& text);
  void ApplyLayout();
  void ShowTexts();
  void ShowLabels();
  int FocusedId() const;

  std::unique_ptr<cam::ToolEditForm> form_;
  std::map<int, QLineEdit*> edits_;
  std::array<QLabel*, 4> dimensionLabels_{};
  CComboBoxSuper* type_ = nullptr;
  QComboBox* units_ = nullptr;
  QComboBox* rates_ = nullptr;
  QLabel* feedLabel_ = nullptr;
  QLabel* plungeLabel_ = nullptr;
  QFrame* diagram_ = nullptr;
  QFrame* preview_ = nullptr;
  QPushButton* ok_ = nullptr;
};
