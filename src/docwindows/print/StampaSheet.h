// CStampaSheet: the modal "Printing layout setting" sheet on which the LAYOUT command edits the
// current print area: page 1 always, page 2 while the area is not the full drawing, pages 3 and 4
// for a printer or page 5 for a raster file. The pages edit a copy of the area; the caller commits
// it (RunPrintLayout does so on OK as one undo step) and Cancel leaves the area untouched.
#pragma once
#include <memory>
#include <vector>

#include "app/help/ContextHelp.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/printareas/PrintAreaData.h"

class CCadDC;
class CCadElement;
class CDisegnoCore;
class CVessaCurves;

namespace print {

// Template ids of the sheet's pages and the sheet's caption string.
inline constexpr int kSheetCaption = 478;
inline constexpr int kPageGeneral = 479, kPageArea = 480, kPagePrinter = 481, kPageTiling = 482, kPageRaster = 483;

class StampaPage;

}  // namespace print

class CStampaSheet : public CContextPropertySheet {
 public:
  // newLayout: 0 from the LAYOUT command (the only caller).
  CStampaSheet(CCadElement& area, int newLayout, CVessaCurves* container, CCadDC* screenContext,
               QWidget* parent = nullptr);
  ~CStampaSheet() override;

  CPrintAreaData& Work() { return *scratch_->GetPrintAreaData(); }
  const CPrintAreaData& Work() const { return *scratch_->GetPrintAreaData(); }
  int NewLayout() const { return newLayout_; }
  CVessaCurves* Container() const { return container_; }
  // The frame of the edited copy (full drawing, or no frame yet), as the pages leave.
  void RefreshFrame();
  // Page 1 always; 2 unless the full drawing; 5 for a raster file, else 3 and 4.
  void RebuildPages();
  // The template ids of the pages shown, in order.
  std::vector<int> ShownPages() const;
  print::StampaPage* Page(int templateId) const;

  void accept() override;

 private:
  void OnTabChanged(int index);

  CCadElement& area_;
  int newLayout_;
  CVessaCurves* container_;
  CCadDC* screen_;
  std::unique_ptr<CCadElement> scratch_;   // a print-area element holding the edited copy
  std::vector<print::StampaPage*> pages_;  // owned by the sheet (parented)
  int shownIndex_ = -1;
};

// The LAYOUT command: the sheet on the drawing's current print area; OK writes the edited copy
// into the area as one undo step. Returns true on OK.
bool RunPrintLayout(CCadElement& area, CDisegnoCore& drawing, CCadDC* screenContext, QWidget* parent);
// The same after the sheet ran (tests drive the sheet themselves): commits its copy.
void CommitPrintLayout(const CStampaSheet& sheet, CCadElement& area, CDisegnoCore& drawing);
