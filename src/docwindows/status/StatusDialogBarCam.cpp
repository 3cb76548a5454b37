// The status strip of the CAM view's drawing aids (see StatusDialogBarCam.h).
#include "docwindows/status/StatusDialogBarCam.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "app/frame/ToolbarIcons.h"
#include "app/help/ContextHelp.h"
#include "docwindows/commands/CamCommandHandlers.h"
#include "docwindows/commands/CamViewMap.h"
#include "docwindows/status/StatusDialogBarCad.h"
#include "docwindows/view/ViewCam.h"
#include "platform/strings/StringTable.h"

namespace {

constexpr int kButtonHeight = 22;
constexpr double kPixelsPerDialogUnit = 1.5;

}  // namespace

CStatusDialogBarCam::CStatusDialogBarCam(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("StatusDialogBarCam"));
  app::SetControlId(*this, docwindows::kTemplateStatusDialogBarCam);
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  const auto& specs = docwindows::StatusButtons();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    auto* button = new QToolButton(this);
    button->setObjectName(QString::fromUtf8(specs[i].caption));
    app::SetControlId(*button, specs[i].controlId);
    button->setFixedSize(static_cast<int>(specs[i].widthUnits * kPixelsPerDialogUnit), kButtonHeight);
    layout->addWidget(button);
    buttons_[i] = button;
    const int command = specs[i].command;
    connect(button, &QToolButton::clicked, this, [this, command] { OnButton(command); });
  }
  setFixedWidth(docwindows::kStatusStripWidth);
}

bool CStatusDialogBarCam::OnInitDialog() {
  const auto& specs = docwindows::StatusButtons();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    buttons_[i]->setText(QString::fromUtf8(specs[i].caption));
    buttons_[i]->setIcon(app::ToolbarIcon(specs[i].command, app::ToolbarKind::Cad));
    buttons_[i]->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    buttons_[i]->setCheckable(true);
    buttons_[i]->setToolTip(QString::fromStdString(docwindows::FirstLineOf(platform::LoadString(specs[i].tooltipId))));
  }
  AggiornaPulsanti();
  return true;
}

void CStatusDialogBarCam::AggiornaPulsanti() {
  const auto& specs = docwindows::StatusButtons();
  for (std::size_t i = 0; i < specs.size(); ++i) {
    const bool on = view_ != nullptr && docwindows::CamSwitchChecked(*view_, specs[i].command);
    buttons_[i]->setChecked(on);
    buttons_[i]->setStyleSheet(on ? QStringLiteral("QToolButton { color: #0000ff; }")
                                  : QStringLiteral("QToolButton { color: #000000; }"));
  }
}

QToolButton* CStatusDialogBarCam::Button(int controlId) const {
  const auto& specs = docwindows::StatusButtons();
  for (std::size_t i = 0; i < specs.size(); ++i)
    if (specs[i].controlId == controlId) return buttons_[i];
  return nullptr;
}

void CStatusDialogBarCam::OnButton(int command) {
  if (view_ == nullptr) return;
  docwindows::RunCamCommand(*view_, nullptr, command);
  AggiornaPulsanti();
  view_->setFocus();
}
