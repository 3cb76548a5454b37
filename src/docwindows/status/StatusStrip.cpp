// The status strip of a drawing view's aids (see StatusStrip.h).
#include "docwindows/status/StatusStrip.h"

#include <QColor>
#include <QHBoxLayout>
#include <QToolButton>

#include "app/frame/ToolbarIcons.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CommandTable.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// Pixels per horizontal dialog unit of the strip's font.
constexpr double kPixelsPerDialogUnit = 1.5;
constexpr int kButtonHeight = 22;

// Takes the colour in COLORREF order, with red in the lowest byte and blue in the third, so the
// bytes are picked apart before QColor gets them. kPressedStateColour 0xFF0000 gives QColor(0, 0,
// 255), whose name() is #0000ff, a blue.
QString StateStyle(unsigned colour) {
  const QColor c(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                 static_cast<int>((colour >> 16) & 0xFFu));
  return QStringLiteral("QToolButton { color: %1; }").arg(c.name());
}

}  // namespace

// The position in this table is the shared index of buttons_ and stateColours_, so an entry added
// or removed here means changing the size of those arrays too.
const std::array<StatusButton, 6>& StatusButtons() {
  static const std::array<StatusButton, 6> buttons{{
      {1877, "SNAP", 45, platform::kStrCmdGridSnap, kCmdGridSnap},
      {1457, "GRID", 45, platform::kStrCmdShowGrid, kCmdShowGrid},
      {1464, "SMART", 50, platform::kStrCmdSmartPolarSnap, kCmdSmartPolarSnap},
      {1458, "ORTHO", 50, platform::kStrCmdOrthoSnap, kCmdOrthoSnap},
      {1459, "POLAR", 50, platform::kStrCmdPolarSnap, kCmdPolarSnap},
      {1461, "OSNAP", 50, platform::kStrCmdObjectSnap, kCmdObjectSnap},
  }};
  return buttons;
}

// Without a line break find gives npos and substr returns the whole text; "Grid\nShow the grid"
// gives "Grid".
std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

StatusStrip::StatusStrip(const QString& name, int templateId, QWidget* parent) : QWidget(parent) {
  setObjectName(name);
  app::SetControlId(*this, templateId);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const StatusButton& b = StatusButtons()[i];
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(b.caption));
    app::SetControlId(*button, b.controlId);
    // The cast drops the fraction: 45 units give 67.5, so 67 pixels, and 50 give 75. The six
    // buttons take 2 * 67 + 4 * 75 = 434 of the strip's 440 pixels.
    button->setFixedSize(static_cast<int>(b.widthUnits * kPixelsPerDialogUnit), kButtonHeight);
    layout->addWidget(button);
    buttons_[i] = button;
    const int id = b.controlId;
    connect(button, &QToolButton::clicked, this, [this, id] { OnButton(id); });
  }
  setFixedWidth(kStatusStripWidth);
}

// Kept apart from the constructor because AggiornaPulsanti calls the pure virtual HasView and
// SwitchOn, which can't be reached until the derived strip is constructed.
bool StatusStrip::OnInitDialog() {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const StatusButton& b = StatusButtons()[i];
    QToolButton* button = buttons_[i];
    button->setText(QString::fromUtf8(b.caption));
    button->setIcon(app::ToolbarIcon(b.command, app::ToolbarKind::Cad));
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setCheckable(true);
    button->setToolTip(QString::fromStdString(FirstLineOf(platform::LoadString(b.tooltipId))));
  }
  AggiornaPulsanti();
  return true;
}

void StatusStrip::AggiornaPulsanti() {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    // HasView comes first, so SwitchOn is not asked without a view and every button then shows
    // released.
    const bool on = HasView() && SwitchOn(StatusButtons()[i]);
    buttons_[i]->setChecked(on);
    stateColours_[i] = on ? kPressedStateColour : kReleasedStateColour;
    buttons_[i]->setStyleSheet(StateStyle(stateColours_[i]));
  }
}

// Unlike AggiornaPulsanti, this leaves the buttons as they are when there is no view.
void StatusStrip::SyncPressed() {
  if (!HasView()) return;
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const bool on = SwitchOn(StatusButtons()[i]);
    if (buttons_[i]->isChecked() != on) buttons_[i]->setChecked(on);
  }
}

// Gives null for an id that is not in the table.
QToolButton* StatusStrip::Button(int controlId) const {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    if (StatusButtons()[i].controlId == controlId) return buttons_[i];
  }
  return nullptr;
}

unsigned StatusStrip::StateColour(int controlId) const {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    if (StatusButtons()[i].controlId == controlId) return stateColours_[i];
  }
  return kReleasedStateColour;
}

// Qt has already flipped the checkable button when clicked arrives. AggiornaPulsanti therefore
// runs after the command, so that the button shows the view's switch and not merely the click.
void StatusStrip::OnButton(int controlId) {
  if (!HasView()) return;
  for (const StatusButton& b : StatusButtons()) {
    if (b.controlId == controlId) RunCommand(b);
  }
  AggiornaPulsanti();
  FocusView();
}

}  // namespace docwindows
