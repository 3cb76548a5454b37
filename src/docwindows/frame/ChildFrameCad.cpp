// The CAD child frame (see ChildFrameCad.h).
#include "docwindows/frame/ChildFrameCad.h"

#include <algorithm>

#include <QMdiArea>
#include <QSplitter>

#include "app/controls/Icons.h"
#include "app/errors/TraceLog.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/optionsheets/OptionsDocuments.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/document/DocCad.h"
#include "docwindows/document/DocumentGlobals.h"
#include "docwindows/view/ViewBase.h"
#include "drawing/document/Disegno.h"

namespace {

// The toolbars a CAD window shows, in this order (the last relays the frame out).
constexpr int kCadWindowToolbars[] = {278, 294, 295, kToolbarCadFormat};
// The status bar's message pane is the frame's client width less this many pixels.
constexpr int kMessagePaneMargin = 460;
constexpr const char* kSwitchTraceText = "Switch to ";

}  // namespace

namespace {
CommandPaneFactory& PaneFactory() {
  static CommandPaneFactory factory;  // user-interface thread only
  return factory;
}
}  // namespace

void CChildFrameCad::SetCommandPaneFactory(CommandPaneFactory factory) { PaneFactory() = std::move(factory); }

CChildFrameCad::CChildFrameCad(CDocCad& document, CMainFrame& mainFrame)
    : DocumentFrame(document), mainFrame_(mainFrame) {
  // The document's icon in the frame's corner (and in the menu bar while it is maximised).
  setWindowIcon(icons::Themed(kDrawingIcon));
  RefreshTitle();
}

CChildFrameCad::~CChildFrameCad() {
  // The view goes before the frame's own destruction, while its document is sure to exist.
  delete splitter_;
  splitter_ = nullptr;
}

bool CChildFrameCad::OnCreateClient(const CadViewFactory& makeView) {
  splitter_ = new QSplitter(Qt::Vertical, this);
  splitter_->setObjectName(QStringLiteral("CadSplitter"));
  view_ = makeView ? makeView(document_, splitter_) : nullptr;
  if (view_ == nullptr || view_->ViewWidget() == nullptr) {
    delete splitter_;
    splitter_ = nullptr;
    view_ = nullptr;
    splitterCreated_ = false;
    return false;
  }
  view_->ViewWidget()->resize(kViewInitialSize, kViewInitialSize);
  splitter_->addWidget(view_->ViewWidget());
  paneWidget_ = PaneFactory() ? PaneFactory()(*view_, splitter_) : nullptr;
  if (paneWidget_ != nullptr) {
    paneWidget_->resize(kViewInitialSize, kCommandPaneInitialHeight);
    splitter_->addWidget(paneWidget_);
  }
  splitter_->setStretchFactor(0, 1);
  splitter_->setStretchFactor(1, 0);
  splitter_->setCollapsible(0, false);
  setWidget(splitter_);
  splitterCreated_ = true;
  return true;
}

void CChildFrameCad::ActivateFrame() { showMaximized(); }

void CChildFrameCad::OnMDIActivate(bool activate) {
  if (!activate) {
    if (!active_) return;
    active_ = false;
    mainFrame_.EnableActiveDocumentCommands(false);
    docwindows::LetGoOfWindow(&mainFrame_, CreatedView());
    return;
  }
  active_ = true;
  optionsheets::SetActiveDocument(&document_);
  CDisegno& drawing = *document_.GetDisegno();
  if (splitterCreated_ && view_ != nullptr) {
    view_->RefillCombos();
    docwindows::TakeMessagePane(mainFrame_, kMessagePaneMargin);
    if (paneWidget_ != nullptr) paneWidget_->setFocus();
    docwindows::TakeDrawingPaletteAndUnits(drawing);
    view_->ImpostaCursoreClasse(docwindows::kViewCursorResource);
    view_->Ridisegna(true);
    view_->SetViewActive(true);
    docwindows::TakeDrawingTolerance(drawing);
    drawing.SetTolerancesFromExtents();
    docwindows::SetCurrentFilePath(document_.GetPathName());
    AddTraceLine(kSwitchTraceText + document_.GetPathName());
  }
  docwindows::ShowWindowToolbars(mainFrame_, kCadWindowToolbars);
}

bool CChildFrameCad::MayClose() {
  document_.PreCloseFrame();
  return document_.SaveModified() && document_.OnCloseDocument();
}
