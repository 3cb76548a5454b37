// The preview hook of the wing model: scene from the description, the dialog over it, the scene
// freed only after the dialog (and its render window) are gone.
#include "preview3d/InstallaAnteprima.h"

#include <QApplication>

#include "preview3d/DialStlPreview.h"
#include "preview3d/ScenaStlPreview.h"

int MostraScenaStl(const PreviewScene& description) {
  CScena3D scene;
  CostruisciScena(description, scene);
  CDialStlPreview dialog(QApplication::activeWindow());
  dialog.m_pScena = &scene;
  dialog.exec();
  return 1;
}

void InstallaAnteprimaStl() { SetShowSceneHook(MostraScenaStl); }

void DisinstallaAnteprimaStl() { SetShowSceneHook(nullptr); }
