// The machining-code writer: the chosen toolpaths' tool moves walked in order and written through
// a machine configuration's templates (start, tool change, rapid, feed, plunge and arc moves,
// end) with its variables, line numbers and line ends; the file is replaced atomically.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CMachineConf;
class CToolpathParam;
class CVessaCurves;

namespace cam {

struct ExportChoice {
  bool preDrilling = true;
  bool main = true;
  double thickness = 0;      // material thickness, drawing units
  bool zOriginOnTop = true;  // machine Z 0 at the material's top, else at its bottom
};

// The program's text, or nullopt after the message naming the toolpath that cannot be written
// (no feed rate, passes that never end) or saying that nothing was chosen.
std::optional<std::string> MachiningProgram(CMachineConf& conf, const CVessaCurves& container,
                                            const std::vector<const CToolpathParam*>& toolpaths,
                                            const ExportChoice& choice, const std::filesystem::path& output);
// MachiningProgram written to output through the safe writer; false after a message.
bool WriteMachiningFile(CMachineConf& conf, const CVessaCurves& container,
                        const std::vector<const CToolpathParam*>& toolpaths, const ExportChoice& choice,
                        const std::filesystem::path& output);

}  // namespace cam
