// The dialogs the layer lists' cells open: Select Color without its by-layer and by-block
// choices, the lineweight manager, the linetypes manager in its choosing mode, and an editable
// drop-down over a cell. Each gives nothing when cancelled or when its table is absent.
#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <QRect>

class CDialSelezionaColore;
class CDialSpessoriLinea;
class CVessaCurves;
class QWidget;

namespace docwindows::layers {

std::optional<int> ChooseColour(CDialSelezionaColore* palette, int current, QWidget* parent);
// Lists the ordinary lineweights only; the value chosen when it is 0 or more.
std::optional<int> ChooseLineweight(CDialSpessoriLinea* table, QWidget* parent);
std::optional<int> ChooseLinetype(CVessaCurves& drawing, const std::filesystem::path& folder, QWidget* parent);
// An editable combo of the choices over screenRect, its text preset to start.
std::optional<std::string> ChooseText(const std::vector<std::string>& choices, const std::string& start,
                                      const QRect& screenRect, QWidget* parent);

}  // namespace docwindows::layers
