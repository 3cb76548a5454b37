// CMyDocument: the document base of the CAD and CAM documents: the last open or save result, the
// serial number taken at construction, the count of views showing it, the working-area limits a
// new drawing takes, the path name and title, and the modified flag.
#pragma once
#include <string>
#include <vector>

#include "drawing/services/Services.h"
#include "drawing/values/Rettangolo.h"

class CMyDocument : public IDrawingDocument {
 public:
  // Takes the next serial number (the first document gets 1).
  CMyDocument();
  ~CMyDocument() override;
  CMyDocument(const CMyDocument&) = delete;
  CMyDocument& operator=(const CMyDocument&) = delete;

  virtual bool IsModified() const { return modified_; }
  virtual void SetModifiedFlag(bool modified = true) { modified_ = modified; }

  long SerialNumber() const override { return serialNumber_; }
  int GetLastResult() const { return lastResult_; }

  const std::string& GetPathName() const { return pathName_; }
  virtual void SetPathName(const std::string& path) { pathName_ = path; }
  const std::string& GetTitle() const { return title_; }
  void SetTitle(const std::string& title) { title_ = title; }

  // Views that had their initial update and are not destroyed.
  int GetViewCount() const { return viewCount_; }
  void RaiseViewCount() { ++viewCount_; }
  void LowerViewCount() {
    if (viewCount_ > 0) --viewCount_;
  }

  // Copied into a new drawing as its working-area limits (empty at construction).
  CRettangolo& WorkingAreaLimits() { return workingAreaLimits_; }

 protected:
  int lastResult_ = 0;

 private:
  long serialNumber_;
  int viewCount_ = 0;
  CRettangolo workingAreaLimits_;
  std::string pathName_;
  std::string title_;
  bool modified_ = false;
};

namespace docwindows {
// A new document's title among the windows' titles taken (each perhaps marked "*" for unsaved
// changes): base while no window has it, else base + "_2", "_3", ... the first one free.
std::string UnusedTitle(const std::string& base, const std::vector<std::string>& taken);
// A document window's title: the document's path (its title while it has none), marked "*" while
// it has unsaved changes.
std::string WindowTitle(const CMyDocument& document, bool unsavedChanges);
}  // namespace docwindows
