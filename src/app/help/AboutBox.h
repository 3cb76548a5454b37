// The About box: the program's version line and a link to the maker's web forum that opens in the
// desktop browser when clicked.
#pragma once
#include <QDialog>
#include <functional>
#include <string>

class CLabelLampeggiante;
class QLabel;

inline constexpr const char* kForumAddress = "https://forum.halvanemold.example/";
inline constexpr const char* kUrlOpenerProgram = "xdg-open";

class CAboutDlg : public QDialog {
 public:
  // Opens an address; the default hands it to xdg-open as one argument.
  using UrlOpener = std::function<void(const std::string& address)>;

  explicit CAboutDlg(QWidget* parent = nullptr);
  void SetUrlOpener(UrlOpener opener) { openUrl_ = std::move(opener); }
  QLabel& VersionLine() { return *version_; }
  CLabelLampeggiante& ForumLink() { return *link_; }

 private:
  QLabel* version_ = nullptr;
  CLabelLampeggiante* link_ = nullptr;
  UrlOpener openUrl_;
};

namespace app {
// "Halvane Mold 1.02a": string 63016 and the version.
std::string AboutVersionText();
}  // namespace app
// Runs the About box modally (the application's About command).
void OnAppAbout(QWidget* parent);
