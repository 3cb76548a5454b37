// The 3-D DXF export of toolpaths: every tool move of the chosen toolpaths as a 3-D polyline
// (release 12) through its sampled tool-centre points, on a layer per toolpath, coloured as the
// move list colours rapid, link and cutting moves.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class CToolpathParam;
class CVessaCurves;

namespace cam {

struct ExportChoice;

// The DXF text, or nullopt after the message naming the toolpath whose moves cannot be built
// or saying that nothing was chosen.
std::optional<std::string> ToolpathDxfText(const CVessaCurves& container,
                                           const std::vector<const CToolpathParam*>& toolpaths,
                                           const ExportChoice& choice);
// ToolpathDxfText written to output through the safe writer; false after a message.
bool WriteToolpathDxf(const CVessaCurves& container, const std::vector<const CToolpathParam*>& toolpaths,
                      const ExportChoice& choice, const std::filesystem::path& output);
// A layer name release 12 takes: letters, digits, '$', '-' and '_', the rest made '_'.
std::string DxfLayerName(const std::string& name);

}  // namespace cam
