// The preview hook of the wing model: scene from the description, the dialog over it, the scene
// freed only after the dialog (and its render window) are gone.
#include "preview3d/PreviewInstall.h"

#include <QApplication>

#include "preview3d/stlpreview/DialStlPreview.h"
#include "preview3d/stlpreview/StlPreviewScene.h"

namespace preview3d {

int ShowStlScene(const wing::PreviewScene& description) {
  CScena3D scene;
  BuildStlPreviewScene(description, scene);
  CDialStlPreview dialog(QApplication::activeWindow());
  dialog.scene_ = &scene;
  dialog.exec();
  return 1;
}

void InstallStlPreview() { wing::SetShowSceneHook(ShowStlScene); }

void UninstallStlPreview() { wing::SetShowSceneHook(nullptr); }

}  // namespace preview3d
