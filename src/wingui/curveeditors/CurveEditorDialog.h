// The shared frame of the outline and dihedral editor dialogs: the panel list (several panels may
// be selected), the selection's information, undo and redo, the add, delete, zoom and measure
// commands of the embedded editor window, the picture's fade, the status line, OK and Cancel (Esc
// only drops the window's command). The decisions are OutlineEditorLogic's; each dialog adds its
// curve controls and wizards and says how its background is drawn.
#pragma once
#include <map>
#include <string>
#include <vector>

#include "app/help/ContextHelp.h"
#include "settings/options/UnitaMisura.h"

class CProgetto;
class CurveEditorWnd;
class QAbstractButton;
class QAction;
class QLabel;
class QSlider;
class QTreeWidget;
class QVBoxLayout;

namespace wingui {

class OutlineEditorLogic;

// Ids of the commands both dialogs share (their buttons and menu items).
inline constexpr int kIdCancel = 1025;
inline constexpr int kIdRedo = 1026;
inline constexpr int kIdAddPoint = 1027;
inline constexpr int kIdDeletePoint = 1029;
inline constexpr int kIdZoomFit = 1016;
inline constexpr int kIdZoomIn = 1017;
inline constexpr int kIdZoomOut = 1018;
inline constexpr int kIdMeasure = 1019;

class CDialCurveEditorBase : public CContextDialog {
  Q_OBJECT

 public:
  ~CDialCurveEditorBase() override;

  CurveEditorWnd* Window() const { return window_; }
  QTreeWidget* List() const { return list_; }
  QLabel* Info() const { return info_; }
  QLabel* Status() const { return status_; }
  QSlider* Transparency() const { return transparency_; }
  // A shared command's button by its id (kIdCancel ...).
  QAbstractButton* Command(int id) const;
  // The selected panels, sorted.
  std::vector<int> Selection() const;
  // Selects exactly these panels in the list, as the user would.
  void SelectPanels(const std::vector<int>& panels);

 public slots:
  // OK: closes only when every panel's outline is valid.
  void accept() override;
  // Cancel: after changes asks first; the panels as opened come back.
  void reject() override;

 protected:
  // withFade: the picture under the window can be faded (the trackbar is shown).
  CDialCurveEditorBase(int templateId, CProgetto& project, bool withFade, QWidget* parent);
  // The subclass's constructor ends here once its window, logic and controls exist: the window
  // is placed and connected, the list filled and the first panel shown. addPointText: the menu
  // text of the add command.
  void Complete(CurveEditorWnd* window, OutlineEditorLogic& session, QWidget* panelControls,
                const QString& addPointText);

  CProgetto& Progetto() const { return project_; }
  OutlineEditorLogic& Session() const { return *session_; }
  const CUnitaMisura& Unit() const;
  int SelectedPanel() const;

  // After an edit the logic already stored a snapshot of: redraw and refill.
  void AfterEdit();
  // After an edit still without its snapshot (the window's, a wizard's): snapshot, then refill.
  void OnPanelsChanged();
  // The selected panel's controls, background, window curves, enabled states and information.
  void ShowSelectedPanel();

  // The curve controls show the one selected panel's curves (-1: none).
  virtual void ShowPanel(int single) = 0;
  // The window's background drawn again with the selected panels marked.
  virtual void RedrawBackground(const std::vector<int>& selected) = 0;
  virtual std::string InfoText(const std::vector<int>& selected) const = 0;
  // The controls that need exactly one selected panel.
  virtual void EnablePanelControls(bool single) = 0;

  void keyPressEvent(QKeyEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void CreateCommands(QVBoxLayout* column);
  void CreateMenu(const QString& addPointText);
  void FillPanelList();
  void OnUpdateUndoState();
  void CancelRedo(bool redo);

  CProgetto& project_;
  OutlineEditorLogic* session_ = nullptr;
  CurveEditorWnd* window_ = nullptr;
  CUnitaMisura millimetres_;
  QTreeWidget* list_ = nullptr;
  QLabel* info_ = nullptr;
  QLabel* status_ = nullptr;
  QSlider* transparency_ = nullptr;
  QVBoxLayout* leftColumn_ = nullptr;
  QVBoxLayout* rightColumn_ = nullptr;
  std::map<int, QAbstractButton*> commands_;
  QAction* undoAction_ = nullptr;
  QAction* redoAction_ = nullptr;
  bool filling_ = false;
};

}  // namespace wingui
