// Help requests on dialogs, pages and sheets: the hit test runs on the host's direct children
// (their control ids and screen rectangles), the popup is a What's This text, the manual page a
// local HTML file handed to the desktop browser or, when the desktop cannot, to the help window.
#include "app/help/ContextHelp.h"

#include <QCursor>
#include <QDesktopServices>
#include <QEvent>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QTabWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <QWhatsThis>

#include "app/help/HelpViewer.h"
#include "app/shell/AppGlobals.h"
#include "app/windows/DialogFit.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringIds.h"
#include "platform/strings/StringTable.h"

using namespace app;

namespace fs = std::filesystem;

namespace {

constexpr const char* kControlIdProperty = "halvaneControlId";
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

std::function<void(const fs::path&)>& Opener() {
  static std::function<void(const fs::path&)> opener;
  return opener;
}

std::function<bool(const fs::path&)>& DesktopOpener() {
  static std::function<bool(const fs::path&)> opener;
  return opener;
}

bool OpenOnDesktop(const fs::path& path) {
  if (DesktopOpener()) return DesktopOpener()(path);
  return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

void OpenPage(const std::string& page) {
  fs::path path = g_strCartellaHtmlHelp / page;
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) path = g_strCartellaHtmlHelp / kManualDefaultPage;
  if (Opener()) {
    Opener()(path);
    return;
  }
  if (!fs::is_regular_file(path, ec)) {
    // Neither the page nor the contents are installed: say where they were looked for.
    platform::ShowMessage(
        platform::FormatString(platform::kStrHelpPageMissing, {(g_strCartellaHtmlHelp / page).string()}),
        platform::MessageButtons::Ok, platform::MessageAnswer::Ok, platform::MessageIcon::Warning);
    return;
  }
  // Without a launcher (or a platform that opens nothing) the page opens in the program itself.
  if (!OpenOnDesktop(path)) help::ShowInHelpViewer(path);
}

std::vector<HelpChild> DirectChildren(const QWidget& host) {
  std::vector<HelpChild> out;
  for (QObject* object : host.children()) {  // first to last in z-order
    auto* w = qobject_cast<QWidget*>(object);
    if (w == nullptr || w->isWindow() || !w->isVisible()) continue;
    const QPoint topLeft = w->mapToGlobal(QPoint(0, 0));
    out.push_back({ControlId(*w), {topLeft.x(), topLeft.y(), topLeft.x() + w->width(), topLeft.y() + w->height()}});
  }
  return out;
}

// The caption's "?" where the window system offers it.
void EnableHelpButton(QWidget& window) {
  if (ContextHelpAvailable()) window.setWindowFlag(Qt::WindowContextHelpButtonHint, true);
}

// The help events of a host: the What's This query is always answered (the host routes every
// point itself), a What's This click and F1 run the request. Returns true when e was taken.
bool HostHelpEvent(QWidget& host, QEvent* e, HelpHostKind kind, int hostId, QWidget* owner) {
  if (e->type() == QEvent::QueryWhatsThis) {
    e->setAccepted(ContextHelpAvailable());
    return true;
  }
  if (e->type() == QEvent::WhatsThis) {
    HandleHelpRequest(host, kind, hostId, static_cast<QHelpEvent*>(e)->globalPos(), owner);
    return true;
  }
  if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_F1) {
    HandleHelpRequest(host, kind, hostId, QCursor::pos(), owner);
    return true;
  }
  return false;
}

}  // namespace

void app::SetControlId(QWidget& control, int id) { control.setProperty(kControlIdProperty, id); }

int app::ControlId(const QWidget& control) {
  const QVariant v = control.property(kControlIdProperty);
  return v.isValid() ? v.toInt() : kUnnamedControlId;
}

void app::SetHelpPageOpener(std::function<void(const fs::path&)> opener) { Opener() = std::move(opener); }

void app::SetDesktopHelpOpener(std::function<bool(const fs::path&)> opener) { DesktopOpener() = std::move(opener); }

void OpenHelpPage(const std::string& page) { OpenPage(page); }

void WinHelp(std::uint32_t data, int command) { OpenPage(ManualPageForRequest(data, command)); }

void MostraArgomentoAiuto(int templateId) {
  WinHelp(static_cast<std::uint32_t>(templateId) + kHelpManualFlag, kHelpContextCommand);
}

bool app::ContextHelpAvailable() {
  if (g_strFileAiutoContesto.empty()) return false;
  std::error_code ec;
  if (!fs::is_regular_file(g_strFileAiutoContesto, ec)) {
    g_strFileAiutoContesto.clear();  // checked once: every later dialog goes without
    return false;
  }
  return true;
}

std::string app::ContextHelpText(std::uint32_t topic) {
  static fs::path loadedFrom;
  static ContextHelpTexts texts;
  if (loadedFrom != g_strFileAiutoContesto) {
    texts.Load(g_strFileAiutoContesto);
    loadedFrom = g_strFileAiutoContesto;
  }
  return texts.Text(topic);
}

bool app::HandleHelpRequest(QWidget& host, HelpHostKind kind, int hostId, QPoint globalPos, QWidget* popupOwner) {
  if (!ContextHelpAvailable()) return false;
  const HelpAction action = RouteHelpRequest(kind, hostId, DirectChildren(host), globalPos.x(), globalPos.y());
  if (action.kind == HelpActionKind::ManualPage) {
    WinHelp(action.value, kHelpContextCommand);
    return false;
  }
  if (action.kind != HelpActionKind::Popup) return false;
  const std::string text = ContextHelpText(action.value);
  if (text.empty()) return false;  // no fallback text: nothing to show
  QWhatsThis::showText(globalPos, QString::fromStdString(text), popupOwner);
  return true;
}

CContextDialog::CContextDialog(int templateId, QWidget* parent)
    : QDialog(parent), templateId_(templateId), parent_(parent) {
  EnableHelpButton(*this);
  dialogfit::WidenToCaptionOnShow(*this);
}

void CContextDialog::OnHelp() {
  WinHelp(static_cast<std::uint32_t>(templateId_) + kHelpManualFlag, kHelpContextCommand);
}

bool CContextDialog::event(QEvent* e) {
  if (HostHelpEvent(*this, e, HelpHostKind::Dialog, templateId_, parent_)) return true;
  return QDialog::event(e);
}

CContextPropertyPage::CContextPropertyPage(int templateId, int captionId, QWidget* parent)
    : QWidget(parent), templateId_(templateId), captionId_(captionId) {}

bool CContextPropertyPage::event(QEvent* e) {
  if (HostHelpEvent(*this, e, HelpHostKind::PropertyPage, templateId_, nullptr)) return true;
  return QWidget::event(e);
}

CContextPropertySheet::CContextPropertySheet(int captionId, QWidget* parent, int firstPage)
    : QDialog(parent), captionId_(captionId), firstPage_(firstPage), tabs_(new QTabWidget(this)) {
  setWindowTitle(QString::fromStdString(platform::LoadString(captionId)));
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(tabs_);
  // The buttons are the sheet's own children, so the sheet's hit test sees them.
  auto* row = new QHBoxLayout;
  row->addStretch();
  for (auto [label, id] : {std::pair{"OK", kIdOk}, std::pair{"Cancel", kIdCancel}, std::pair{"Apply", kSheetApplyId}}) {
    auto* b = new QPushButton(QString::fromLatin1(label), this);
    SetControlId(*b, id);
    row->addWidget(b);
    if (id == kIdOk) connect(b, &QPushButton::clicked, this, &QDialog::accept);
    if (id == kIdCancel) connect(b, &QPushButton::clicked, this, &QDialog::reject);
  }
  layout->addLayout(row);
  EnableHelpButton(*this);
  dialogfit::WidenToCaptionOnShow(*this);
}

void CContextPropertySheet::AddPage(CContextPropertyPage* page) {
  tabs_->addTab(page, QString::fromStdString(platform::LoadString(page->CaptionId())));
}

void CContextPropertySheet::showEvent(QShowEvent* e) {
  if (firstPage_ >= 0 && firstPage_ < tabs_->count()) tabs_->setCurrentIndex(firstPage_);
  QDialog::showEvent(e);
}

bool CContextPropertySheet::event(QEvent* e) {
  if (HostHelpEvent(*this, e, HelpHostKind::PropertySheet, captionId_, nullptr)) return true;
  return QDialog::event(e);
}
