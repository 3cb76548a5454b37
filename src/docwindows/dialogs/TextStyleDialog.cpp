// The text style dialog's controls, the font lists and the preview painted through the render
// context over a white frame.
#include "docwindows/dialogs/TextStyleDialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include "annotation/render/CadDC.h"
#include "annotation/styles/text/StileTesto.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "app/controls/ComboBoxSuper.h"
#include "app/controls/EditControls.h"
#include "app/controls/Icons.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/values/Rettangolo.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"
#include "render/QtCanvas.h"

namespace docwindows::dialogs {

// Moves a text style between its controls, a working copy and a painted sample. The constructor
// fills the controls from edited_, and ApplyControls carries them back; both the preview and
// accept call it first, so they work on what the controls show at that moment. The preview frame
// is a plain QFrame whose paint events the dialog intercepts and draws itself. style_, the
// caller's object, is assigned only at the end of accept, once the name has passed its check.
constexpr int kFontIconTrueType = 0;
constexpr int kFontIconEngraving = 2;
constexpr int kFontRowHeight = 16;
constexpr int kFontColumnWidth = 100;
constexpr double kPreviewGrowPercent = 10.0;

QLabel* Label(QWidget& owner, const char* text) { return new QLabel(QString::fromUtf8(text), &owner); }

// Returns the pointer it was given, with its type kept, so a widget can be created, given its id
// and stored in one expression.
template <typename Widget>
Widget* Tagged(Widget* widget, int id) {
  app::SetControlId(*widget, id);
  return widget;
}

}  // namespace docwindows::dialogs

using namespace docwindows::dialogs;

// Creates the controls, fills them from edited_ and connects the buttons last. style_ is a
// reference, so the caller's style must outlive the dialog. nameAtOpening_ keeps the original name
// for the check in accept, because ApplyControls overwrites the one in edited_.
CDialStileTesto::CDialStileTesto(CStileTesto& style, int unused, QWidget* parent)
    : CContextDialog(kTemplateTextStyle, parent), style_(style), edited_(style), nameAtOpening_(style.name) {
  (void)unused;
  setWindowTitle(QStringLiteral("Text style"));
  auto* layout = new QHBoxLayout(this);
  auto* grid = new QGridLayout;
  name_ = Tagged(new QLineEdit(QString::fromStdString(edited_.name), this), kIdTextStyleName);
  font_ = Tagged(new CComboBoxSuper(this), kIdTextStyleFont);
  fontStyle_ = Tagged(new QComboBox(this), kIdTextStyleFontStyle);
  height_ = Tagged(new CEditNumberPos(this), kIdTextStyleHeight);
  upsideDown_ = Tagged(new QCheckBox(QStringLiteral("Upside down"), this), kIdTextStyleUpsideDown);
  backwards_ = Tagged(new QCheckBox(QStringLiteral("Backwards"), this), kIdTextStyleBackwards);
  width_ = Tagged(new CEditNumberPos(this), kIdTextStyleWidth);
  oblique_ = Tagged(new CEditNumber(this), kIdTextStyleOblique);
  int row = 0;
  grid->addWidget(Label(*this, "Text style name :"), row, 0);
  // The label and its field share a row; row moves on with the last widget placed in it.
  grid->addWidget(name_, row++, 1, 1, 2);
  grid->addWidget(Label(*this, "Font name :"), row, 0);
  grid->addWidget(font_, row++, 1, 1, 2);
  grid->addWidget(Label(*this, "Font style :"), row, 0);
  grid->addWidget(fontStyle_, row++, 1, 1, 2);
  grid->addWidget(Label(*this, "Font height :"), row, 0);
  grid->addWidget(height_, row++, 1);
  grid->addWidget(upsideDown_, row, 0);
  grid->addWidget(backwards_, row++, 1, 1, 2);
  grid->addWidget(Label(*this, "Width factor :"), row, 0);
  grid->addWidget(width_, row++, 1);
  grid->addWidget(Label(*this, "Oblique angle :"), row, 0);
  grid->addWidget(oblique_, row, 1);
  grid->addWidget(Label(*this, "\u00b0"), row++, 2);
  layout->addLayout(grid);

  auto* right = new QVBoxLayout;
  auto* group = new QGroupBox(QStringLiteral(" Preview : "), this);
  auto* groupLayout = new QVBoxLayout(group);
  auto* textLine = new QHBoxLayout;
  previewText_ =
      Tagged(new QLineEdit(QString::fromUtf8(annotation::kTextStylePreviewText), group), kIdTextStylePreviewText);
  auto* update = Tagged(new QPushButton(QStringLiteral("Update preview ->"), group), kIdTextStyleUpdatePreview);
  // A push button in a dialog becomes the default while it has the focus. Switching that off
  // leaves OK as the default button.
  update->setAutoDefault(false);
  textLine->addWidget(previewText_, 1);
  textLine->addWidget(update);
  groupLayout->addLayout(textLine);
  preview_ = Tagged(new QFrame(group), kIdTextStylePreview);
  preview_->setFrameShape(QFrame::Box);
  preview_->setMinimumSize(260, 120);
  // Sends the frame's events through eventFilter, which is where the preview gets painted.
  preview_->installEventFilter(this);
  groupLayout->addWidget(preview_, 1);
  right->addWidget(group, 1);
  auto* buttons = new QHBoxLayout;
  auto* ok = Tagged(new QPushButton(QStringLiteral("&OK"), this), 1);
  auto* cancel = Tagged(new QPushButton(QStringLiteral("&Cancel"), this), 2);
  auto* help = Tagged(new QPushButton(QStringLiteral("&Help"), this), 9);
  ok->setDefault(true);
  buttons->addStretch();
  for (QPushButton* b : {ok, cancel, help}) buttons->addWidget(b);
  right->addLayout(buttons);
  layout->addLayout(right, 1);

  // The style named "Standard" cannot be renamed here, though its other settings stay editable.
  name_->setEnabled(edited_.name != "Standard");
  // The kFontIcon constants are positions in this list. The second entry repeats the first so that
  // the engraving icon sits at position 2.
  font_->SetIcons({icons::Themed("font-x-generic").pixmap(kFontRowHeight),
                   icons::Themed("font-x-generic").pixmap(kFontRowHeight),
                   icons::Own("font-engraving").pixmap(kFontRowHeight)});
  font_->SetShowIcons(true);
  font_->SetColumnCount(1);
  font_->SetColumnWidth(0, kFontColumnWidth);
  FillFontNames();
  FillFontStyles();
  const annotation::TextStyleControls shown = annotation::ControlsOfStyle(edited_);
  height_->SetValue(shown.height, 2);
  width_->SetValue(shown.widthFactor, 2);
  oblique_->SetValue(shown.obliqueDegrees, 1);
  backwards_->setChecked(shown.backwards);
  upsideDown_->setChecked(shown.upsideDown);

  connect(update, &QPushButton::clicked, this, &CDialStileTesto::OnUpdatePreview);
  connect(ok, &QPushButton::clicked, this, &CDialStileTesto::accept);
  connect(cancel, &QPushButton::clicked, this, &CDialStileTesto::reject);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

// Scalable fonts (what the desktop has instead of TrueType ones) with their icon, engraving fonts
// with theirs; bitmap fonts without one. A font the style names that is not installed is added as
// a row of its own, so it stays selectable.
void CDialStileTesto::FillFontNames() {
  const QStringList families = QFontDatabase::families();
  for (const QString& family : families) {
    // The count before the insertion is the index the new item will get.
    const int row = font_->count();
    font_->addItem(family);
    if (QFontDatabase::isScalable(family)) {
      font_->SetItemIcon(row, IsEngravingFontName(family.toStdString()) != 0 ? kFontIconEngraving : kFontIconTrueType);
    }
  }
  const QString wanted = QString::fromStdString(edited_.faceName);
  int selected = -1;
  // Stops at the first family that begins with the style's font name, ignoring case: "arial"
  // matches "Arial", but also "Arial Black" if that comes first. An empty name skips the search.
  for (int i = 0; i < font_->count() && selected < 0 && !wanted.isEmpty(); ++i) {
    if (font_->itemText(i).startsWith(wanted, Qt::CaseInsensitive)) selected = i;
  }
  if (selected < 0 && !wanted.isEmpty()) {
    selected = font_->count();
    font_->addItem(wanted);
  }
  // Still -1 when the style names no font, which leaves the combo without a selection;
  // ApplyControls then does not set a font name.
  font_->setCurrentIndex(selected);
}

// The row number serves as the style's kind, so the strings must have consecutive ids starting at
// kStrFontStyleNormal, in the order of the kinds.
void CDialStileTesto::FillFontStyles() {
  fontStyle_->clear();
  for (int i = 0; i < annotation::kFontStyleRows; ++i) {
    fontStyle_->addItem(QString::fromStdString(platform::LoadString(platform::kStrFontStyleNormal + i)));
  }
  // A kind beyond the last row shows the first row instead of an empty combo.
  fontStyle_->setCurrentIndex(edited_.kind < annotation::kFontStyleRows ? edited_.kind : 0);
}

// Writes only to edited_, so it can run at every repaint without touching the caller's style. An
// empty font style selection counts as row 0, and without a selected font fontName keeps its
// default.
void CDialStileTesto::ApplyControls() {
  annotation::TextStyleControls c;
  c.name = name_->text().toStdString();
  c.backwards = backwards_->isChecked();
  c.upsideDown = upsideDown_->isChecked();
  c.fontStyle = fontStyle_->currentIndex() >= 0 ? fontStyle_->currentIndex() : 0;
  if (font_->currentIndex() >= 0) c.fontName = font_->currentText().toStdString();
  c.height = height_->GetValue();
  c.widthFactor = width_->GetValue();
  c.obliqueDegrees = oblique_->GetValue();
  annotation::ApplyTextStyleControls(c, edited_);
}

// repaint sends the paint event at once, and eventFilter turns it into PaintPreview, which reads
// the controls itself.
void CDialStileTesto::OnUpdatePreview() { preview_->repaint(); }

// Returning true stops the event, so QFrame does not paint over the sample. PaintPreview has to be
// called from here only, since Qt allows a painter on a widget just while its paint event is
// handled.
bool CDialStileTesto::eventFilter(QObject* watched, QEvent* event) {
  if (watched == preview_ && event->type() == QEvent::Paint) {
    PaintPreview();
    return true;
  }
  return CContextDialog::eventFilter(watched, event);
}

// The preview is drawn at height 10 whatever the style's height.
void CDialStileTesto::PaintPreview() {
  ApplyControls();
  CVessaCurves preview;
  annotation::BuildTextStylePreview(preview, previewText_->text().toStdString(), edited_);
  QPainter painter(preview_);
  const QRect area = preview_->rect();
  painter.fillRect(area, Qt::white);
  CRettangolo extents = preview.GetExtents(false);
  // Grows the extents by ten percent so the text does not touch the edge of the frame.
  extents.InflatePercent(kPreviewGrowPercent);
  CScalaVideo mapping;
  // QRect::right() is one less than left plus width, so the far edges are computed: a frame 260
  // wide starting at 0 gives 260, not 259.
  mapping.ZoomToRect({area.left(), area.top(), area.left() + area.width(), area.top() + area.height()}, extents, 1, 0);
  render::QtCanvas canvas(painter);
  CCadDC dc;
  // The context only points at the canvas, mapping and extents, so these locals must live until
  // drawing has ended.
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  dc.m_pRettVisibile = &extents;
  // Drawing and End run only after a successful Begin; otherwise the frame just stays white.
  if (dc.Begin()) {
    preview.DrawAll(dc);
    dc.End();
  }
}

void CDialStileTesto::accept() {
  ApplyControls();
  // Zero means the name is accepted; any other value is the string id of the message to show. On
  // refusal the dialog stays open with the focus on the name, and edited_ holds the refused name
  // while style_ is unchanged.
  const int refused = annotation::CheckTextStyleName(edited_.name, nameAtOpening_, g_TextStyleTable);
  if (refused != 0) {
    platform::ShowMessage(refused, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Error);
    name_->setFocus();
    return;
  }
  style_ = edited_;
  CContextDialog::accept();
}
