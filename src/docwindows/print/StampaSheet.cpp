// The print options sheet (see StampaSheet.h): the copy it edits, the page set, page enter and
// leave, and the LAYOUT command's commit as one undo step.
#include "docwindows/print/StampaSheet.h"

#include <QPushButton>
#include <QTabWidget>

#include "app/help/HelpRouting.h"
#include "docwindows/print/StampaPages.h"
#include "docwindows/printer/AppPrinter.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/undo/UndoDisegno.h"

using namespace print;

// Lets the pages edit a scratch print-area element and writes it to the real one only on commit.
// The constructor fills the scratch copy before it builds the pages, since their constructors read
// it. OnTabChanged then stores the page being left and loads the one entered, with shownIndex_
// remembering which that is. RebuildPages changes the tab set without those calls. accept stores
// the last page, and CommitPrintLayout copies the result under one undo operation.
CStampaSheet::CStampaSheet(CCadElement& area, int newLayout, CVessaCurves* container, CCadDC* screenContext,
                           QWidget* parent)
    : CContextPropertySheet(kSheetCaption, parent),
      area_(area),
      newLayout_(newLayout),
      container_(container),
      screen_(screenContext),
      scratch_(std::make_unique<CCadElement>(0)) {
  // Gives the scratch element its print area; Work() dereferences that pointer unchecked, so this
  // must come first.
  scratch_->SetDefaultPrintArea(nullptr);
  if (const CPrintAreaData* d = area.GetPrintAreaData()) {
    Work().Copy(*d);
    if (!newLayout_ && !Work().toRasterFile) GetAppPrinter().SetPrinterFromDevMode(Work().printerSettings, true);
    if (Work().printAll) scratch_->BuildPrintAreaFrame(container_, nullptr);
  }
  pages_ = {new StampaPageGeneral(*this), new StampaPageArea(*this), new StampaPagePrinter(*this),
            new StampaPageTiling(*this), new StampaPageRaster(*this)};
  // Parenting makes the sheet delete the pages, including those not in a tab.
  for (StampaPage* p : pages_) p->setParent(this), p->hide();
  Tabs().addTab(pages_[0], QString::fromUtf8(pages_[0]->Title()));
  RebuildPages();
  connect(&Tabs(), &QTabWidget::currentChanged, this, &CStampaSheet::OnTabChanged);
  // The area is edited on its own: no Apply.
  if (area.GetPrintAreaData())
    for (QPushButton* b : findChildren<QPushButton*>(Qt::FindDirectChildrenOnly))
      if (app::ControlId(*b) == kSheetApplyId) b->hide();
  // The first tab was added before the connection, so its SetActive is started by hand.
  // shownIndex_ already equals this index, so no KillActive stores the still unfilled edits.
  OnTabChanged(Tabs().currentIndex());
}

CStampaSheet::~CStampaSheet() = default;

void CStampaSheet::RefreshFrame() { scratch_->RebuildPrintAreaIfNeeded(container_, nullptr); }

void CStampaSheet::RebuildPages() {
  QTabWidget& tabs = Tabs();
  // Removing tabs could change the current index and run OnTabChanged halfway through. removeTab
  // does not delete the page, so its controls keep their state.
  const QSignalBlocker block(&tabs);
  while (tabs.count() > 1) tabs.removeTab(1);
  auto add = [&](int id) {
    StampaPage* p = Page(id);
    tabs.addTab(p, QString::fromUtf8(p->Title()));
  };
  if (!Work().printAll) add(kPageArea);
  if (Work().toRasterFile) {
    add(kPageRaster);
  } else {
    add(kPagePrinter);
    add(kPageTiling);
  }
  shownIndex_ = tabs.currentIndex();
}

std::vector<int> CStampaSheet::ShownPages() const {
  std::vector<int> ids;
  QTabWidget& tabs = const_cast<CStampaSheet*>(this)->Tabs();
  for (int i = 0; i < tabs.count(); ++i)
    if (auto* p = dynamic_cast<StampaPage*>(tabs.widget(i))) ids.push_back(p->TemplateId());
  return ids;
}

StampaPage* CStampaSheet::Page(int templateId) const {
  for (StampaPage* p : pages_)
    if (p->TemplateId() == templateId) return p;
  return nullptr;
}

void CStampaSheet::OnTabChanged(int index) {
  QTabWidget& tabs = Tabs();
  if (shownIndex_ >= 0 && shownIndex_ < tabs.count() && shownIndex_ != index)
    if (auto* left = dynamic_cast<StampaPage*>(tabs.widget(shownIndex_))) left->KillActive();
  shownIndex_ = index;
  if (auto* p = dynamic_cast<StampaPage*>(tabs.widget(index))) p->SetActive();
}

void CStampaSheet::accept() {
  // The current page has not been left by a tab change, so its edits are stored here; without this
  // they would be lost on OK.
  if (auto* p = dynamic_cast<StampaPage*>(Tabs().currentWidget())) p->KillActive();
  CContextPropertySheet::accept();
}

void CommitPrintLayout(const CStampaSheet& sheet, CCadElement& area, CDisegnoCore& drawing) {
  CPrintAreaData* d = area.GetPrintAreaData();
  if (d == nullptr) return;
  drawing.BeginUndoOperation(kUndoChange);
  // Recorded before the copy below, so that undo gets the element's old state.
  if (CUndoDisegno* undo = drawing.GetRecorder()) undo->RecordElement(area, 1);
  d->Copy(sheet.Work());
  area.BuildPrintAreaFrame(drawing.GetContainer(), nullptr);
  area.SetModifiedFlag(true);
  drawing.PushUndo();
}

bool RunPrintLayout(CCadElement& area, CDisegnoCore& drawing, CCadDC* screenContext, QWidget* parent) {
  CStampaSheet sheet(area, 0, drawing.GetContainer(), screenContext, parent);
  // On Cancel the sheet and its scratch copy are simply dropped, and no undo step is opened.
  if (sheet.exec() != QDialog::Accepted) return false;
  CommitPrintLayout(sheet, area, drawing);
  return true;
}
