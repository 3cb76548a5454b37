// CSfondoMDI: paints the MDI area behind its child windows (fill colour, the install folder's
// "IsBackground.bmp" when present, the product name and version, the forum and web-site lines) and
// opens the two links when they are clicked.
#pragma once
#include <functional>
#include <string>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QMdiArea;

class CSfondoMDI : public QObject {
 public:
  explicit CSfondoMDI(QMdiArea& mdi);

  // The web-site address drawn at the lower right.
  static const char* WebSiteAddress();
  // Where a link click goes (the desktop by default; tests replace it).
  void SetLinkOpener(std::function<void(const std::string&)> opener) { opener_ = std::move(opener); }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Paint();
  QPointer<QWidget> viewport_;
  QImage picture_;
  std::function<void(const std::string&)> opener_;
};
