// CDialTipiLinea: the modal "Linetypes manager" dialog: the program-wide linetypes beside the
// drawing's, with New, Modify, Remove, Clone and the moves between the two lists; OK gives the
// chosen drawing linetype. It works through annotation's LinetypesManager on copies, so Cancel
// leaves tables, files, elements and layers as they were.
#pragma once
#include <filesystem>
#include <memory>

#include "annotation/dialogs/LinetypesManager.h"
#include "app/help/ContextHelp.h"

class CEditNumber;
class CVessaCurves;
class QPushButton;
class QTreeWidget;

inline constexpr int kTemplateLinetypesManager = 315;
inline constexpr int kIdGlobalLinetypes = 1793;
inline constexpr int kIdGlobalNew = 1001;
inline constexpr int kIdGlobalModify = 1002;
inline constexpr int kIdGlobalRemove = 1004;
inline constexpr int kIdGlobalClone = 1005;
inline constexpr int kIdGlobalAddToDrawing = 1006;
inline constexpr int kIdDrawingLinetypes = 1794;
inline constexpr int kIdDrawingModify = 1003;
inline constexpr int kIdDrawingRemove = 1110;
inline constexpr int kIdDrawingClone = 1007;
inline constexpr int kIdDrawingAddToGlobal = 1111;
inline constexpr int kIdGlobalScale = 1822;
inline constexpr int kIdObjectScale = 1823;

class CDialTipiLinea : public CContextDialog {
 public:
  // drawing is borrowed for the dialog's life; folder is where the program-wide linetypes live.
  CDialTipiLinea(CVessaCurves& drawing, const std::filesystem::path& folder, QWidget* parent = nullptr);
  ~CDialTipiLinea() override;

  double globalScaleValue_ = 1.0;
  double objectScaleValue_ = 1.0;
  int continuousLine_ = 0;  // the drawing list starts with "Solid line" (index -3)
  // After OK: the chosen drawing linetype's index, -3 for the solid row, -1 for none.
  int result_ = -1;

  QTreeWidget& GlobalList() const { return *global_; }
  QTreeWidget& DrawingList() const { return *drawing_; }
  QPushButton* Button(int id) const;
  const annotation::LinetypesManager& Manager() const { return *manager_; }

  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void FillGlobalList();
  void FillDrawingList();
  void UpdateGlobalButtons();
  void UpdateDrawingButtons();
  std::string SelectedGlobalName() const;
  int SelectedDrawingIndex() const;
  // Runs the setting dialog on linetype with the preview scale of edit 1822; true on OK.
  bool Edit(CTipoLinea& linetype, bool isNew, bool lockName);
  void ConnectButtons();

  std::unique_ptr<annotation::LinetypesManager> manager_;
  QTreeWidget* global_ = nullptr;
  QTreeWidget* drawing_ = nullptr;
  CEditNumber* globalScale_ = nullptr;
  CEditNumber* objectScale_ = nullptr;
  bool shown_ = false;
};
