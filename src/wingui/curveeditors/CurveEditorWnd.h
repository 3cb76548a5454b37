// CurveEditorWnd: the embedded window in which the user reshapes a wing panel's curves with the
// mouse, over a background drawing. The outline editor (LE and TE) and the dihedral editor (one
// curve) are this window with their own curves; every decision is wingui::CurveEditCore's.
#pragma once
#include <QImage>
#include <QString>
#include <vector>

#include "app/windows/ScrollZoomWnd.h"
#include "drawing/values/Rettangolo.h"
#include "settings/options/OpzioniGlobali.h"
#include "wingui/curveeditors/CurveEditCore.h"
#include "wingui/viewer/ViewerMath.h"

class CDisegno;
class CPannello;
class CProgetto;

class CurveEditorWnd : public CScrollZoomWnd {
  Q_OBJECT

 public:
  CurveEditorWnd(int trackCount, QWidget* parent);
  ~CurveEditorWnd() override;

  // ---- Set by the host dialog (neither owned).
  void SetProject(CProgetto* project) { project_ = project; }
  void SetBackground(CDisegno* drawing);
  // World = panel + origin (the project's first picture calibration point, mm).
  void SetOrigin(VessaPoint origin) { core_.SetOrigin(origin); }
  VessaPoint Origin() const { return core_.Origin(); }
  // The picture's fade (0 its colours .. 255 white); repaints and takes the focus.
  void SetRasterLevel(int level);
  int RasterLevel() const { return rasterLevel_; }
  // The string shown as status text after every reset.
  void SetPromptId(int id) { promptId_ = id; }
  // The panel being edited; -1 none. LoadPanelCurves (or ResetState) shows it.
  void SetSelectedPanel(int panel) { selectedPanel_ = panel; }
  int SelectedPanel() const { return selectedPanel_; }

  // Rebuilds the edit curves and their markers from the selected panel.
  void LoadPanelCurves();
  // Drops any command and reloads the curves; recomputes the background's extents when asked;
  // repaints when asked (now keeps the static layer, otherwise it is drawn again); then
  // undoStateChanged and the prompt.
  void ResetState(bool recomputeExtents, bool redraw, bool redrawNow);
  // Esc: the running command (an uncommitted drag too) is dropped and the panel's curves shown.
  void AbortCommand();
  // Draws the background again on the next paint.
  void Redraw();
  // The canvas fills the window and the view shows the drawings' extents alone.
  void ZoomFit();
  // One zoom step (viewer::PlanZoom).
  void ZoomBy(double factor, viewer::ZoomAnchor anchor);
  // False while a zoom step runs: hosts skip erasing their own background then.
  bool NotZooming() const { return notZooming_; }

  void StartMeasure();
  void StartAddPoint();
  void StartDeletePoint();
  // The status text := the string; statusTextChanged.
  void SetPrompt(int stringId);
  QString StatusText() const { return QString::fromStdString(core_.StatusText()); }

  wingui::CurveEditCore& Core() { return core_; }
  const CScalaVideo& Mapping() const { return mapping_; }
  const CRettangolo& ViewRect() const { return viewRect_; }
  // Client pixel of a world point, and back (through the mapping of the last background draw).
  QPoint WorldToClient(VessaPoint world) const;
  VessaPoint ClientToWorld(QPoint client) const;

 signals:
  // The host refreshes its undo and redo controls and the enabled state of its panel controls.
  void undoStateChanged();
  // The status text changed.
  void statusTextChanged(const QString& text);
  // An edit was written into the selected panel's curve(s): the host re-chains the panels,
  // rebuilds their outlines, redraws and stores an undo snapshot.
  void panelCurveChanged();

 protected:
  // The selected panel's curves the tracks edit, in track order.
  virtual std::vector<CCadElement*> PanelCurves(CPannello& panel) = 0;

  void OnDraw(QPainter& painter) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  // The first showing fits the drawing to the window: before it the view has no scale of its own
  // (one pixel a millimetre, heights down the screen).
  void showEvent(QShowEvent* event) override;

 private:
  CPannello* Panel() const;
  wingui::PickReach Reach() const;
  void UpdateMapping();
  void DrawStatic(const QRect& visible);
  void DrawDynamic(QPainter& painter);
  void DrawCrossHair(QPainter& painter, QPoint at) const;
  void DrawInfoBox(QPainter& painter, QPoint at) const;
  void AnswerClick(wingui::ClickOutcome outcome);
  void StatusMayHaveChanged();

  wingui::CurveEditCore core_;
  COpzioniGlobali options_;  // pick box, grip size, cross-hair and hover colour
  CProgetto* project_ = nullptr;
  CDisegno* background_ = nullptr;
  int selectedPanel_ = -1;
  int promptId_;
  int rasterLevel_ = -1;
  CScalaVideo mapping_;
  CRettangolo viewRect_;
  // The static layer: the background drawn once for up to four screens a side.
  QImage static_;
  QRect staticRect_;  // canvas pixels the static layer covers
  bool staticValid_ = false;
  bool fitted_ = false;  // fitted at the first showing
  bool notZooming_ = true;
  bool showCursor_ = true;
  QString lastStatus_;
};
