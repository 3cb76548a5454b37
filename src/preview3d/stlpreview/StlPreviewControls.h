// The controls a 3-D preview shows beside its render window: the scene's check-box tree, the six
// axis views and the free view, the view switches and the transparency slider; their check boxes
// exchanged with the commands' values, and the background colour chosen and kept. Shared by the
// "Stl Preview" dialog and the mold wizard's preview pages.
#pragma once
#include <QColor>
#include <functional>
#include <optional>

#include "preview3d/stlpreview/StlPreviewCommands.h"

class CTreeCtrlCheck;
class QCheckBox;
class QSlider;
class QVBoxLayout;
class QWidget;

namespace preview3d {

struct StlPreviewControls {
  CTreeCtrlCheck* tree = nullptr;
  QSlider* slider = nullptr;
  // transparentPlanes is null where the host does not offer it.
  QCheckBox *rotationLock = nullptr, *horizontal = nullptr, *orthogonal = nullptr, *wireframe = nullptr,
            *transparentPlanes = nullptr;

  // The boxes into values, and back (a missing box leaves its value alone).
  void Leggi(StlPreviewValues& v) const;
  void Show(const StlPreviewValues& v) const;
};

// Appends the controls to column, made as children of parent: the tree (taking the height the
// column gains), the view buttons (onView with the button's id), the switches (onSwitch with the
// box's id, once the box changed; the transparent-plans box only when asked) and the
// transparency label and slider (0..255 from 0, one tick in the middle).
StlPreviewControls BuildStlPreviewControls(QWidget& parent, QVBoxLayout& column, bool transparentPlans,
                                           const std::function<void(int)>& onView,
                                           const std::function<void(int)>& onSwitch);

// The colour choice: the chosen colour, or none on Cancel.
using ChooseColourFn = std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)>;
// The toolkit's colour dialog.
std::optional<QColor> ChooseColourWithQt(const QColor& initial, QWidget* parent);
// The background colour button: choose opens on the window's colour; a chosen colour goes to the
// window and to the per-user settings.
void ChooseBackgroundColour(StlPreviewCommands& commands, const ChooseColourFn& choose, QWidget* parent);

}  // namespace preview3d
