// The steps the CAM toolpath and bridge commands share (see CamCommandSteps.h).
#include "commands/camcommands/CamCommandSteps.h"

#include <cstdio>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/DisegnoCam.h"

namespace commands::camcommands::steps {

// Formats the command texts, reads and sets the type filter, and closes undo steps. PutFilter
// works through the session's host, while FilterInForce reads the drawing's container. RecordStep
// comes after a command's changes, once its texts are filled.
std::string Filled(const char* format, const std::string& first, const std::string& second) {
  const int size = std::snprintf(nullptr, 0, format, first.c_str(), second.c_str());
  if (size <= 0) return format;
  // One byte extra for the null that snprintf writes; resize drops it again. "Created Toolpath
  // '%s'" with "A1" needs 21 characters, so 22 bytes.
  std::string out(static_cast<std::size_t>(size) + 1, '\0');
  std::snprintf(out.data(), out.size(), format, first.c_str(), second.c_str());
  out.resize(static_cast<std::size_t>(size));
  return out;
}

std::string Counted(const char* format, int count) {
  char out[128];
  std::snprintf(out, sizeof out, format, count);
  return out;
}

std::uint32_t FilterInForce(CamCommandSeam& seam) {
  CDisegnoCam* drawing = seam.Drawing();
  const CVessaCurves* container = drawing != nullptr ? drawing->GetContainer() : nullptr;
  return container != nullptr ? container->GetTypeFilter() : kEveryTypeFilter;
}

void PutFilter(CommandSession& session, std::uint32_t mask) {
  session.Host().ApplyTypeFilter(mask);
  session.savedTypeFilter = mask;
}

void RecordStep(CommandSession& session, CDisegnoCam& drawing, const std::string& message, const std::string& label) {
  drawing.PushUndo();  // also raises the change counters: the document is modified
  // Follows PushUndo so that the label names the step just pushed.
  drawing.GetUndoStack().SetCurrentName(label);
  session.ShowMessage(message);
}

}  // namespace commands::camcommands::steps
