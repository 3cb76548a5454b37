// The symbol list with thumbnails and the Select Symbol and New Symbol dialogs on it.
#include "docwindows/dialogs/SymbolDialogs.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "annotation/dialogs/SelectionChoices.h"
#include "annotation/styles/symbols/SymbolThumbnail.h"
#include "annotation/styles/symbols/Symbols.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "render/QtCanvas.h"

namespace docwindows {
namespace {

// Draws the library's symbols into an icon list and runs the two dialogs that pick from it. Both
// constructors get their list from SymbolList, which fills it once, and their button row from
// OkCancelHelp. A symbol is known by its label throughout: the select dialog returns the label of
// the selected item, and the new-symbol dialog copies it into the name box and compares the typed
// name with all labels on OK. Results reach the caller through nameText_, which is written before
// the base accept runs.
constexpr int kThumbnailSide = 32;
constexpr int kThumbnailMargin = 4;

// Gives the OK button back through the reference so that a caller can enable or disable it. The
// returned layout has no parent yet, so the caller must add it to its own layout.
QHBoxLayout* OkCancelHelp(QDialog& dialog, QPushButton*& ok) {
  auto* buttons = new QHBoxLayout;
  ok = new QPushButton(QStringLiteral("&OK"), &dialog);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), &dialog);
  auto* help = new QPushButton(QStringLiteral("&Help"), &dialog);
  app::SetControlId(*ok, 1);
  app::SetControlId(*cancel, 2);
  app::SetControlId(*help, 9);
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  // accept is virtual, so connecting the QDialog member still runs the override of the dialog at
  // hand, with its name checks.
  QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
  QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
  // The static cast is unchecked: the dialog passed in has to be a CContextDialog, as both callers
  // here are.
  QObject::connect(help, &QPushButton::clicked, &dialog, [&dialog] { static_cast<CContextDialog&>(dialog).OnHelp(); });
  return buttons;
}

QListWidget* SymbolList(QWidget& owner) {
  auto* list = new QListWidget(&owner);
  app::SetControlId(*list, kIdSymbolList);
  FillSymbolList(*list);
  return list;
}

}  // namespace

// Clears the list first, so it can be called again to refresh a list after the library has
// changed.
void FillSymbolList(QListWidget& list) {
  list.clear();
  list.setViewMode(QListView::IconMode);
  list.setIconSize(QSize(kThumbnailSide, kThumbnailSide));
  list.setSelectionMode(QAbstractItemView::SingleSelection);
  list.setResizeMode(QListView::Adjust);
  list.setSortingEnabled(true);
  for (int i = 0; i < g_SymbolLibrary.GetSize(); ++i) {
    const CSagoma* symbol = g_SymbolLibrary.GetAt(i);
    // Empty library slots get no item, so a list row is not a library index; sorting breaks that
    // link too. Look symbols up by name.
    if (!symbol) continue;
    QImage picture(kThumbnailSide, kThumbnailSide, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
      // The inner block ends the canvas's life before the picture is converted to a pixmap.
      render::QtCanvas canvas(&picture);
      annotation::DrawSymbolThumbnail(*symbol, canvas, kThumbnailSide, kThumbnailSide, kThumbnailMargin);
    }
    list.addItem(new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString::fromStdString(symbol->GetName())));
  }
  list.sortItems();
}

}  // namespace docwindows

CDialSelezionaSimbolo::CDialSelezionaSimbolo(QWidget* parent) : CContextDialog(kTemplateSelectSymbol, parent) {
  setWindowTitle(QStringLiteral("Select Symbol :"));
  auto* layout = new QVBoxLayout(this);
  list_ = docwindows::SymbolList(*this);
  layout->addWidget(list_, 1);
  QPushButton* ok = nullptr;
  layout->addLayout(docwindows::OkCancelHelp(*this, ok));
  resize(420, 320);
}

// OK closes in any case: without a selection the name is empty.
void CDialSelezionaSimbolo::accept() {
  const QList<QListWidgetItem*> chosen = list_->selectedItems();
  // With nothing selected, nameText_ is not touched and keeps its initial empty string, which
  // callers have to expect after OK.
  if (!chosen.isEmpty()) nameText_ = chosen.front()->text().toStdString();
  CContextDialog::accept();
}

CDialNuovoSimbolo::CDialNuovoSimbolo(QWidget* parent) : CContextDialog(kTemplateNewSymbol, parent) {
  setWindowTitle(QStringLiteral("New Symbol..."));
  auto* layout = new QVBoxLayout(this);
  list_ = docwindows::SymbolList(*this);
  layout->addWidget(list_, 1);
  name_ = new QLineEdit(this);
  app::SetControlId(*name_, kIdSymbolName);
  name_->setMaxLength(annotation::kMaxSymbolNameChars);
  layout->addWidget(name_);
  layout->addLayout(docwindows::OkCancelHelp(*this, ok_));
  // The name box starts empty and textChanged has not fired yet, so OK is disabled by hand. From
  // then on it follows the text; blanks alone enable it and are left to the check in accept.
  ok_->setEnabled(false);
  connect(name_, &QLineEdit::textChanged, this, [this](const QString& text) { ok_->setEnabled(!text.isEmpty()); });
  // The current item can change without being selected, and can be null when the list empties,
  // hence both tests. The selection handler below covers an item that becomes selected afterwards.
  // Clearing the selection leaves the typed name in place.
  connect(list_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item && item->isSelected()) name_->setText(item->text());
  });
  connect(list_, &QListWidget::itemSelectionChanged, this, [this] {
    const QList<QListWidgetItem*> chosen = list_->selectedItems();
    if (!chosen.isEmpty()) name_->setText(chosen.front()->text());
  });
  resize(420, 360);
}

// Closes only when the name passes: a refused name, or any answer but Yes to the overwrite
// question, returns early with the dialog still open and nameText_ unchanged.
void CDialNuovoSimbolo::accept() {
  std::vector<std::string> labels;
  // The labels come from the list as filled at construction, so the overwrite question is about
  // the symbols the user sees.
  for (int i = 0; i < list_->count(); ++i) labels.push_back(list_->item(i)->text().toStdString());
  std::string trimmed;
  switch (annotation::CheckNewSymbolName(name_->text().toStdString(), labels, trimmed)) {
    case annotation::SymbolNameCheck::Refuse:
      platform::ShowMessage(platform::kStrSymbolNameInvalid, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                            platform::MessageIcon::Warning);
      return;
    case annotation::SymbolNameCheck::AskOverwrite:
      if (platform::ShowMessage(platform::kStrSymbolOverwrite, platform::MessageButtons::YesNo,
                                platform::MessageAnswer::No,
                                platform::MessageIcon::Question) != platform::MessageAnswer::Yes) {
        return;
      }
      break;
    case annotation::SymbolNameCheck::Accept:
      break;
  }
  // Stores the name as the check returned it, not the raw text of the box.
  nameText_ = trimmed;
  CContextDialog::accept();
}
