// The dialog, property-page and property-sheet bases with context help: the caption's "?" (What's
// This) and F1 route a request on a control to its popup text and anywhere else to the dialog's
// manual page, which opens in the desktop browser or else in the program's help window. Also the
// application's help entry points.
#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QDialog>
#include <QWidget>

#include "app/help/HelpRouting.h"

class QTabWidget;

namespace app {
// Tags a control with the numeric id the help texts know it by (untagged controls are unnamed).
void SetControlId(QWidget& control, int id);
int ControlId(const QWidget& control);

// Opens a manual page (a file of the HtmlHelp folder); the default opens it in the desktop browser,
// or in the help window when the desktop cannot. Tests replace it; null restores the default.
void SetHelpPageOpener(std::function<void(const std::filesystem::path&)> opener);
// The desktop's part of the default: true when the desktop took the page. Tests replace it (a
// desktop without a launcher answers false); null restores the desktop services.
void SetDesktopHelpOpener(std::function<bool(const std::filesystem::path&)> opener);
}  // namespace app
// The application's help: a manual request (data with the manual flag, command "context") opens
// the template's page, anything else the manual's default page.
void WinHelp(std::uint32_t data, int command);
// Opens a page of the HtmlHelp folder by file name (the manual's default page when it is missing).
void OpenHelpPage(const std::string& page);
// Opens the manual page of a template id (the default page for an id without one).
void MostraArgomentoAiuto(int templateId);

namespace app {
// Whether context help is on: false when the context-help file is unset, and from the first time
// it is found missing for the rest of the run (the path is then emptied).
bool ContextHelpAvailable();
// The popup text of a topic from the context-help file (loaded at the first use).
std::string ContextHelpText(std::uint32_t topic);

// Runs one help request at a screen point on host; true when a popup was shown.
bool HandleHelpRequest(QWidget& host, HelpHostKind kind, int hostId, QPoint globalPos, QWidget* popupOwner);
}  // namespace app

class CContextDialog : public QDialog {
 public:
  CContextDialog(int templateId, QWidget* parent);
  int TemplateId() const { return templateId_; }
  // The Help button: the manual page of this dialog.
  void OnHelp();

 protected:
  bool event(QEvent* e) override;

 private:
  int templateId_;
  QWidget* parent_;
};

class CContextPropertyPage : public QWidget {
 public:
  CContextPropertyPage(int templateId, int captionId, QWidget* parent = nullptr);
  int TemplateId() const { return templateId_; }
  int CaptionId() const { return captionId_; }

 protected:
  bool event(QEvent* e) override;

 private:
  int templateId_;
  int captionId_;
};

class CContextPropertySheet : public QDialog {
 public:
  CContextPropertySheet(int captionId, QWidget* parent, int firstPage = 0);
  int CaptionId() const { return captionId_; }
  // Adds a page (the sheet takes it) with the string-table text of its caption id as tab title.
  void AddPage(CContextPropertyPage* page);
  QTabWidget& Tabs() { return *tabs_; }

 protected:
  bool event(QEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  int captionId_;
  int firstPage_;
  QTabWidget* tabs_;
};
