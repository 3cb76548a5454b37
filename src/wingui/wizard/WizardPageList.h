// The page classes of the project wizard, by step: the one list the sheet is built from. A step
// without a class of its own runs as the plain page base, which takes nothing into the project;
// the sheet's validation of that step still runs on the project as it stands.
#pragma once
#include <span>

#include "wingui/wizard/WizardPage.h"

namespace wingui {

using PageFactory = CProgettoPageBase* (*)();
struct PageItem {
  int passo;  // the step index the class fills
  PageFactory create;
};

// The factory of a page class with a default constructor, for one line of the list.
template <class Page>
CProgettoPageBase* CreatePageOf() {
  return new Page;
}

// The registered page classes (WizardPageList.cpp).
std::span<const PageItem> RegisteredPages();

// A new page for step: the class registered for it in list, else the plain base page. The caller
// owns the page (the sheet takes it).
CProgettoPageBase* CreatePage(int passo, std::span<const PageItem> list = RegisteredPages());

}  // namespace wingui
