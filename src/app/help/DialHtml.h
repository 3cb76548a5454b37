// CDialHtml: a resizable dialog that shows one local HTML page (the help pages of the HtmlHelp
// folder) and reopens where it was closed: its rectangle lives in the settings file, section
// "DialHtml", and comes back moved onto the screen.
#pragma once
#include <optional>
#include <string>

#include <QUrl>

#include "app/help/ContextHelp.h"
#include "app/windows/ScreenClamp.h"

class CFileIni;
class QTextBrowser;

inline constexpr int kDialHtmlTemplateId = 301;
inline constexpr int kDialHtmlBrowserId = 1004;
inline constexpr const char* kSectionDialHtml = "DialHtml";

namespace app {
// The saved rectangle when "set" is not 0 (defaults left 0, top 400, right 400, bottom 0),
// clamped onto screen; none when it was never saved or has no area (the dialog is then centred).
std::optional<ScreenRect> SavedDialHtmlRect(CFileIni& ini, const ScreenRect& screen);
// Stores rect with "set" = 1.
void SaveDialHtmlRect(CFileIni& ini, const ScreenRect& rect);
}  // namespace app

class CDialHtml : public CContextDialog {
 public:
  explicit CDialHtml(QWidget* parent);
  // The page to show (a path or a file URL); set before the dialog runs.
  std::string url_;
  // Sets the page and, once the dialog is up, shows it at once (the help window reuses one dialog).
  void ShowPage(const std::string& address);
  // The page shown now (links followed included); empty before the first showing.
  QUrl Page() const;

 protected:
  void showEvent(QShowEvent* e) override;
  void done(int result) override;

 private:
  QTextBrowser* browser_;
  bool placed_ = false;
};
