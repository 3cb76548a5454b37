// The Edit Tool dialog's controls over cam::ToolEditForm, its diagram and profile picture.
#include "docwindows/toolpaths/EditToolDialog.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/controls/ComboBoxSuper.h"
#include "app/controls/EditControls.h"
#include "app/controls/Icons.h"
#include "docwindows/toolpaths/ToolPictures.h"
#include "drawing/container/VessaCurves.h"
#include "platform/messages/Message.h"

namespace docwindows::toolpaths {

// Shows one tool in a grid of edits and combos, beside a diagram of its type and a drawing of its
// profile. OnInitDialog builds a form from the public tool member, and from then on the form holds
// the edited state: each handler tells it which edit has the focus, passes on the change and then
// refreshes the controls from it. The edits are kept in a map by control id, which is how typing,
// refreshing and error focus find them. The pictures are painted through an event filter on two
// plain frames. Only accept copies the form's tool back into the member, so Cancel never reaches
// that copy.
constexpr int kTypeColumnWidth = 100;
constexpr int kTypeRowHeight = 20;
constexpr int kDiagramSide = 125;
constexpr int kPreviewWidth = 220;
constexpr int kPreviewHeight = 180;

template <typename Widget>
Widget* Tagged(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

}  // namespace docwindows::toolpaths

using namespace docwindows::toolpaths;

CDialEditTool::CDialEditTool(QWidget* parent) : CContextDialog(kTemplateEditTool, parent) {
  setWindowTitle(QStringLiteral("Edit Tool"));
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  int row = 0;
  // Adds one labelled row and registers the edit in edits_, which is what connects it to Typed and
  // has ShowTexts refresh it. The combos are placed by hand but advance the same row counter, so
  // the order of these calls is the order on screen. labelOut keeps a caption whose text changes
  // later.
  auto addEdit = [&](int id, QLineEdit* edit, const char* label, QLabel** labelOut = nullptr) {
    Tagged(edit, id);
    auto* caption = new QLabel(QString::fromUtf8(label), this);
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row++, 1);
    edits_[id] = edit;
    if (labelOut != nullptr) *labelOut = caption;
    return edit;
  };
  addEdit(cam::kIdToolDescription, new QLineEdit(this), "Description :");
  type_ = Tagged(new CComboBoxSuper(this), cam::kIdToolType);
  grid->addWidget(new QLabel(QStringLiteral("Tool type :"), this), row, 0);
  grid->addWidget(type_, row++, 1);
  addEdit(cam::kIdToolNumber, new CEditIntegerPos(this), "Tool number :");
  units_ = Tagged(new QComboBox(this), cam::kIdToolUnits);
  units_->addItems({QStringLiteral("mm"), QStringLiteral("inches")});
  grid->addWidget(new QLabel(QStringLiteral("Tool units :"), this), row, 0);
  grid->addWidget(units_, row++, 1);
  rates_ = Tagged(new QComboBox(this), cam::kIdToolRateUnits);
  // Rows follow the order of the rate constants because the row index and rateUnits are exchanged
  // directly, in OnInitDialog and in the activated handler.
  for (int unit = kRateMmPerSec; unit <= kRateFtPerMin; ++unit)
    rates_->addItem(QString::fromStdString(cam::RateUnitName(unit)));
  grid->addWidget(new QLabel(QStringLiteral("Rate units :"), this), row, 0);
  grid->addWidget(rates_, row++, 1);
  addEdit(cam::kIdToolNotes, new QLineEdit(this), "Notes :");
  addEdit(cam::kIdToolDiameter, new CEditNumberPos(this), "Diameter (D) :");
  // The captions start empty; ApplyLayout sets them for the tool type.
  for (std::size_t i = 0; i < cam::kToolDimensionIds.size(); ++i)
    addEdit(cam::kToolDimensionIds[i], new CEditNumberPos(this), "", &dimensionLabels_[i]);
  addEdit(cam::kIdToolStepdown, new CEditNumberPos(this), "Stepdown :");
  addEdit(cam::kIdToolStepover, new CEditNumberPos(this), "Stepover :");
  addEdit(cam::kIdToolSpindleSpeed, new CEditNumberPos(this), "Spindle speed (rpm) :");
  addEdit(cam::kIdToolFeedRate, new CEditNumberPos(this), "Feed Rate ", &feedLabel_);
  addEdit(cam::kIdToolPlungeRate, new CEditNumberPos(this), "Plunge Rate ", &plungeLabel_);
  layout->addLayout(grid);

  auto* right = new QVBoxLayout;
  diagram_ = Tagged(new QFrame(this), kIdEditToolDiagram);
  diagram_->setFrameShape(QFrame::Box);
  diagram_->setFixedSize(kDiagramSide, kDiagramSide + 20);
  // Lets eventFilter paint the frame, so no QFrame subclass is needed.
  diagram_->installEventFilter(this);
  right->addWidget(diagram_, 0, Qt::AlignHCenter);
  preview_ = Tagged(new QFrame(this), kIdEditToolPreview);
  preview_->setFrameShape(QFrame::Box);
  preview_->setMinimumSize(kPreviewWidth, kPreviewHeight);
  preview_->installEventFilter(this);
  right->addWidget(preview_, 1);
  auto* buttons = new QHBoxLayout;
  ok_ = Tagged(new QPushButton(QStringLiteral("OK"), this), 1);
  auto* cancel = Tagged(new QPushButton(QStringLiteral("Cancel"), this), 2);
  auto* help = Tagged(new QPushButton(QStringLiteral("Help"), this), 9);
  ok_->setDefault(true);
  for (QPushButton* b : {ok_, cancel, help}) buttons->addWidget(b);
  right->addLayout(buttons);
  layout->addLayout(right, 1);

  connect(ok_, &QPushButton::clicked, this, &CDialEditTool::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialEditTool::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
  FillTypesAndConnect();
}

// Must run after all edits are added, since it connects those found in edits_ at that moment.
void CDialEditTool::FillTypesAndConnect() {
  type_->SetIcons(ToolTypePictures());
  type_->SetShowIcons(true);
  type_->SetColumnCount(1);
  type_->SetColumnWidth(0, kTypeColumnWidth);
  type_->setMinimumHeight(kTypeRowHeight);
  for (int type = 0; type < kToolTypeCount; ++type) {
    type_->addItem(QString::fromStdString(cam::ToolTypeName(type)));
    // Types from 7 on share icon 7: type 3 gets icon 3, type 9 gets icon 7.
    type_->SetItemIcon(type, std::min(type, 7));
  }

  // textEdited is sent for the user's typing but not for setText, so the rewriting in ShowTexts
  // does not come back into Typed.
  for (const auto& [id, edit] : edits_)
    connect(edit, &QLineEdit::textEdited, this, [this, id = id](const QString& text) { Typed(id, text); });
  // A new type can change which dimensions exist, so the rows are laid out before their texts are
  // filled, and both pictures are repainted.
  connect(type_, &QComboBox::activated, this, [this](int index) {
    form_->SetFocus(FocusedId());
    form_->TypeSelected(index);
    ApplyLayout();
    ShowTexts();
    preview_->update();
    diagram_->update();
  });
  connect(units_, &QComboBox::activated, this, [this](int index) {
    form_->SetFocus(FocusedId());
    form_->ToolUnitsSelected(index);
    ShowTexts();
  });
  connect(rates_, &QComboBox::activated, this, [this](int index) {
    form_->SetFocus(FocusedId());
    form_->RateUnitsSelected(index);
    ShowLabels();
    ShowTexts();
  });
}

CDialEditTool::~CDialEditTool() = default;

int CDialEditTool::DoModal() {
  OnInitDialog();
  return exec();
}

// Makes a new form for every run, so nothing from an earlier run is carried over. The combos are
// set without calling their handlers, which listen to activated, a signal sent for user choices
// only.
void CDialEditTool::OnInitDialog() {
  form_ = std::make_unique<cam::ToolEditForm>(tool);
  type_->setCurrentIndex(form_->Tool().type);
  units_->setCurrentIndex(form_->Tool().toolUnits == kToolUnitsInch ? 1 : 0);
  rates_->setCurrentIndex(form_->Tool().rateUnits);
  ApplyLayout();
  ShowLabels();
  ShowTexts();
  ok_->setEnabled(form_->OkEnabled());
}

// Gives 0 when no edit has the focus, for instance while a combo or a button has it.
int CDialEditTool::FocusedId() const {
  for (const auto& [id, edit] : edits_)
    if (edit->hasFocus()) return id;
  return 0;
}

// Telling the form the focus first makes ShowTexts leave this edit alone while it refreshes the
// dimensions that depend on it. The diagram needs no repaint because it depends on the type only.
void CDialEditTool::Typed(int id, const QString& text) {
  if (!form_) return;
  form_->SetFocus(id);
  form_->TextChanged(id, text.toStdString());
  ShowTexts();
  ok_->setEnabled(form_->OkEnabled());
  preview_->update();
}

// Slot i of the layout belongs to kToolDimensionIds[i] and dimensionLabels_[i], so the three must
// keep the same order. A slot whose field is kNone is hidden with its caption, and a dependent
// dimension is shown but disabled.
void CDialEditTool::ApplyLayout() {
  const auto& layout = form_->Layout();
  for (std::size_t i = 0; i < layout.size(); ++i) {
    QLineEdit* edit = edits_.at(cam::kToolDimensionIds[i]);
    const bool shown = layout[i].field != cam::ToolDimension::kNone;
    edit->setEnabled(true);
    edit->setVisible(shown);
    dimensionLabels_[i]->setVisible(shown);
    dimensionLabels_[i]->setText(QString::fromUtf8(layout[i].label));
    edit->setEnabled(!layout[i].readOnly);
  }
}

void CDialEditTool::ShowLabels() {
  feedLabel_->setText(QString::fromStdString(form_->FeedLabel()));
  plungeLabel_->setText(QString::fromStdString(form_->PlungeLabel()));
}

void CDialEditTool::ShowTexts() {
  for (const auto& [id, edit] : edits_) {
    // Rewriting the edit being typed in would move the cursor and could replace a half-finished
    // number such as "1." under the user's hands.
    if (id == form_->Focus() && edit->hasFocus()) continue;
    const QString text = QString::fromStdString(form_->Text(id));
    if (edit->text() != text) edit->setText(text);
  }
}

bool CDialEditTool::eventFilter(QObject* watched, QEvent* event) {
  // Before OnInitDialog there is no form to draw from, and the frames then paint themselves.
  if (event->type() == QEvent::Paint && form_ && (watched == preview_ || watched == diagram_)) {
    QPainter painter(static_cast<QWidget*>(watched));
    const QRect frame = static_cast<QWidget*>(watched)->rect();
    if (watched == diagram_) {
      painter.fillRect(frame.adjusted(2, 2, -2, -2), Qt::white);
      const QPixmap picture = ToolDiagram(form_->Tool().type);
      // Puts the picture's centre on the frame's. The frame is 125 by 145, with its centre at (62,
      // 72); a 100 by 100 picture has its centre at (49, 49) and is drawn from (13, 23).
      painter.drawPixmap(frame.center() - picture.rect().center(), picture);
    } else {
      // The profile is built anew at each paint from the form's tool, so an update() after a
      // change is enough to show it.
      CVessaCurves profile;
      form_->Tool().DrawShape(profile);
      PaintFittedDrawing(painter, frame, profile);
    }
    // Stops the event here, so the frame's own painting does not run over the picture.
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

// Errors are tested first and can't be overridden; an invalid geometry only asks, with No as the
// default answer. Each refusal returns before the copy, leaving the dialog open and the tool
// member as it was.
void CDialEditTool::accept() {
  form_->SetFocus(FocusedId());
  const cam::ToolEditCheck check = form_->Check();
  if (!check.error.empty()) {
    platform::ShowMessage(check.error, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    // The count test covers a focusId without an edit, for which at() would throw.
    if (QLineEdit* edit = edits_.count(check.focusId) != 0 ? edits_.at(check.focusId) : nullptr) edit->setFocus();
    return;
  }
  if (check.askInvalidGeometry &&
      platform::ShowMessage("This Tool has an invalid geometry (as you can see its drawing is missing), dou you want "
                            "save it?",
                            platform::MessageButtons::YesNo, platform::MessageAnswer::No,
                            platform::MessageIcon::Question) != platform::MessageAnswer::Yes)
    return;
  tool.Copy(form_->Tool());
  CContextDialog::accept();
}
