// The file information dialogs of the CAD and CAM views (CDialFileInfoCad, CDialFileInfoCam):
// the document's path and when and by which program its drawing was created and last saved. They
// change nothing. FileInfoTime formats a time the same on every locale.
#pragma once
#include <cstdint>
#include <string>

#include "app/help/ContextHelp.h"
#include "drawing/document/Provenance.h"

class CDisegnoCore;
class QLabel;
class QLineEdit;

inline constexpr int kTemplateFileInfoCad = 553;
inline constexpr int kTemplateFileInfoCam = 552;
inline constexpr int kIdFileInfoName = 2231;
inline constexpr int kIdFileInfoCreated = 2232;
inline constexpr int kIdFileInfoModified = 2233;

namespace docwindows {

// "%B %d, %Y " (the English user interface's date format) and " - %H:%M:%S" in local time, with
// the English month names whatever the locale: "March 05, 2024  - 14:07:09".
std::string FileInfoTime(std::int64_t seconds);
// The creation line (64470) and the modification line (64471) of a drawing's provenance.
std::string FileInfoCreatedLine(const DrawingProvenance& p);
std::string FileInfoModifiedLine(const DrawingProvenance& p);

}  // namespace docwindows

// The dialog both views run; the CAD and CAM forms differ by template and caption.
class CDialFileInfo : public CContextDialog {
 public:
  // The caller sets the file name and the drawing before running it.
  std::string fileName_;
  void SetDisegno(const CDisegnoCore* drawing) { drawing_ = drawing; }

  // Fills the name and, with a drawing, the two lines; false without a drawing.
  bool OnInitDialog();
  QLineEdit& NameEdit() const { return *name_; }
  QLabel& CreatedLine() const { return *created_; }
  QLabel& ModifiedLine() const { return *modified_; }

 protected:
  CDialFileInfo(int templateId, const char* caption, QWidget* parent);
  void showEvent(QShowEvent* event) override;

 private:
  const CDisegnoCore* drawing_ = nullptr;  // not owned
  QLineEdit* name_ = nullptr;
  QLabel* created_ = nullptr;
  QLabel* modified_ = nullptr;
  bool initialised_ = false;
};

class CDialFileInfoCad : public CDialFileInfo {
 public:
  explicit CDialFileInfoCad(QWidget* parent = nullptr);
};

class CDialFileInfoCam : public CDialFileInfo {
 public:
  explicit CDialFileInfoCam(QWidget* parent = nullptr);
};
