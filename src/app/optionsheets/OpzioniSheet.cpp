// The options sheets: pages from the tables, the Apply button and the modal run.
#include "app/optionsheets/OpzioniSheet.h"

#include <QPushButton>
#include <QTabWidget>

#include "platform/strings/StringIds.h"

namespace optionsheets {

OptionsSheet::OptionsSheet(SheetKind kind, COpzioniGlobali& options, DocumentList documents,
                           CVessaCurves* viewContainer, QWidget* parent)
    : CContextPropertySheet(platform::kStrOptionsCaption, parent),
      session_(kind, options, std::move(documents), viewContainer) {
  for (PageTable& table : kind == SheetKind::Cad ? CadPages() : CamPages()) {
    const QString caption = QString::fromUtf8(table.caption);
    auto* page = new OptionsPage(std::move(table), kind, options, session_);
    pages_.push_back(page);
    AddPage(page);
    Tabs().setTabText(Tabs().count() - 1, caption);
  }
  // Leaving a page stores its controls; the page shown next shows the options as they are now.
  connect(&Tabs(), &QTabWidget::currentChanged, this, [this](int index) {
    StoreShownPage();
    shownPage_ = index;
    if (index >= 0) Page(index).Load();
  });
  shownPage_ = Tabs().currentIndex();
  for (QPushButton* button : findChildren<QPushButton*>()) {
    if (app::ControlId(*button) == kSheetApplyId) connect(button, &QPushButton::clicked, this, [this] { OnApply(); });
  }
}

void OptionsSheet::StoreShownPage() {
  if (shownPage_ >= 0 && shownPage_ < PageCount()) Page(shownPage_).Store();
}

void OptionsSheet::OnApply() {
  StoreShownPage();
  session_.Apply();
}

int OptionsSheet::DoModal() {
  session_.Open();
  for (OptionsPage* page : pages_) page->Load();
  const int result = exec();
  if (result == QDialog::Accepted) {
    OnApply();
  } else {
    session_.Cancel();
  }
  return result;
}

}  // namespace optionsheets
