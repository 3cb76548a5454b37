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

std::span<const VocePagina> PagineRegistrate() {
  // One line per page class, in step order, with the page's header included above, e.g.
  //   {kGeneralPage, &CreaPaginaDi<CProgettoPageGen>},
  static const std::vector<VocePagina> pagine = {
      {wing::kGeneralPage, &CreaPaginaDi<CProgettoPageGen>},
      {wing::kPicturePage, &CreaPaginaDi<CProgettoPageImage>},
      {wing::kPlanformPage, &CreaPaginaDi<CProgettoPageWingPlan>},
      {wing::kPanelsPage, &CreaPaginaDi<CProgettoPagePanelsSetting>},
      {wing::kAngledTipsPage, &CreaPaginaDi<CProgettoPageAngledTips>},
      {wing::kLastPage, &CreaPaginaDi<CProgettoPageLast>},
  };
  return pagine;
}

CProgettoPageBase* CreaPagina(int passo, std::span<const VocePagina> list) {
  for (const VocePagina& voce : list)
    if (voce.passo == passo && voce.crea != nullptr) return voce.crea();
  return new CProgettoPageBase(passo);
}

}  // namespace wingui
