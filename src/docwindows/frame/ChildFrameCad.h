// CChildFrameCad: the MDI child window of a CAD document: in a two-row splitter the drawing view
// over the command-line pane. It is always shown maximised; its activation hands the active
// window's drawing tolerance, palette, units and path to the program, its deactivation takes
// them back; closing it goes through the document's save question.
#pragma once
#include <functional>

#include "docwindows/frame/DocumentFrame.h"

class CDocCad;
class CMainFrame;
class ICadDocumentView;
class QSplitter;

inline constexpr int kViewInitialSize = 1000;
inline constexpr int kCommandPaneInitialHeight = 20;
// The freedesktop icon of a drawing document, shown in the document windows' corners.
inline constexpr const char* kDrawingIcon = "x-office-drawing";

// Makes the drawing view of a document as a child of parent.
using CadViewFactory = std::function<ICadDocumentView*(CDocCad& document, QWidget* parent)>;

// Makes the command pane under a frame's view (the pane's widget, owned by parent; null: the view
// has none).
using CommandPaneFactory = std::function<QWidget*(ICadDocumentView& view, QWidget* parent)>;

class CChildFrameCad : public docwindows::DocumentFrame<CChildFrameCad, CDocCad> {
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
  // RefreshTitle: the main frame shows the title as "<program> - [<title>]".

  ICadDocumentView* GetView() const { return view_; }
  // Row 1 of the splitter: the installed command pane's widget (null: none is installed).
  QWidget* GetPaneWidget() const { return paneWidget_; }
  QSplitter* Splitter() const { return splitter_; }

  // The rows' heights for a client height (docwindows::ViewRowHeight).
  static int ViewRowHeight(int clientHeight, int frameBorder) {
    return docwindows::ViewRowHeight(clientHeight, frameBorder);
  }

  void OnMDIActivate(bool activate);

 protected:
  // Full-screen mode is left first, so the question comes in the normal frame. No unsaved
  // drawing is lost: the save question, then the document's own refusal (a running script) and
  // its wait for a backup being written.
  bool MayClose() override;
  QSplitter* ViewRows() const override { return splitterCreated_ ? splitter_ : nullptr; }
  ICadDocumentView* CreatedView() const override { return splitterCreated_ ? view_ : nullptr; }

 private:
  CMainFrame& mainFrame_;
  QSplitter* splitter_ = nullptr;
  ICadDocumentView* view_ = nullptr;
  QWidget* paneWidget_ = nullptr;
  bool splitterCreated_ = false;
  bool active_ = false;
};
