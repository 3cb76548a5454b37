// The options sheets' register of open documents.
#include "app/optionsheets/OptionsDocuments.h"

#include <algorithm>
#include <utility>

namespace optionsheets {

namespace {

// Holds plain pointers that it does not own, so a document must unregister before it is destroyed.
// The vector keeps registration order, and active may point at a document of either kind.
struct Register {
  std::vector<std::pair<SheetKind, OptionsDocument*>> documents;
  OptionsDocument* active = nullptr;
};

Register& TheRegister() {
  static Register documents;
  return documents;
}

}  // namespace

void RegisterDocument(SheetKind kind, OptionsDocument& document) {
  // Dropping any earlier entry first keeps one entry per document. Registering again therefore
  // moves the document to the newest place and clears it as active.
  UnregisterDocument(document);
  TheRegister().documents.emplace_back(kind, &document);
}

void UnregisterDocument(OptionsDocument& document) {
  Register& r = TheRegister();
  std::erase_if(r.documents, [&](const auto& entry) { return entry.second == &document; });
  if (r.active == &document) r.active = nullptr;
}

std::vector<OptionsDocument*> RegisteredDocuments(SheetKind kind) {
  std::vector<OptionsDocument*> out;
  for (const auto& [k, document] : TheRegister().documents) {
    if (k == kind) out.push_back(document);
  }
  return out;
}

void SetActiveDocument(OptionsDocument* document) { TheRegister().active = document; }

OptionsDocument* ActiveDocument(SheetKind kind) {
  const std::vector<OptionsDocument*> documents = RegisteredDocuments(kind);
  OptionsDocument* active = TheRegister().active;
  // The active pointer counts only if it is registered under this kind; it is compared, not
  // dereferenced.
  if (active && std::find(documents.begin(), documents.end(), active) != documents.end()) return active;
  return documents.empty() ? nullptr : documents.back();
}

}  // namespace optionsheets
