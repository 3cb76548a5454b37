// The open windows of one kind of document in the main frame's MDI area, as the CAD and the CAM
// windows each keep them: every document owned beside its frame, the active one, the lookup that
// brings an open file's window to the front, the close of every window, a closed frame's hand-over
// (its document goes only once the frame is deleted), the frames' activation and what the crash
// record counts (modified documents, backup files).
#pragma once
#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QObject>
#include <QPointer>

#include "app/frame/MainFrame.h"
#include "docwindows/document/MyDocument.h"
#include "drawing/document/files/DocumentIo.h"

namespace docwindows {

// A title free among the titles of every window of the area (of any kind), from base.
inline std::string FreeWindowTitle(const QMdiArea& area, const std::string& base) {
  std::vector<std::string> taken;
  for (const QMdiSubWindow* w : area.subWindowList()) taken.push_back(w->windowTitle().toStdString());
  return UnusedTitle(base, taken);
}

// Document: a CMyDocument with GetDisegno(); Frame: a QMdiSubWindow with OnMDIActivate(bool) and
// RefreshTitle().
template <class Document, class Frame>
class DocumentWindowList {
 public:
  explicit DocumentWindowList(CMainFrame& mainFrame) : mainFrame_(mainFrame) {}
  ~DocumentWindowList() { DeleteAll(); }
  DocumentWindowList(const DocumentWindowList&) = delete;
  DocumentWindowList& operator=(const DocumentWindowList&) = delete;

  // Keeps document with the frame create makes for it (create returns null, having deleted what
  // it made, when the frame cannot be set up: the document goes then) and adds the frame to the
  // area. The new frame, or null.
  Frame* Add(std::unique_ptr<Document> document, const std::function<Frame*(Document&)>& create) {
    auto window = std::make_unique<Window>();
    window->document = std::move(document);
    Frame* frame = create(*window->document);
    if (frame == nullptr) return nullptr;
    window->frame = frame;
    mainFrame_.MdiArea().addSubWindow(frame);
    windows_.push_back(std::move(window));
    return frame;
  }

  // The document open at path, its window made the active one; null when no window has it.
  Document* Activate(const std::string& path) {
    std::error_code ec;
    for (auto& w : windows_) {
      const std::string& open = w->document->GetPathName();
      if (!open.empty() && std::filesystem::equivalent(open, path, ec)) {
        mainFrame_.MdiArea().setActiveSubWindow(w->frame);
        return w->document.get();
      }
    }
    return nullptr;
  }

  // The current window when it is of this kind, also while the program has not the focus (a menu
  // run from a script).
  Frame* Active() const { return dynamic_cast<Frame*>(mainFrame_.MdiArea().currentSubWindow()); }

  std::vector<Frame*> Frames() const {
    std::vector<Frame*> frames;
    for (const auto& w : windows_) {
      if (w->frame) frames.push_back(w->frame.data());
    }
    return frames;
  }

  // Every window through its save question; false when one stays open.
  bool CloseAll() {
    for (Frame* frame : Frames()) {
      if (!frame->close()) return false;
    }
    return true;
  }

  // A frame of the list was closed: it leaves the area at once and is deleted once its close has
  // returned; its document goes with it, after the view. False for a frame of another list.
  bool Release(Frame& frame) {
    const auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& w) { return w->frame == &frame; });
    if (it == windows_.end()) return false;
    std::shared_ptr<Document> document(std::move((*it)->document));
    windows_.erase(it);
    mainFrame_.MdiArea().removeSubWindow(&frame);
    QObject::connect(&frame, &QObject::destroyed, [document]() mutable { document.reset(); });
    closing_.erase(std::remove_if(closing_.begin(), closing_.end(), [](const auto& p) { return p.isNull(); }),
                   closing_.end());
    closing_.emplace_back(&frame);
    frame.deleteLater();
    return true;
  }

  // The frames go first (their views still reach the documents); closed windows whose deletion
  // no event loop ran any more take their documents with them now.
  void DeleteAll() {
    for (auto& w : windows_) delete w->frame.data();
    windows_.clear();
    for (QPointer<Frame>& closed : closing_) delete closed.data();
    closing_.clear();
  }

  // Each window's document with its frame (null once the frame is gone), in opening order.
  void ForEach(const std::function<void(Document&, Frame*)>& visit) {
    for (auto& w : windows_) visit(*w->document, w->frame.data());
  }

  void RefreshTitles() {
    for (const auto& w : windows_) {
      if (w->frame) w->frame->RefreshTitle();
    }
  }

  int CountModified() const {
    int count = 0;
    for (const auto& w : windows_) count += w->document->GetDisegno()->GetChanges() > 0 ? 1 : 0;
    return count;
  }

  // The backup files the open documents write, named from their drawings' paths (unnamed and
  // suffix: the drawing kind's unnamed name and backup extension).
  std::vector<std::filesystem::path> BackupPaths(const char* unnamed, const char* suffix) const {
    std::vector<std::filesystem::path> paths;
    for (const auto& w : windows_) {
      const auto names = docio::BackupState::NamesFor(w->document->GetDisegno()->GetPathName(), unnamed, suffix);
      if (names) paths.push_back(names->final);
    }
    return paths;
  }

  // The frames follow the area's activation: every frame of this kind but the new active one lets
  // go before the new one takes over (another kind's deactivation would otherwise undo what the
  // new window just set up), the new one takes over, then changed runs. Owner ends the link.
  void FollowActivation(QObject* owner, std::function<void()> changed) {
    mainFrame_.AddWindowDeactivation(owner, [this](QMdiSubWindow* active) {
      for (Frame* f : Frames()) {
        if (f != active) f->OnMDIActivate(false);
      }
    });
    QObject::connect(&mainFrame_.MdiArea(), &QMdiArea::subWindowActivated, owner,
                     [this, changed = std::move(changed)](QMdiSubWindow* window) {
                       // The program losing the focus is no change of window: the current one stays active.
                       if (window == nullptr) window = mainFrame_.MdiArea().currentSubWindow();
                       if (auto* frame = dynamic_cast<Frame*>(window)) frame->OnMDIActivate(true);
                       changed();
                     });
  }
  // Deleting a frame activates another one: no activation may reach frames half destroyed.
  void StopFollowing(QObject* owner) {
    QObject::disconnect(&mainFrame_.MdiArea(), &QMdiArea::subWindowActivated, owner, nullptr);
    mainFrame_.RemoveWindowDeactivation(owner);
  }

 private:
  struct Window {
    std::unique_ptr<Document> document;
    QPointer<Frame> frame;
  };

  CMainFrame& mainFrame_;
  std::vector<std::unique_ptr<Window>> windows_;
  std::vector<QPointer<Frame>> closing_;  // closed, waiting for their deletion
};

}  // namespace docwindows
