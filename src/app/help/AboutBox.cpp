// The About box over QDialog; the link is a CLabelLampeggiante in blue with the hand cursor.
#include "app/help/AboutBox.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QVBoxLayout>

#include "app/controls/Labels.h"
#include "app/shell/AppGlobals.h"
#include "platform/files/Spawn.h"
#include "platform/strings/StringTable.h"

using namespace app;

namespace {
// Builds and runs the modal About dialog: a version label, a clickable link and an OK button
// stacked in one layout.
constexpr QRgb kLinkBlue = 0xFF0000FF;  // pure blue
}  // namespace

// No separator is added here, so any space before the number has to come from the strings
// themselves.
std::string app::AboutVersionText() { return platform::LoadString(platform::kStrAboutVersion) + kVersionNumber; }

CAboutDlg::CAboutDlg(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QString::fromStdString(platform::LoadString(platform::kStrAboutCaption)));
  openUrl_ = [](const std::string& address) { platform::SpawnAndWait(kUrlOpenerProgram, {address}); };
  auto* layout = new QVBoxLayout(this);
  version_ = new QLabel(QString::fromStdString(AboutVersionText()), this);
  layout->addWidget(version_);
  link_ = new CLabelLampeggiante(this);
  link_->SetText(QString::fromLatin1(kForumAddress));
  link_->SetNotify(true);
  link_->SetTextColor(QColor::fromRgb(kLinkBlue));
  link_->SetLinkCursor(QCursor(Qt::PointingHandCursor));
  // Reads openUrl_ when the click comes rather than copying it now, so the function held at that
  // moment is the one called.
  link_->SetClickHandler([this] { openUrl_(kForumAddress); });
  layout->addWidget(link_);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, this);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  layout->addWidget(buttons);
}

void OnAppAbout(QWidget* parent) {
  // The box lives on the stack, which works because exec returns only once the dialog has closed.
  CAboutDlg box(parent);
  box.exec();
}
