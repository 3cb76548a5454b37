// The single-object pick dialog: the candidate list, the blink timer and the view's repaints.
#include "docwindows/dialogs/PickObjectDialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTimerEvent>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "annotation/dialogs/SelectionChoices.h"
#include "drawing/element/CadElement.h"
#include "editing/ElementTypeNames.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

namespace docwindows::dialogs {

// Indexed by blink_ % 2. BlinkStep counts up before it draws, so the first step after a change of
// row is green (1 % 2) and the second red (2 % 2).
constexpr annotation::ColourRef kBlinkColours[2] = {annotation::MakeColourRef(255, 0, 0),
                                                    annotation::MakeColourRef(0, 255, 0)};
constexpr int kBlinkPenWidth = 3;
constexpr int kTypeColumnWidth = 120;
constexpr int kIdColumnWidth = 100;

}  // namespace docwindows::dialogs

using namespace docwindows::dialogs;

// Only builds the controls. The candidates are public members that the caller fills afterwards, so
// the list is not loaded until showEvent.
CDialSelezionaOggetto::CDialSelezionaOggetto(QWidget* parent) : CContextDialog(kTemplatePickObject, parent) {
  setWindowTitle(QStringLiteral("Select single object :"));
  auto* layout = new QVBoxLayout(this);
  list_ = new QTreeWidget(this);
  app::SetControlId(*list_, kIdPickList);
  list_->setRootIsDecorated(false);
  list_->setSelectionMode(QAbstractItemView::SingleSelection);
  list_->setSelectionBehavior(QAbstractItemView::SelectRows);
  list_->setHeaderLabels({QString::fromStdString(platform::LoadString(platform::kStrColumnElementType)),
                          QString::fromStdString(platform::LoadString(platform::kStrColumnElementId))});
  list_->header()->resizeSection(0, kTypeColumnWidth);
  list_->header()->resizeSection(1, kIdColumnWidth);
  layout->addWidget(list_, 1);
  auto* buttons = new QHBoxLayout;
  auto* ok = new QPushButton(QStringLiteral("&OK"), this);
  auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  app::SetControlId(*ok, 1);
  app::SetControlId(*cancel, 2);
  app::SetControlId(*help, 9);
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(ok, &QPushButton::clicked, this, &CDialSelezionaOggetto::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialSelezionaOggetto::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  // Must be connected before FillList runs: choosing the top row there is what sets up the first
  // blinking element.
  connect(list_, &QTreeWidget::currentItemChanged, this, [this] { RowChanged(); });
}

// The timer stops first so that no further step can start, then the highlight is taken off the
// view while blinking_, which it was given, still exists. The view must therefore outlive the
// dialog.
CDialSelezionaOggetto::~CDialSelezionaOggetto() {
  timer_.stop();
  if (view_) view_->ShowTemporaryHighlight(nullptr, 0, 0);
}

void CDialSelezionaOggetto::showEvent(QShowEvent* event) {
  CContextDialog::showEvent(event);
  // A dialog can be shown again after being hidden; the list and the user's choice in it must not
  // be reset then.
  if (started_) return;
  started_ = true;
  move(0, 0);  // the top-left corner of the screen, out of the way of the click
  FillList();
  timer_.start(kPickBlinkMilliseconds, this);
}

void CDialSelezionaOggetto::FillList() {
  list_->clear();
  // The shorter list sets the number of rows, so three ids with two types give two rows and
  // neither vector is read past its end.
  const int count = static_cast<int>(std::min(ids_.size(), types_.size()));
  for (const int i : annotation::PickListOrder(count)) {
    auto* row = new QTreeWidgetItem(list_);
    row->setText(0, QString::fromStdString(GetElementTypeName(types_[static_cast<std::size_t>(i)])));
    row->setText(1, QString::number(ids_[static_cast<std::size_t>(i)]));
    // Rows are not in the order of the caller's lists, so each row carries its candidate's
    // position; chosen_ comes from this and not from the row number.
    row->setData(0, Qt::UserRole, i);
  }
  // Making the top row current runs RowChanged, which sets chosen_ and the blinking copy at once.
  // With no candidates chosen_ keeps its -1.
  if (list_->topLevelItemCount() > 0) {
    list_->setCurrentItem(list_->topLevelItem(0));
    list_->topLevelItem(0)->setSelected(true);
  }
}

// Moves the blinking to the newly current candidate: the old highlight is taken off and the view
// repainted before the new element is looked up.
void CDialSelezionaOggetto::RowChanged() {
  QTreeWidgetItem* row = list_->currentItem();
  if (!row) return;
  chosen_ = row->data(0, Qt::UserRole).toInt();
  blinking_.reset();
  if (view_) {
    view_->ShowTemporaryHighlight(nullptr, 0, 0);
    view_->RepaintNow();
    // BlinkStep flips the selected state, so it works on a copy and the drawing's own element
    // stays untouched. If the view has no element with this id, blinking_ stays null and nothing
    // blinks for that row.
    if (const CCadElement* found = view_->FindElementById(ids_[static_cast<std::size_t>(chosen_)])) {
      blinking_ = std::make_unique<CCadElement>(found->GetId());
      blinking_->Copy(*found);
    }
  }
  // Restarts the colour sequence, so each candidate begins with the same colour.
  blink_ = 0;
}

// Red and green in turn; the copy's selected state flips with each step.
void CDialSelezionaOggetto::BlinkStep() {
  // Counts even when there is nothing to show, so BlinkCount reports timer steps and not
  // highlights drawn.
  ++blink_;
  if (!view_ || !blinking_) return;
  view_->ShowTemporaryHighlight(blinking_.get(), kBlinkColours[blink_ % 2], kBlinkPenWidth);
  blinking_->Select(!blinking_->IsSelected(), 0);
}

void CDialSelezionaOggetto::timerEvent(QTimerEvent* event) {
  // Only the blink timer is handled here; other timers of the dialog go on to the base class.
  if (event->timerId() == timer_.timerId()) {
    BlinkStep();
    return;
  }
  CContextDialog::timerEvent(event);
}

void CDialSelezionaOggetto::moveEvent(QMoveEvent* event) {
  CContextDialog::moveEvent(event);
  if (view_) view_->RepaintNow();  // nothing left behind under the dialog
}

void CDialSelezionaOggetto::accept() {
  // Reads the position again from the current row if it is selected; otherwise the one RowChanged
  // stored last stands.
  if (QTreeWidgetItem* row = list_->currentItem(); row && row->isSelected()) {
    chosen_ = row->data(0, Qt::UserRole).toInt();
  }
  CContextDialog::accept();
}
