// Helpers of the document tests: a CAD drawing with a few lines, its document stream as bytes,
// and file reading and writing under the per-process temporary home.
#pragma once
#include <string>

#include "ContainerTestSupport.h"
#include "TestSupport.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCam.h"
#include "platform/files/SafeFile.h"
#include "platform/messages/Message.h"

namespace dtest {

// A drawing with `lines` lines of a diagonal staircase, one undo step per line.
inline std::unique_ptr<CDisegno> SampleDrawing(int lines = 3) {
  auto d = std::make_unique<CDisegno>();
  d->Initialize("", nullptr);
  for (int i = 0; i < lines; ++i) {
    ctest::AddLine(*d->GetContainer(), i, i, i + 10.0, i + 5.0);
    d->PushUndo();
  }
  return d;
}

template <class Drawing>
std::string StreamOf(Drawing& d) {
  CMioMemFile f;
  f.m_bDocumento = 1;
  d.Write(f, false);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// Reads a stream held in memory into the drawing.
template <class Drawing>
int ReadStream(Drawing& d, std::string bytes) {
  docio::NamedDocumentFile f(bytes, "memory.kw1");
  return d.Read(f, false);
}

inline bool HasMessage(platform::RecordingMessageSink& sink, const std::string& text) {
  for (const auto& m : sink.Messages())
    if (m.text.find(text) != std::string::npos) return true;
  return false;
}

// Clears the safe-write fault hook when the test ends.
struct FaultHookScope {
  explicit FaultHookScope(std::function<bool(std::string_view)> hook) {
    platform::SetSafeWriteFaultHook(std::move(hook));
  }
  ~FaultHookScope() { platform::SetSafeWriteFaultHook(nullptr); }
};

}  // namespace dtest
