// The toolpath parameter dialogs: CDialProfilingToolpath ("Profiling Toolpath") and
// CDialVectorToolpath ("Machine along Vector Toolpath"), twins over one base that shows the name,
// the eight depths and positions in the drawing's unit, the tool, the selected elements and the
// pre-drilling choices, saves and loads parameter files and on OK takes the selected elements;
// and CDialPreDrilling for the pre-drilling values. The rules are cam::ToolpathParamForm.
#pragma once
#include <QCheckBox>
#include <array>
#include <memory>

#include "app/help/ContextHelp.h"
#include "cam/dialogs/ToolpathParamForm.h"
#include "cam/toolpaths/ToolpathParam.h"

class CDisegnoCam;
class CEditNumber;
class CLabelColore;
class QLabel;
class QLineEdit;
class QPushButton;

inline constexpr int kTemplateProfilingToolpath = 518;
inline constexpr int kTemplateVectorToolpath = 521;
inline constexpr int kTemplatePreDrilling = 534;

namespace docwindows::toolpaths {

class ToolpathParamDialog : public CContextDialog {
 public:
  // Runs the dialog: Accepted after a successful check, cam::kToolpathDialogSelect from Select
  // Regions or Select Vectors (the values typed are kept), Rejected otherwise.
  int DoModal();
  // The defaults of a new toolpath from the CAM drawing (set camDrawing first).
  void SetDefaults();

  CToolpathParam toolpath;
  CDisegnoCam* camDrawing = nullptr;
  int inches = 0;

  QLineEdit& NameEdit() const { return *name_; }
  CEditNumber& LengthEdit(int id) const;
  CLabelColore& ToolLabel() const { return *toolLabel_; }
  CLabelColore& SelectionLabel() const { return *selectionLabel_; }
  QCheckBox& PreDrill() const { return *preDrill_; }
  QCheckBox* CornerOvercut() const { return overcut_; }
  QPushButton& OkButton() const { return *ok_; }

  void OnInitDialog();
  void OnSelectTool();
  void OnEditTool();
  void OnSelectElements();
  void OnPreDrillClicked();
  void OnPreDrillingParameters();
  void OnBrowse();
  void OnSaveAs();
  void accept() override;

 protected:
  ToolpathParamDialog(const cam::ToolpathDialogKind& kind, int templateId, const char* title, const char* toolBox,
                      const char* selectionBox, const char* selectButton, QWidget* parent);

 private:
  void ReadControls();
  void WriteControls();
  void UpdateLabels();

  const cam::ToolpathDialogKind& kind_;
  std::unique_ptr<cam::ToolpathParamForm> form_;
  QLineEdit* name_ = nullptr;
  std::array<CEditNumber*, 8> lengths_{};
  std::array<QLabel*, 8> units_{};
  CLabelColore* toolLabel_ = nullptr;
  CLabelColore* selectionLabel_ = nullptr;
  QCheckBox* preDrill_ = nullptr;
  QCheckBox* overcut_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace docwindows::toolpaths

class CDialProfilingToolpath : public docwindows::toolpaths::ToolpathParamDialog {
 public:
  explicit CDialProfilingToolpath(QWidget* parent = nullptr);
};

class CDialVectorToolpath : public docwindows::toolpaths::ToolpathParamDialog {
 public:
  explicit CDialVectorToolpath(QWidget* parent = nullptr);
};

class CDialPreDrilling : public CContextDialog {
 public:
  explicit CDialPreDrilling(QWidget* parent = nullptr);
  int DoModal();

  CToolpathParam toolpath;  // a copy of the caller's
  int bridges = 0;          // 1 from the profiling dialog: the bridges box is enabled
  int inches = 0;

  CEditNumber& ClearanceEdit() const { return *clearance_; }
  QCheckBox& Peck() const { return *peck_; }
  QCheckBox& BridgesBox() const { return *bridgesBox_; }
  QPushButton& OkButton() const { return *ok_; }
  void accept() override;

 private:
  void UpdateTool();

  CEditNumber* clearance_ = nullptr;
  QCheckBox* peck_ = nullptr;
  QCheckBox* bridgesBox_ = nullptr;
  CLabelColore* toolLabel_ = nullptr;
  QLabel* unit_ = nullptr;
  QPushButton* ok_ = nullptr;
};
