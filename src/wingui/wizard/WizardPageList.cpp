// The wizard's page classes by step (see WizardPageList.h). The list is code, not a run-time
// registration from each page's own file: the library is static, and a page file that registered
// itself from a static object would be dropped by the linker when nothing else refers to it.
#include "wingui/wizard/WizardPageList.h"

#include <vector>

#include "wingui/panels/PanelsSettingPage.h"
#include "wingui/picture/PicturePage.h"
#include "wingui/wingplan/WingPlanPage.h"
#include "wingui/wizard/AngledTipsPage.h"
#include "wingui/wizard/GeneralPage.h"
#include "wingui/wizard/LastPage.h"

namespace wingui {

std::span<const PageItem> RegisteredPages() {
  // One line per page class, in step order, with the page's header included above, e.g.
  //   {kGeneralPage, &CreatePageOf<CProgettoPageGen>},
  static const std::vector<PageItem> pages = {
      {wing::kGeneralPage, &CreatePageOf<CProgettoPageGen>},
      {wing::kPicturePage, &CreatePageOf<CProgettoPageImage>},
      {wing::kPlanformPage, &CreatePageOf<CProgettoPageWingPlan>},
      {wing::kPanelsPage, &CreatePageOf<CProgettoPagePanelsSetting>},
      {wing::kAngledTipsPage, &CreatePageOf<CProgettoPageAngledTips>},
      {wing::kLastPage, &CreatePageOf<CProgettoPageLast>},
  };
  return pages;
}

CProgettoPageBase* CreatePage(int passo, std::span<const PageItem> list) {
  for (const PageItem& item : list)
    if (item.passo == passo && item.create != nullptr) return item.create();
  return new CProgettoPageBase(passo);
}

}  // namespace wingui
