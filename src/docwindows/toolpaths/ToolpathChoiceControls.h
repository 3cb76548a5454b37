// The controls the simulation and both export dialogs share: the three radio buttons of which
// toolpaths (2221 to 2223) and the combo of which paths (2227).
#pragma once

class QBoxLayout;
class QButtonGroup;
class QComboBox;
class QWidget;

inline constexpr int kIdToolpathsAll = 2221;
inline constexpr int kIdToolpathsEnabled = 2222;
inline constexpr int kIdToolpathsSelected = 2223;
inline constexpr int kIdWhichPaths = 2227;

namespace docwindows {

struct ToolpathChoiceControls {
  QButtonGroup* which = nullptr;
  QComboBox* paths = nullptr;
  // Builds the controls into layout: the paths combo after pathsLabel ("Export " or "Simulate "),
  // then the radio buttons after "of".
  void Build(QWidget& owner, QBoxLayout& layout, const char* pathsLabel);
  // 0 all, 1 enabled, 2 selected; 0 both, 1 main only, 2 pre-drilling only.
  void Set(int whichToolpaths, int whichPaths);
  int Which() const;
  int Paths() const;
};

}  // namespace docwindows
