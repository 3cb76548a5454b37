// The HTML page dialog: placement from the settings file, the page shown in a text browser that
// fills the client area, the rectangle written back when the dialog closes.
#include "app/help/DialHtml.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "settings/files/SettingsIni.h"

using namespace app;

namespace {

// Shows one HTML page in a text browser and remembers the window's rectangle between openings. An
// address given before the first showing is just kept; the first show event restores or centres
// the window and then loads it, and from then on ShowPage loads directly. Closing through done
// writes the rectangle to the settings, where the next dialog's first showing finds it.
constexpr int kDefaultLeft = 0;
constexpr int kDefaultTop = 400;
constexpr int kDefaultRight = 400;
constexpr int kDefaultBottom = 0;
constexpr int kDefaultWidth = 640;  // pixels, the first opening
constexpr int kDefaultHeight = 480;

QUrl AddressUrl(const std::string& address) {
  const QString text = QString::fromStdString(address);
  return text.contains(QStringLiteral("://")) ? QUrl(text) : QUrl::fromLocalFile(text);
}

ScreenRect AvailableScreen(const QWidget& w) {
  const QScreen* screen = w.screen() != nullptr ? w.screen() : QGuiApplication::primaryScreen();
  if (screen == nullptr) return {};
  const QRect r = screen->availableGeometry();
  // Right and bottom are exclusive here, while QRect::right() is left + width - 1, so the edges
  // are computed from the size.
  return {r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

}  // namespace

std::optional<ScreenRect> app::SavedDialHtmlRect(CFileIni& ini, const ScreenRect& screen) {
  if (ini.GetInt(kSectionDialHtml, "set", 0) == 0) return std::nullopt;
  const ScreenRect saved{
      ini.GetInt(kSectionDialHtml, "left", kDefaultLeft), ini.GetInt(kSectionDialHtml, "top", kDefaultTop),
      ini.GetInt(kSectionDialHtml, "right", kDefaultRight), ini.GetInt(kSectionDialHtml, "bottom", kDefaultBottom)};
  // With "set" present but the edges missing, the defaults give a height of 0 - 400 = -400, and
  // the rectangle is refused.
  if (saved.Width() <= 0 || saved.Height() <= 0) return std::nullopt;
  return ClampRectOntoScreen(saved, screen);
}

void app::SaveDialHtmlRect(CFileIni& ini, const ScreenRect& rect) {
  ini.WriteInt(kSectionDialHtml, "set", 1);
  ini.WriteInt(kSectionDialHtml, "left", rect.left);
  ini.WriteInt(kSectionDialHtml, "right", rect.right);
  ini.WriteInt(kSectionDialHtml, "top", rect.top);
  ini.WriteInt(kSectionDialHtml, "bottom", rect.bottom);
}

CDialHtml::CDialHtml(QWidget* parent) : CContextDialog(kDialHtmlTemplateId, parent), browser_(new QTextBrowser(this)) {
  SetControlId(*browser_, kDialHtmlBrowserId);
  browser_->setOpenExternalLinks(true);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  setSizeGripEnabled(true);
  resize(kDefaultWidth, kDefaultHeight);
  // The caption names the page shown, also after a link was followed.
  connect(browser_, &QTextBrowser::sourceChanged, this, [this] { setWindowTitle(browser_->documentTitle()); });
}

void CDialHtml::ShowPage(const std::string& address) {
  url_ = address;
  if (placed_) browser_->setSource(AddressUrl(url_));
}

QUrl CDialHtml::Page() const { return browser_->source(); }

void CDialHtml::showEvent(QShowEvent* e) {
  if (!placed_) {
    // Later show events skip this block, so a window the user has moved stays put and its page is
    // not reloaded.
    placed_ = true;
    CSettingsIni ini;
    if (const auto saved = SavedDialHtmlRect(ini, AvailableScreen(*this))) {
      setGeometry(saved->left, saved->top, static_cast<int>(saved->Width()), static_cast<int>(saved->Height()));
    } else if (parentWidget() != nullptr) {
      move(parentWidget()->geometry().center() - rect().center());
    }
    browser_->setSource(AddressUrl(url_));
  }
  CContextDialog::showEvent(e);
}

void CDialHtml::done(int result) {
  // geometry() leaves out the window frame, as setGeometry does at the next opening, so the window
  // does not creep by the frame's size.
  const QRect g = geometry();
  CSettingsIni ini;
  SaveDialHtmlRect(ini, {g.left(), g.top(), g.left() + g.width(), g.top() + g.height()});
  ini.Flush();
  CContextDialog::done(result);
}
