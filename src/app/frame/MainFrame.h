// CMainFrame: the program's one top-level window: an MDI area in tab mode, the ten toolbars of
// the program and of the CAD and CAM document windows, the pane status bar, and the open
// request of another process. The document windows show and hide their toolbars and find the
// combo boxes inside the format toolbars through it.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QMainWindow>
#include <QPointer>
#include <QSize>
#include <QTimer>

#include "app/frame/FrameState.h"
#include "app/frame/StatusBarPanes.h"
#include "app/optionsheets/OptionsSession.h"

class CSfondoMDI;
class CTabMDI;
class CToolBarEx;
class QAction;
class QComboBox;
class QMdiArea;
class QMdiSubWindow;
class QToolBar;

inline constexpr int kOpenRequestTimerMs = 1000;  // the frame stays in front this long
// The menu command "Go to airfoils archive"; its menu action is named "command32820".
inline constexpr int kAirfoilArchiveCommand = 32820;
// The File menu's document commands; their actions are named "command<id>".
inline constexpr int kFileNewCommand = 57600;
inline constexpr int kFileOpenCommand = 57601;
inline constexpr int kFileCloseCommand = 57602;
inline constexpr int kFileSaveCommand = 57603;
inline constexpr int kFileSaveAsCommand = 57604;
inline constexpr int kItalianCommand = 32888;
inline constexpr int kEnglishCommand = 32889;
// The document windows' keys of the frame: context help, next and previous pane.
inline constexpr int kContextHelpCommand = 57669;
inline constexpr int kNextPaneCommand = 57680;
inline constexpr int kPreviousPaneCommand = 57681;

class CMainFrame : public QMainWindow {
 public:
  // screen: the primary screen's size, measured when not given (tests give one).
  explicit CMainFrame(std::optional<QSize> screen = std::nullopt, QWidget* parent = nullptr);
  ~CMainFrame() override;

  // Shows or hides toolbar id by mode (1 show, 0 hide, 2 store hidden only, -1 toggle, -2 as
  // stored, -3 hide only; see ApplyToolbarMode); recalc relays the frame out.
  void MostraToolbar(int id, int mode, bool recalc);
  // Shows toolbar id when it is stored hidden; returns it.
  QToolBar* AttivaToolbar(int id);
  // Hides every toolbar without changing what is stored.
  void NascondiToolbar();
  // Removes the status bar's panes after the message pane.
  void RimuoviPannelliStatusBar();
  // Runs at each change of the active document window, before any window kind's own activation
  // (those connect to the MDI area after the frame): handler lets go of every window of its kind
  // but active, so that no deactivation undoes what the new window set up. owner ends it.
  void AddWindowDeactivation(QObject* owner, std::function<void(QMdiSubWindow* active)> handler);
  // Drops owner's handlers (a window list going away before the frame).
  void RemoveWindowDeactivation(QObject* owner);
  // Full-screen mode: the flag and the toolbars that showed when the mode began. No command
  // enters the mode yet; SetFullScreenState puts the frame in the state it leaves: no caption,
  // the saved toolbars hidden.
  void SetFullScreenState(std::vector<int> savedToolbars);
  bool IsFullScreen() const { return fullScreen_ != 0; }
  const std::vector<int>& SavedToolbars() const { return savedToolbars_; }
  // Shows the saved toolbars again (their stored visibility unchanged), empties the list and
  // relays the frame out.
  void MostraToolbarSalvate();
  // Leaves full-screen mode before a document window closes: the flag cleared, the caption back,
  // the saved toolbars shown, the window hidden and shown maximised. False outside the mode.
  bool LeaveFullScreen();
  std::string GetNomeToolbar(int id) const;
  QToolBar* Toolbar(int id) const;
  int LastShownToolbar() const { return m_nUltimaToolbar; }

  CStatusBarPanes& StatusBarPanes() { return *m_wndStatusBar; }
  QMdiArea& MdiArea() { return *mdi_; }
  // The tab bar above the MDI area (shown from two child windows on) and its background.
  CTabMDI& TabBar() { return *tabs_; }
  CSfondoMDI& Background() { return *background_; }
  // The customisable toolbar of toolbar id (null for an unknown id).
  CToolBarEx* ToolbarEx(int id) const;
  // What the frame did at creation: the first-run layout it imported, whether a saved bar state
  // was applied.
  const std::optional<std::filesystem::path>& ImportedLayout() const { return importedLayout_; }
  bool BarStateRestored() const { return barStateRestored_; }

  // The open request of another process (the shared memory "NomeFileDaAprire"): an existing
  // path goes to the document opening; the frame comes to the front for one second either way
  // unless there was no request.
  app::OpenRequestStatus OnOpenRequest();
  bool OpenRequestTimerActive() const { return openRequestTimer_.isActive(); }
  // The application's document opening, for a dropped file and another process's open request
  // (no document kind opens anything yet: the start-up's opener says so).
  void SetDocumentOpener(std::function<void(const std::filesystem::path&)> opener);
  // The drawing viewers' hand-off to the CAD windows: path is a drawing file written for this
  // open alone, which the CAD windows read into a new unnamed drawing. False when no CAD window
  // kind is wired or the drawing could not be read.
  void SetHandOffOpener(std::function<bool(const std::filesystem::path&)> opener);
  bool OpenHandedDrawing(const std::filesystem::path& path);
  bool HasHandOffOpener() const { return static_cast<bool>(openHandedDrawing_); }
  // The File menu's document commands, filled by the document windows; a command left empty
  // stays disabled (File > Open then says that drawings cannot be opened). closeAll runs before
  // the frame closes: false keeps the program open.
  struct DocumentCommands {
    std::function<void()> fileNew, fileOpen, fileSave, fileSaveAs, fileClose;
    std::function<bool()> closeAll;
  };
  void SetDocumentCommands(DocumentCommands commands);
  // Save, Save As and Close are enabled only while a document window is active, and so are the
  // document windows' own keys: Ctrl+A (Open), F6 and Shift+F6 (next and previous pane of the
  // window), Shift+F1 (context help).
  void EnableActiveDocumentCommands(bool enabled);
  // Gives the focus to the next (step 1) or previous (-1) pane of the active document window,
  // the last one followed by the first.
  void FocusNextPane(int step);
  // File > Open: the document windows' open command; without one it says that drawings cannot
  // be opened.
  void OnFileOpen();
  // Settings > Unit of measurement: the units dialog on the program's units object.
  void OnUnitaMisura();
  // Settings > CAD Options, CAM Options: the options sheet of that kind over the program's
  // options, applied to every registered document of the kind; its result.
  int OnOptions(optionsheets::SheetKind kind);

  // The combo boxes inside the format toolbars (null until the toolbars exist).
  QComboBox* m_pComboLayerCad = nullptr;
  QComboBox* m_pComboColoreCad = nullptr;
  QComboBox* m_pComboColoreRiempimento = nullptr;
  QComboBox* m_pComboTrasparenza = nullptr;
  QComboBox* m_pComboLayerCam = nullptr;
  QComboBox* m_pComboColoreCam = nullptr;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;
  // Child windows coming, going and changing their titles refresh the tab bar.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CreateMenus();
  void CreateDocumentKeys();
  void CreateLanguageMenu();
  // "Projects" (menu and main toolbar): runs the Projects dialog; disabled while no one has
  // filled the start-up's hook.
  void ConnectProjectsCommand(QAction& action);
  void ImpostaToolbarPrimoAvvio();
  void CreaTutteLeToolbar();
  bool CreaToolbar(int id, const std::string& name);
  void InsertCombos(QToolBar& bar, int id);
  void RestoreBarState();
  void SaveBarState();
  void OnSubWindowActivated();
  void ScheduleTabUpdate();
  // Tools menu: the options sheets, the command aliases and the toolbar customisation.
  void CreateToolsMenu();
  void SaveToolbarLayouts();
  void OnOpenRequestTimer();

  QSize screen_;
  QMdiArea* mdi_;
  CTabMDI* tabs_;
  CSfondoMDI* background_;
  bool tabUpdatePending_ = false;
  std::vector<std::pair<QPointer<QObject>, std::function<void(QMdiSubWindow*)>>> deactivations_;
  CStatusBarPanes* m_wndStatusBar;
  int m_nUltimaToolbar = 0;
  int fullScreen_ = 0;
  std::vector<int> savedToolbars_;
  std::vector<int> m_aIdToolbar;
  std::vector<std::string> m_aNomiToolbar;
  std::vector<QToolBar*> toolbars_;  // parallel to m_aIdToolbar; owned by the frame's widgets
  std::optional<std::filesystem::path> importedLayout_;
  bool barStateRestored_ = false;
  QTimer openRequestTimer_;
  std::function<void(const std::filesystem::path&)> openDocument_;
  std::function<bool(const std::filesystem::path&)> openHandedDrawing_;
  DocumentCommands documentCommands_;
  QAction* fileNew_ = nullptr;
  QAction* fileSave_ = nullptr;
  QAction* fileSaveAs_ = nullptr;
  QAction* fileClose_ = nullptr;
  std::vector<QAction*> documentKeys_;
};

namespace documents {
// The document opening of a frame without document windows (a test's frame): it names the file
// and says that drawings cannot be opened.
void RefuseToOpen(const std::filesystem::path& file);
}  // namespace documents
