// CChildFrameCad: the MDI child window of a CAD document: in a two-row splitter the drawing view
// over the command-line pane. It is always shown maximised; its activation hands the active
// window's drawing tolerance, palette, units and path to the program, its deactivation takes
// them back; closing it goes through the document's save question.
#pragma once
#include <functional>

#include <QMdiSubWindow>

class CDocCad;
class CMainFrame;
class ICadDocumentView;
class QSplitter;

// Row 1 (the command pane) ideally 60 pixels high; row 0 takes the rest, at least 10.
inline constexpr int kCommandPaneHeight = 60;
inline constexpr int kViewPaneMinimumHeight = 10;
inline constexpr int kViewInitialSize = 1000;
inline constexpr int kCommandPaneInitialHeight = 20;
// The freedesktop icon of a drawing document, shown in the document windows' corners.
inline constexpr const char* kDrawingIcon = "x-office-drawing";

// Makes the drawing view of a document as a child of parent.
using CadViewFactory = std::function<ICadDocumentView*(CDocCad& document, QWidget* parent)>;

// Makes the command pane under a frame's view (the pane's widget, owned by parent; null: the view
// has none).
using CommandPaneFactory = std::function<QWidget*(ICadDocumentView& view, QWidget* parent)>;

class CChildFrameCad : public QMdiSubWindow {
 public:
  // Installed once at start-up by the command interpreter; without it a frame holds the view alone.
  static void SetCommandPaneFactory(CommandPaneFactory factory);
  // The frame of document inside the main frame's MDI area (not yet created: OnCreateClient).
  CChildFrameCad(CDocCad& document, CMainFrame& mainFrame);
  ~CChildFrameCad() override;

  // The splitter with the view (row 0, 1000 x 1000) over the command pane (row 1, 1000 x 20).
  // The result is the splitter-created flag.
  bool OnCreateClient(const CadViewFactory& makeView);
  bool SplitterCreated() const { return splitterCreated_; }
  // Shows the frame maximised.
  void ActivateFrame();
  // The window's title: the drawing's path (its title while it has none), marked "*" while the
  // drawing has unsaved changes. The main frame shows it as "<program> - [<title>]".
  void RefreshTitle();

  CDocCad& GetDocument() const { return document_; }
  ICadDocumentView* GetView() const { return view_; }
  // Row 1 of the splitter: the installed command pane's widget (null: none is installed).
  QWidget* GetPaneWidget() const { return paneWidget_; }
  QSplitter* Splitter() const { return splitter_; }

  // The rows' heights for a client height: row 0 max(10, cy - 3 x border - 60), row 1 60.
  static int ViewRowHeight(int clientHeight, int frameBorder);

  // Called when the frame was closed and its document may go (the owner deletes both).
  void SetClosedHandler(std::function<void(CChildFrameCad&)> handler) { onClosed_ = std::move(handler); }
  void OnMDIActivate(bool activate);

 protected:
  void closeEvent(QCloseEvent* e) override;
  void moveEvent(QMoveEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  CDocCad& document_;
  CMainFrame& mainFrame_;
  QSplitter* splitter_ = nullptr;
  ICadDocumentView* view_ = nullptr;
  QWidget* paneWidget_ = nullptr;
  bool splitterCreated_ = false;
  bool active_ = false;
  std::function<void(CChildFrameCad&)> onClosed_;
};
