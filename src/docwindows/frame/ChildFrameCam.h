// CChildFrameCam: the MDI child window of a CAM document: a splitter with the toolpath tree on
// the left and, on the right, the CAM view over the command pane, with the view's toolpath
// commands. Its activation hands the project's tolerance, palette, units and path to the program
// and shows the CAM toolbars; its deactivation puts the program's defaults back; closing it goes
// through the document's save question.
#pragma once
#include <functional>
#include <memory>

#include "docwindows/frame/DocumentFrame.h"

class CDocCam;
class CMainFrame;
class CViewCam;
class CViewCam_Tree;
class ICadDocumentView;
class QSplitter;

namespace docwindows {
class CamPane;
class CamViewCommands;
}  // namespace docwindows

class CChildFrameCam : public docwindows::DocumentFrame<CChildFrameCam, CDocCam> {
 public:
  CChildFrameCam(CDocCam& document, CMainFrame* mainFrame);
  ~CChildFrameCam() override;

  // The outer splitter (tree | inner splitter) and the inner one (view over pane). The tree
  // starts 150 pixels wide. The result is the created flag.
  bool OnCreateClient();
  bool Created() const { return created_; }

  CViewCam* GetView() const { return view_; }
  ICadDocumentView* GetViewLink() const { return link_; }
  CViewCam_Tree* GetTree() const { return tree_; }
  docwindows::CamPane* GetPane() const { return pane_.get(); }
  docwindows::CamViewCommands* Commands() const { return commands_.get(); }
  QSplitter* OuterSplitter() const { return outer_; }
  QSplitter* InnerSplitter() const { return inner_; }

  void OnMDIActivate(bool activate);

 protected:
  // No unsaved project is lost: full-screen mode left and the save question first, then the
  // wait for a running backup.
  bool MayClose() override;
  QSplitter* ViewRows() const override { return created_ ? inner_ : nullptr; }
  ICadDocumentView* CreatedView() const override { return created_ ? link_ : nullptr; }

 private:
  CMainFrame* mainFrame_;
  QSplitter* outer_ = nullptr;
  QSplitter* inner_ = nullptr;
  CViewCam_Tree* tree_ = nullptr;
  CViewCam* view_ = nullptr;
  ICadDocumentView* link_ = nullptr;
  std::unique_ptr<docwindows::CamPane> pane_;
  std::unique_ptr<docwindows::CamViewCommands> commands_;
  bool created_ = false;
  bool active_ = false;
};
