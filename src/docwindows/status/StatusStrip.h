// The strip of six toggle buttons in the main frame's status bar while a drawing window is active:
// SNAP, GRID, SMART, ORTHO, POLAR and OSNAP, each showing one drawing aid of the active view, with
// the blue state colour when pressed and black otherwise. A click runs the view's own toggle
// command and gives the focus back to the view. The CAD and CAM strips say how their view answers.
#pragma once
#include <array>
#include <string>

#include <QWidget>

class QToolButton;

namespace docwindows {

inline constexpr int kTemplateStatusDialogBarCad = 352;
inline constexpr int kTemplateStatusDialogBarCam = 503;
// The strip's width in pixels (291 dialog units) and the buttons' state colours (COLORREF).
inline constexpr int kStatusStripWidth = 440;
inline constexpr unsigned kPressedStateColour = 0xFF0000;
inline constexpr unsigned kReleasedStateColour = 0;

struct StatusButton {
  int controlId;
  const char* caption;
  int widthUnits;  // dialog units
  int tooltipId;   // string id: the tooltip is its text before the first line break
  int command;     // the view command the button runs
};
// SNAP 1877, GRID 1457, SMART 1464, ORTHO 1458, POLAR 1459, OSNAP 1461, in this order.
const std::array<StatusButton, 6>& StatusButtons();
// A string's text before its first line break.
std::string FirstLineOf(const std::string& text);

class StatusStrip : public QWidget {
 public:
  // The strip's object name and template id (kTemplateStatusDialogBarCad, ...).
  StatusStrip(const QString& name, int templateId, QWidget* parent);

  // Prepares the buttons and shows the view's switches.
  bool OnInitDialog();
  // Every button pressed as its switch, with the blue state colour when pressed, black otherwise.
  void AggiornaPulsanti();
  // The buttons' pressed states from the switches where they differ (the colour stays).
  void SyncPressed();
  QToolButton* Button(int controlId) const;
  unsigned StateColour(int controlId) const;

 protected:
  // Whether the view has one exists; the switch button shows; the button's command run on it; the
  // view's widget taking the focus back.
  virtual bool HasView() const = 0;
  virtual bool SwitchOn(const StatusButton& button) const = 0;
  virtual void RunCommand(const StatusButton& button) = 0;
  virtual void FocusView() = 0;

 private:
  void OnButton(int controlId);

  std::array<QToolButton*, 6> buttons_{};
  std::array<unsigned, 6> stateColours_{};
};

}  // namespace docwindows
