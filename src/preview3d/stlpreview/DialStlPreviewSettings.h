// CDialStlPreviewSettings: the "Stl Preview settings" dialog, the project's four options that
// decide what the wing's preview scene holds and how it is drawn. OK stores them into the project
// (which keeps them in the "Stl" section of its settings); Cancel leaves the project as it was.
#pragma once
#include "app/help/ContextHelp.h"

class CProgetto;
class QCheckBox;

namespace preview3d {

inline constexpr int kStlPreviewSettingsTemplateId = 204;
inline constexpr int kIdShowRasterPlanes = 1392;
inline constexpr int kIdShowFullWing = 1393;
inline constexpr int kIdEdges = 1390;
inline constexpr int kIdSmoothing = 1391;

}  // namespace preview3d

class CDialStlPreviewSettings : public CContextDialog {
 public:
  // project is borrowed and outlives the dialog; its options fill the boxes.
  explicit CDialStlPreviewSettings(CProgetto* project, QWidget* parent = nullptr);

  QCheckBox* CheckBox(int id) const;
  // OK: the boxes into the project, then the dialog closes.
  void accept() override;

 private:
  CProgetto* project_;
};
