// The document base (see MyDocument.h).
#include "docwindows/document/MyDocument.h"

namespace {
// Numbers documents as they are constructed and works out window titles. The counter only rises,
// so a number is not given again after its document is gone.
long documentsConstructed = 0;  // user-interface thread only
}  // namespace

CMyDocument::CMyDocument() : serialNumber_(++documentsConstructed) {}

CMyDocument::~CMyDocument() = default;

std::string docwindows::WindowTitle(const CMyDocument& document, bool unsavedChanges) {
  const std::string& path = document.GetPathName();
  return (path.empty() ? document.GetTitle() : path) + (unsavedChanges ? "*" : "");
}

std::string docwindows::UnusedTitle(const std::string& base, const std::vector<std::string>& taken) {
  const auto used = [&taken](const std::string& title) {
    for (std::string t : taken) {
      // Only the copy loses its mark, so "Part*" still blocks "Part".
      if (!t.empty() && t.back() == '*') t.pop_back();
      if (t == title) return true;
    }
    return false;
  };
  if (!used(base)) return base;
  // With "Part*" and "Part_2" taken, base "Part" gives "Part_3".
  for (std::size_t n = 2;; ++n) {
    std::string title = base + "_" + std::to_string(n);
    if (!used(title)) return title;
  }
}
