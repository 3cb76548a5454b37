// COpzioniSheet and COpzioniCamSheet: the modal "Options" sheets of the CAD and CAM windows.
// They edit the program's options in place, restore them all on Cancel and push them into every
// open document of their kind on Apply and OK.
#pragma once
#include <vector>

#include "app/help/ContextHelp.h"
#include "app/optionsheets/OptionsPage.h"
#include "app/optionsheets/OptionsSession.h"

namespace optionsheets {

class OptionsSheet : public CContextPropertySheet {
 public:
  OptionsSheet(SheetKind kind, COpzioniGlobali& options, DocumentList documents, CVessaCurves* viewContainer,
               QWidget* parent);

  // Backs the options up, runs the sheet, then applies (OK) or restores (anything else).
  int DoModal();
  // The Apply button: the shown page's controls stored, then the options applied.
  void OnApply();
  OptionsPage& Page(int index) const { return *pages_.at(static_cast<std::size_t>(index)); }
  int PageCount() const { return static_cast<int>(pages_.size()); }
  OptionsSession& Session() { return session_; }

 private:
  void StoreShownPage();

  OptionsSession session_;
  std::vector<OptionsPage*> pages_;
  int shownPage_ = -1;
};

}  // namespace optionsheets

class COpzioniSheet : public optionsheets::OptionsSheet {
 public:
  COpzioniSheet(COpzioniGlobali& options, optionsheets::DocumentList documents, CVessaCurves* viewContainer,
                QWidget* parent = nullptr)
      : OptionsSheet(optionsheets::SheetKind::Cad, options, std::move(documents), viewContainer, parent) {}
};

class COpzioniCamSheet : public optionsheets::OptionsSheet {
 public:
  COpzioniCamSheet(COpzioniGlobali& options, optionsheets::DocumentList documents, CVessaCurves* viewContainer,
                   QWidget* parent = nullptr)
      : OptionsSheet(optionsheets::SheetKind::Cam, options, std::move(documents), viewContainer, parent) {}
};
