// The CAM child frame (see ChildFrameCam.h).
#include "docwindows/frame/ChildFrameCam.h"

#include <algorithm>

#include <QSplitter>

#include "annotation/styles/palette/Palette.h"
#include "annotation/styles/text/StileTesto.h"
#include "app/controls/Icons.h"
#include "app/errors/TraceLog.h"
#include "app/frame/AppWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/frame/SplitterWndEx.h"
#include "app/frame/StatusBarPanes.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocCam.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/frame/CamPane.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/frame/DocumentViewLink.h"
#include "docwindows/paint/CadViewPainter.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/status/StatusDialogBarCam.h"
#include "docwindows/view/ViewCam.h"
#include "docwindows/view/ViewCamTree.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"
#include "settings/options/OpzioniGlobali.h"

namespace docwindows {

namespace {

// The toolbars a CAM window shows, in this order (the CAM toolbar first; the last relays out).
constexpr int kCamWindowToolbars[] = {469, 131, 130, 134, 135};
constexpr int kTreeInitialWidth = 150;
constexpr int kInitialPaneSize = 100;
constexpr const char* kSwitchTraceText = "Switch to ";
// The status bar's message pane is the main frame's client width less this; the CAM strip's pane.
constexpr int kMessagePaneMargin = 500;
constexpr std::uint32_t kStripPaneId = kTemplateStatusDialogBarCam;
constexpr int kStripPaneWidth = 720;

// The CAM view as its document and frame see it.
using CamViewLink = DocumentViewLink<CViewCam>;

}  // namespace

}  // namespace docwindows

CChildFrameCam::CChildFrameCam(CDocCam& document, CMainFrame* mainFrame)
    : DocumentFrame(document), mainFrame_(mainFrame) {
  setObjectName(QStringLiteral("CChildFrameCam"));
  setWindowIcon(icons::Themed(kDrawingIcon));
  RefreshTitle();
}

CChildFrameCam::~CChildFrameCam() {
  // The commands and the pane reach the view and the tree: they go first, then the panes while
  // the document is sure to exist.
  commands_.reset();
  delete outer_;
  outer_ = nullptr;
  pane_.reset();
}

bool CChildFrameCam::OnCreateClient() {
  // Splitter 0: the tree beside splitter 1, which holds the view over the command pane; both
  // remember their pane sizes.
  auto* outer = new CSplitterWndEx(0, this);
  outer_ = outer;
  outer_->setObjectName(QStringLiteral("CamOuterSplitter"));
  tree_ = new CViewCam_Tree(document_, outer_);
  docwindows::ViewSite site;
  site.mainWindow = mainFrame_;
  if (mainFrame_ != nullptr) site.mdiArea = &mainFrame_->MdiArea();
  view_ = new CViewCam(document_, site, nullptr);
  view_->SetPainter(std::make_unique<paint::CadViewPainter>(true));
  link_ = new docwindows::CamViewLink(*view_, document_);
  pane_ = docwindows::MakeCamPane(*view_, nullptr);
  if (pane_ == nullptr) {
    // A CAM window works through its command line: without one the window is not made.
    AddTraceLine("CChildFrameCam::OnCreateClient: no command line is installed for the CAM view");
    delete view_;
    view_ = nullptr;
    link_ = nullptr;
    delete outer_;
    outer_ = nullptr;
    tree_ = nullptr;
    return false;
  }
  outer->Create(tree_, nullptr, true);
  inner_ = outer->CreateNested(1, view_, pane_->Widget(), false);
  inner_->setObjectName(QStringLiteral("CamInnerSplitter"));
  inner_->setStretchFactor(0, 1);
  inner_->setStretchFactor(1, 0);
  inner_->setCollapsible(0, false);
  outer_->setStretchFactor(0, 0);
  outer_->setStretchFactor(1, 1);
  if (outer->HasSavedState()) {
    outer->LoadState();
  } else {
    outer_->setSizes(
        {std::max(docwindows::kTreeInitialWidth, tree_->WidthForRows()), docwindows::kInitialPaneSize * 10});
  }
  setWidget(outer_);

  commands_ = std::make_unique<docwindows::CamViewCommands>(document_, *view_, *tree_, *pane_);
  tree_->onSelectionChanged = [this] { commands_->Redraw(); };
  tree_->onOutcome = [this](const cam::ToolpathCommandOutcome& out) {
    pane_->ShowMessage(out.message);
    commands_->Redraw();
  };
  tree_->onCharacter = [this](char c) { pane_->TypeCharacter(static_cast<unsigned char>(c), true); };
  tree_->fillContextMenu = [this](QMenu& menu) { commands_->FillToolpathMenu(menu); };
  created_ = true;
  return true;
}

void CChildFrameCam::OnMDIActivate(bool activate) {
  if (!activate) {
    if (!active_) return;
    active_ = false;
    docwindows::LetGoOfWindow(mainFrame_, CreatedView());
    return;
  }
  active_ = true;
  CDisegnoCam& drawing = *document_.GetDisegno();
  if (created_) {
    view_->RefillCombos();
    if (mainFrame_ != nullptr) {
      docwindows::TakeMessagePane(*mainFrame_, docwindows::kMessagePaneMargin);
      CStatusBarPanes& bar = mainFrame_->StatusBarPanes();
      app::PaneInfo info;
      // A new strip of drawing aids for this window's view on every activation.
      auto* strip = new CStatusDialogBarCam(&bar);
      strip->view_ = view_;
      strip->OnInitDialog();
      view_->statusDialogBar_ = strip;
      bar.AddPane(docwindows::kStripPaneId, bar.GetCount());
      const int index = bar.CommandToIndex(docwindows::kStripPaneId);
      if (index < 0) return;  // no pane for the strip: the rest of the activation is skipped
      if (bar.GetPaneInfo(index, info)) {
        info.width = docwindows::kStripPaneWidth;
        bar.SetPaneInfo(index, info);
      }
      bar.AttachControl(strip, docwindows::kStripPaneId, true);
      strip->show();
    }
    pane_->Widget()->setFocus();
    annotation::SetCurrentPalette(drawing.Content().palette);
    view_->ImpostaCursoreClasse(docwindows::kViewCursorResource);
    commands_->Redraw();
    view_->SetViewActive(true);
    g_GlobalOptions.TollUnits = drawing.GetParams().geometricZero;
    drawing.SetTolerancesFromExtents();
    docwindows::SetCurrentFilePath(document_.GetPathName());
    AddTraceLine(docwindows::kSwitchTraceText + document_.GetPathName());
    if (const CVessaCurves* container = drawing.GetContainer()) g_CurrentUnitsFactor = container->GetUnitsFactor();
  }
  if (mainFrame_ == nullptr) return;
  docwindows::ShowWindowToolbars(*mainFrame_, docwindows::kCamWindowToolbars);
}

bool CChildFrameCam::MayClose() { return document_.CanCloseFrame() && document_.OnCloseDocument(); }
