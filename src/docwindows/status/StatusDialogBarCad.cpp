// The status strip of the CAD view's drawing aids (see StatusDialogBarCad.h).
#include "docwindows/status/StatusDialogBarCad.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/frame/FrameToolbars.h"
#include "app/frame/ToolbarIcons.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CommandHandlers.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/view/ViewCad.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// Pixels per horizontal dialog unit of the strip's font.
constexpr double kPixelsPerDialogUnit = 1.5;
constexpr int kButtonHeight = 22;

QString StateStyle(unsigned colour) {
  const QColor c(static_cast<int>(colour & 0xFFu), static_cast<int>((colour >> 8) & 0xFFu),
                 static_cast<int>((colour >> 16) & 0xFFu));
  return QStringLiteral("QToolButton { color: %1; }").arg(c.name());
}

}  // namespace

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

bool StatusButtonSwitch(const CViewCad& view, int controlId) {
  const CSnapAttivi& s = view.activeSnaps_;
  switch (controlId) {
    case 1877: return s.GridSnap != 0;
    case 1457: return view.State().gridShown != 0;
    case 1464: return s.SmartPolarSnap != 0;
    case 1458: return s.OrthoSnap != 0;
    case 1459: return s.PolarSnap != 0;
    case 1461: return s.ObjectSnap != 0;
    default: return false;
  }
}

std::string FirstLineOf(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace docwindows

using namespace docwindows;

CStatusDialogBarCad::CStatusDialogBarCad(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusDialogBarCad"));
  app::SetControlId(*this, kTemplateStatusDialogBarCad);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const StatusButton& b = StatusButtons()[i];
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(b.caption));
    app::SetControlId(*button, b.controlId);
    button->setFixedSize(static_cast<int>(b.widthUnits * kPixelsPerDialogUnit), kButtonHeight);
    layout->addWidget(button);
    buttons_[i] = button;
    const int id = b.controlId;
    connect(button, &QToolButton::clicked, this, [this, id] { OnButton(id); });
  }
  setFixedWidth(kStatusStripWidth);
}

bool CStatusDialogBarCad::OnInitDialog() {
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

void CStatusDialogBarCad::AggiornaPulsanti() {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const bool on = view_ != nullptr && StatusButtonSwitch(*view_, StatusButtons()[i].controlId);
    buttons_[i]->setChecked(on);
    stateColours_[i] = on ? kPressedStateColour : kReleasedStateColour;
    buttons_[i]->setStyleSheet(StateStyle(stateColours_[i]));
  }
}

void CStatusDialogBarCad::SyncPressed() {
  if (view_ == nullptr) return;
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    const bool on = StatusButtonSwitch(*view_, StatusButtons()[i].controlId);
    if (buttons_[i]->isChecked() != on) buttons_[i]->setChecked(on);
  }
}

QToolButton* CStatusDialogBarCad::Button(int controlId) const {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    if (StatusButtons()[i].controlId == controlId) return buttons_[i];
  }
  return nullptr;
}

unsigned CStatusDialogBarCad::StateColour(int controlId) const {
  for (std::size_t i = 0; i < StatusButtons().size(); ++i) {
    if (StatusButtons()[i].controlId == controlId) return stateColours_[i];
  }
  return kReleasedStateColour;
}

void CStatusDialogBarCad::OnButton(int controlId) {
  if (view_ == nullptr) return;
  for (const StatusButton& b : StatusButtons()) {
    if (b.controlId == controlId) RunCadCommand(*view_, b.command);
  }
  AggiornaPulsanti();
  view_->setFocus();
}
