// The attribute input dialog's rows and page buttons over AttributePages.
#include "commandviews/dialogs/InputAttributesDialog.h"

#include <QApplication>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "app/controls/EditControls.h"

namespace commands::dialogs {

// Shows pages of attribute values in one fixed set of row controls and hands the entries back to
// the page logic. ShowPage fills the controls from the current page and StorePage reads them into
// it, so a page turn is always store, move, show. Each row has both an edit and a date picker, of
// which at most one is visible. A flag beside the picker tells a real date from one shown only as
// a placeholder, and an empty optional stands for no date throughout.
QDate ToQDate(const std::optional<CivilDate>& date) {
  return date ? QDate(date->year, date->month, date->day) : QDate();
}

std::optional<CivilDate> FromQDate(const QDate& date) {
  if (!date.isValid()) return std::nullopt;
  return CivilDate{date.year(), date.month(), date.day()};
}

}  // namespace commands::dialogs

using namespace commands::dialogs;

CDialInputAttributes::CDialInputAttributes(const std::string& blockName, CVessaCurves& attributes, QWidget* parent)
    : CContextDialog(kTemplateInputAttributes, parent), pages_(attributes) {
  setWindowTitle(QStringLiteral("Input attribute values"));
  auto* layout = new QVBoxLayout(this);
  auto* name = new QHBoxLayout;
  name->addWidget(new QLabel(QStringLiteral("Block Name : "), this));
  auto* nameText = new QLabel(QString::fromStdString(blockName), this);
  app::SetControlId(*nameText, kIdAttributesBlockName);
  name->addWidget(nameText, 1);
  layout->addLayout(name);
  auto* grid = new QGridLayout;
  for (int k = 0; k < commands::kAttributeRowsPerPage; ++k) {
    RowControls& row = rows_[static_cast<std::size_t>(k)];
    row.label = new QLabel(this);
    row.edit = new CEditCharFilter(this);
    row.date = new QDateEdit(this);
    row.date->setCalendarPopup(true);
    row.date->setDisplayFormat(QStringLiteral("M/d/yyyy"));
    // Three ids a row: row 2 has label 2069, edit 2070 and date 2071.
    app::SetControlId(*row.label, kIdAttributesFirstLabel + 3 * k);
    app::SetControlId(*row.edit, kIdAttributesFirstLabel + 3 * k + 1);
    app::SetControlId(*row.date, kIdAttributesFirstLabel + 3 * k + 2);
    // A change of date turns a placeholder into a real date. ShowPage blocks this signal while it
    // fills the picker itself.
    connect(row.date, &QDateEdit::dateChanged, this,
            [this, k] { rows_[static_cast<std::size_t>(k)].dateValid = true; });
    grid->addWidget(row.label, k, 0);
    grid->addWidget(row.edit, k, 1);
    grid->addWidget(row.date, k, 2);
  }
  grid->setColumnStretch(1, 1);
  layout->addLayout(grid);
  auto* buttons = new QHBoxLayout;
  previous_ = new QPushButton(QStringLiteral("<- Previous page"), this);
  next_ = new QPushButton(QStringLiteral("Next page ->"), this);
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  app::SetControlId(*previous_, kIdAttributesPrevious);
  app::SetControlId(*next_, kIdAttributesNext);
  app::SetControlId(*ok, 1);
  app::SetControlId(*help, 9);
  ok->setDefault(true);
  for (QPushButton* b : {previous_, next_, ok, help}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(previous_, &QPushButton::clicked, this, [this] { Turn(false); });
  connect(next_, &QPushButton::clicked, this, [this] { Turn(true); });
  connect(ok, &QPushButton::clicked, this, &CDialInputAttributes::accept);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  if (pages_.PageCount() < 2) {
    previous_->hide();
    next_->hide();
  }
  // Comes last because it uses the row controls and both page buttons.
  ShowPage();
}

void CDialInputAttributes::ShowPage() {
  previous_->setEnabled(pages_.CanGoBack());
  next_->setEnabled(pages_.CanGoForward());
  const auto rows = pages_.Rows();
  for (int k = 0; k < commands::kAttributeRowsPerPage; ++k) {
    const commands::AttributeRow& row = rows[static_cast<std::size_t>(k)];
    RowControls& c = rows_[static_cast<std::size_t>(k)];
    const bool date = row.present && row.entry == commands::AttributeEntry::Date;
    c.label->setVisible(row.present);
    c.edit->setVisible(row.present && !date);
    c.date->setVisible(date);
    // Hidden rows keep the contents of an earlier page. StorePage still reads them, but Store
    // skips rows that have no attribute.
    if (!row.present) continue;
    c.label->setText(QString::fromStdString(row.label));
    if (date) {
      // A value that is no date shows today's date but stays no date unless the user picks one.
      const QDate shown = ToQDate(row.date);
      // Without the blocker, setDate would emit dateChanged and mark the placeholder as a date the
      // user picked.
      const QSignalBlocker quiet(c.date);
      c.date->setDate(shown.isValid() ? shown : QDate::currentDate());
      c.dateValid = shown.isValid();
    } else {
      c.edit->SetAllowedChars(row.allowed);
      // The limit is set before the text; otherwise a limit of 5 left from the previous page would
      // cut a longer value. 32767 is QLineEdit's own default and lifts such a limit.
      c.edit->setMaxLength(row.maxLength > 0 ? row.maxLength : 32767);
      c.edit->setText(QString::fromStdString(row.text));
    }
  }
}

// Reads both controls of all ten rows whatever their kind; Store uses the text or the date
// according to the attribute's format.
void CDialInputAttributes::StorePage() {
  std::array<commands::AttributeEntryValue, commands::kAttributeRowsPerPage> entries;
  for (int k = 0; k < commands::kAttributeRowsPerPage; ++k) {
    const RowControls& c = rows_[static_cast<std::size_t>(k)];
    entries[static_cast<std::size_t>(k)] = {c.edit->text().toStdString(),
                                            c.dateValid ? FromQDate(c.date->date()) : std::nullopt};
  }
  pages_.Store(entries);
}

void CDialInputAttributes::Turn(bool forward) {
  // Has to come before the move: Store writes to the current page, so after it the entries would
  // land in the attributes of another page.
  StorePage();
  if (forward)
    pages_.Next();
  else
    pages_.Previous();
  ShowPage();
}

void CDialInputAttributes::accept() {
  // Only the page on screen is left to store, as Turn has stored the pages left earlier.
  StorePage();
  pages_.MarkEntered();
  CContextDialog::accept();
}

namespace commands {

void AskAttributeValues(const std::string& blockName, CVessaCurves& attributes) {
  CDialInputAttributes dialog(blockName, attributes, QApplication::activeWindow());
  // The pages are worked out in the constructor, so the dialog is built first and dropped unshown
  // when there is nothing to ask.
  if (dialog.Pages().FirstIndex() < 0) return;
  dialog.exec();
}

}  // namespace commands
