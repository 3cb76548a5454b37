// CDialStlPreview: the "Stl Preview" dialog. A render window over most of the screen shows the
// caller's scene; beside it the part tree shows and hides groups and objects, and the view
// buttons, view switches, transparency slider, background colour and full-size button drive it.
#pragma once
#include <functional>
#include <memory>
#include <optional>

#include <QColor>

#include "app/help/ContextHelp.h"
#include "preview3d/ControlliStlPreview.h"
#include "preview3d/StlPreviewComandi.h"

class CTreeCtrlCheck;
class CVista3DWnd;
class QCheckBox;
class QSlider;

class CDialStlPreview : public CContextDialog {
 public:
  explicit CDialStlPreview(QWidget* parent = nullptr);
  ~CDialStlPreview() override;

  // The scene to show, the caller's; set before the dialog is shown, destroyed after it.
  CScena3D* m_pScena = nullptr;
  // The colour choice: the chosen colour, or none on Cancel. Opens the toolkit's colour dialog
  // unless replaced (tests).
  std::function<std::optional<QColor>(const QColor& initial, QWidget* parent)> m_ScegliColore;

  // The render window; null until the dialog is first shown with a scene.
  CVista3DWnd* Finestra() const { return finestra_; }
  CTreeCtrlCheck& Albero() const { return *albero_; }
  QSlider& Slider() const { return *slider_; }
  CComandiStlPreview& Comandi() { return *comandi_; }
  // The control of that template id (buttons, check boxes, the slider, the tree, the picture's
  // frame); null for an unknown id.
  QWidget* Controllo(int id) const;

 protected:
  void showEvent(QShowEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void CostruisciControlli();
  void Inizializza();
  // Dialog data exchange of the five boxes.
  void LeggiCaselle();
  void MostraCaselle();
  void OnInterruttore(int id);
  void OnColoreSfondo();

  CTreeCtrlCheck* albero_;
  QSlider* slider_;
  QWidget* cornice_;  // holds the picture's place until the render window takes it
  ControlliStlPreview caselle_;  // the tree, view buttons, switches and slider
  CVista3DWnd* finestra_ = nullptr;
  std::unique_ptr<FinestraStlPreview> ponte_;  // the commands' view of finestra_
  std::unique_ptr<CComandiStlPreview> comandi_;
  bool inizializzata_ = false;
};
