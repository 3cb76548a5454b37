// The file information dialogs and their locale-free time format (see FileInfoDialog.h).
#include "docwindows/dialogs/FileInfoDialog.h"

#include <ctime>

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include "drawing/document/DisegnoCore.h"
#include "platform/strings/StringTable.h"

namespace docwindows {

namespace {

// Turns a drawing's stored times into text and shows them with the document's path in a read-only
// dialog. The constructor only builds the controls, with placeholder texts in the two lines. The
// caller then sets the file name and the drawing, and the first showEvent calls OnInitDialog to
// copy them in. The CAD and CAM classes add nothing but their template and caption. This month
// table is indexed by tm_mon, 0 to 11, and stands in for strftime, whose month names follow the
// locale.
constexpr const char* kMonths[12] = {"January", "February", "March",     "April",   "May",      "June",
                                     "July",    "August",   "September", "October", "November", "December"};

// Meant for 0 to 99: 7 gives "07" and 42 gives "42". Above 99 the first character would no longer
// be a digit.
std::string TwoDigits(int n) {
  return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

}  // namespace

std::string FileInfoTime(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // A time that cannot be converted gives an empty string, and the created or modified line is
  // then built around that gap. localtime_r fills the local tm, so no static buffer is shared
  // between calls.
  if (localtime_r(&t, &tm) == nullptr) return std::string();
  // tm_year counts from 1900 and tm_mon from 0: a tm_mon of 2, tm_mday of 5 and tm_year of 124
  // give "March 05, 2024".
  return std::string(kMonths[tm.tm_mon]) + " " + TwoDigits(tm.tm_mday) + ", " + std::to_string(tm.tm_year + 1900) +
         "  - " + TwoDigits(tm.tm_hour) + ":" + TwoDigits(tm.tm_min) + ":" + TwoDigits(tm.tm_sec);
}

std::string FileInfoCreatedLine(const DrawingProvenance& p) {
  return platform::FormatString(platform::kStrFileCreatedOn, {FileInfoTime(p.created), p.createdBy});
}

std::string FileInfoModifiedLine(const DrawingProvenance& p) {
  return platform::FormatString(platform::kStrFileLastModifiedOn, {FileInfoTime(p.modified), p.savedBy});
}

}  // namespace docwindows

CDialFileInfo::CDialFileInfo(int templateId, const char* caption, QWidget* parent)
    : CContextDialog(templateId, parent) {
  setWindowTitle(QString::fromUtf8(caption));
  auto* layout = new QVBoxLayout(this);
  auto* nameRow = new QHBoxLayout;
  nameRow->addWidget(new QLabel(QStringLiteral("File name:"), this));
  name_ = new QLineEdit(this);
  name_->setReadOnly(true);
  name_->setMinimumWidth(360);
  app::SetControlId(*name_, kIdFileInfoName);
  nameRow->addWidget(name_, 1);
  layout->addLayout(nameRow);
  created_ = new QLabel(QStringLiteral("Cretated...."), this);
  modified_ = new QLabel(QStringLiteral("Last mod...."), this);
  app::SetControlId(*created_, kIdFileInfoCreated);
  app::SetControlId(*modified_, kIdFileInfoModified);
  layout->addWidget(created_);
  layout->addWidget(modified_);
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  layout->addWidget(line);
  auto* buttons = new QHBoxLayout;
  auto* close = new QPushButton(QStringLiteral("Close"), this);
  auto* help = new QPushButton(QStringLiteral("&Help"), this);
  app::SetControlId(*close, 1);
  app::SetControlId(*help, 9);
  close->setDefault(true);
  buttons->addStretch();
  buttons->addWidget(close);
  buttons->addWidget(help);
  layout->addLayout(buttons);
  connect(close, &QPushButton::clicked, this, &QDialog::accept);
  connect(help, &QPushButton::clicked, this, [this] { OnHelp(); });
}

bool CDialFileInfo::OnInitDialog() {
  // Set before the test for a drawing, so the path shows even without one; the two lines then keep
  // their placeholder texts.
  name_->setText(QString::fromStdString(fileName_));
  if (drawing_ == nullptr) return false;
  created_->setText(QString::fromStdString(docwindows::FileInfoCreatedLine(drawing_->GetProvenance())));
  modified_->setText(QString::fromStdString(docwindows::FileInfoModifiedLine(drawing_->GetProvenance())));
  return true;
}

void CDialFileInfo::showEvent(QShowEvent* event) {
  // Runs on the first show only, so a dialog hidden and shown again keeps the position the user
  // gave it. New values set after that need a direct call of OnInitDialog.
  if (!initialised_) {
    initialised_ = true;
    OnInitDialog();
    // Puts the dialog's centre on that of the parent's window. With a window at x 100 and 801 wide
    // the centre is 500; a dialog 401 wide has its own centre at 200, so it moves to x 300.
    // Without a parent the position is left alone.
    if (QWidget* p = parentWidget()) move(p->window()->geometry().center() - rect().center());
  }
  CContextDialog::showEvent(event);
}

CDialFileInfoCad::CDialFileInfoCad(QWidget* parent)
    : CDialFileInfo(kTemplateFileInfoCad, "Cad file information:", parent) {}

CDialFileInfoCam::CDialFileInfoCam(QWidget* parent)
    : CDialFileInfo(kTemplateFileInfoCam, "Cam file information:", parent) {}
