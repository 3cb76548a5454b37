// Helpers of the external-reference tests: drawing files with a staircase of lines or with one
// reference, references made without loading, and message lookups by string id.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "../DocumentTestSupport.h"
#include "drawing/payloads/xrefs/XRefData.h"
#include "platform/strings/StringTable.h"

namespace xtest {

// A plain drawing file of `lines` lines (staircase from (0, 0)) at path.
inline void WritePart(const std::filesystem::path& path, int lines = 3) {
  std::filesystem::create_directories(path.parent_path());
  auto d = dtest::SampleDrawing(lines);
  ASSERT_TRUE(d->Save(path.string(), false));
}

// An external reference to fileName placed by a translation.
inline CCadElement* AddReference(CVessaCurves& c, const std::string& fileName, std::int16_t pathKind, double dx = 0,
                                 double dy = 0) {
  CXRefData x;
  x.fileName = fileName;
  x.pathKind = pathKind;
  x.transform->Translate(dx, dy);
  CCadElement* e = c.NewElement();
  e->SetGeometry(kTypeXRef, nullptr, PayloadBox<CXRefData>(std::move(x)));
  return e;
}

inline CCadElement* FirstReference(const CVessaCurvesBase& c) {
  for (int i = 0; i < c.GetSize(); ++i)
    if (c.GetAt(i)->GetType() == kTypeXRef) return c.GetAt(i);
  return nullptr;
}

// A drawing file holding one reference (and one line of its own) at path.
inline void WriteReferencingDrawing(const std::filesystem::path& path, const std::string& fileName,
                                    std::int16_t pathKind, double dx = 0, double dy = 0) {
  std::filesystem::create_directories(path.parent_path());
  auto d = dtest::SampleDrawing(1);
  AddReference(*d->GetContainer(), fileName, pathKind, dx, dy)->LoadXRef(path.string());
  ASSERT_TRUE(d->Save(path.string(), false));
}

// True when a message starting with the text of string id (up to its first argument) was shown.
inline bool HasMessageId(platform::RecordingMessageSink& sink, int id) {
  const std::string& text = platform::LoadString(id);
  const std::string head = text.substr(0, text.find('%'));
  return dtest::HasMessage(sink, head);
}

}  // namespace xtest
