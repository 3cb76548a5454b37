// The toolpath export dialogs: CDialSaveToolpaths ("Save Toolpaths ", a machine configuration,
// browsed or typed, and an output file whose extension it gives) and CDialExportToolpaths3dDxf ("Export Toolpaths to
// 3D DXF file"), each over its window-free choices; OK is enabled once the paths are set.
#pragma once
#include <string>

#include "app/help/ContextHelp.h"
#include "cam/machines/ExportChoices.h"
#include "docwindows/toolpaths/ToolpathChoiceControls.h"

class QLineEdit;
class QPushButton;
class QString;

inline constexpr int kTemplateSaveToolpaths = 535;
inline constexpr int kTemplateExportToolpaths3dDxf = 533;
inline constexpr int kIdExportConfiguration = 2225;
inline constexpr int kIdExportBrowseConfiguration = 1937;
inline constexpr int kIdExportOutput = 2224;
inline constexpr int kIdExportBrowseOutput = 1936;

namespace docwindows {
// "Text|*.ext||" (the program's filters) as Qt filters: "Text (*.ext)" per pair.
QString QtFileFilter(const std::string& filter);
}  // namespace docwindows

class CDialSaveToolpaths : public CContextDialog {
 public:
  explicit CDialSaveToolpaths(QWidget* parent = nullptr);
  cam::SaveToolpathsChoices& Choices() { return choices_; }
  // The configuration chosen as the browse button would (tests and callers with a known file).
  void ChooseConfiguration(const std::string& path);
  void ChooseOutput(const std::string& path);
  bool OkEnabled() const;
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnBrowseConfiguration();
  void OnBrowseOutput();
  // The path in the configuration field read when it differs from the one read last.
  void TakeTypedConfiguration();
  void UpdateOk();

  cam::SaveToolpathsChoices choices_;
  docwindows::ToolpathChoiceControls toolpaths_;
  QLineEdit* configuration_ = nullptr;
  QLineEdit* output_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool initialised_ = false;
};

class CDialExportToolpaths3dDxf : public CContextDialog {
 public:
  explicit CDialExportToolpaths3dDxf(QWidget* parent = nullptr);
  cam::DxfExportChoices& Choices() { return choices_; }
  void ChooseOutput(const std::string& path);
  bool OkEnabled() const;
  void accept() override;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void OnBrowseOutput();
  void UpdateOk();

  cam::DxfExportChoices choices_;
  docwindows::ToolpathChoiceControls toolpaths_;
  QLineEdit* output_ = nullptr;
  QPushButton* ok_ = nullptr;
  bool initialised_ = false;
};
