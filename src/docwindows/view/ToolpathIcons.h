// The toolpath tree's ten 16 x 16 icons, drawn by us: 0 and 1 an item of a disabled and an
// enabled toolpath, then for each kind (profiling, area clearance, machine along vector,
// drilling) the disabled and the enabled toolpath.
#pragma once
#include <QIcon>
#include <vector>

namespace docwindows {

std::vector<QIcon> ToolpathTreeIcons();

}  // namespace docwindows
