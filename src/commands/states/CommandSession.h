// The command members of a CAD or CAM view and the lifecycle of its commands: the starters that
// enter a state with its prompt, the end (TerminaComando) and the cancel (AnnullaComando) of a
// command, the one level of a transparent command and the wait for a selection.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "commands/pane/PaneText.h"
#include "commands/states/CommandHost.h"
#include "commands/states/CommandStack.h"
#include "commands/states/EditValues.h"
#include "commands/states/StateCodes.h"
#include "drawing/values/PointList.h"

namespace commands {

enum class ViewKind { Cad, Cam };

// The view's switches the commands write (0 or 1 each).
struct CommandSwitches {
  int gridSnap = 0;
  int polar = 0;
  int smartPolar = 1;
  int ortho = 0;
  int rasterSnap = 0;
  int showGrid = 0;
  int fullUndoInScripts = 0;
  int snapResultFlags = 0;  // the cursor snapping's snap-result flags, cleared together
};

// A copy of the interrupted command kept by a transparent command.
struct SavedCommand {
  int runningCommand = 0;
  int stateCode = Idle;
  int pointStage = 0;
  bool pointInput = false;
  CPunto2D clickPoint;
  CPunto2D lastPoint;
  CPunto2D referencePoint;
  bool trackingBase = false;
  bool pressSeen = false;
  std::string lastCommand;
  std::string prompt;
};

// The box of the dynamic zoom: its centre and width, and the view shown before it began.
struct DynamicZoomBox {
  CPunto2D centre;
  double width = 0.0;
  CRettangolo savedView;
};

// The four flags of TerminaComando, in their order.
struct EndFlags {
  bool recomputeExtents = false;
  bool redraw = false;
  bool redrawAtOnce = false;
  bool clearPrompt = false;
};

// The combinations the commands end with, named once.
// After a change of the drawing: new extents, a redraw, the prompt cleared.
inline constexpr EndFlags kEndEdit{true, true, false, true};
// A redraw and the prompt cleared, the extents kept.
inline constexpr EndFlags kEndRedraw{false, true, false, true};
// A redraw at once and the prompt cleared: what was shown stays until then.
inline constexpr EndFlags kEndShowing{false, false, true, true};
// A redraw at once and the prompt cleared, for a command that answered in the pane (ID, DIST).
inline constexpr EndFlags kEndAnswer{false, true, true, true};
// A redraw at once, the prompt kept (a command started next writes its own).
inline constexpr EndFlags kEndKeepPrompt{false, true, true, false};
// Only the prompt cleared.
inline constexpr EndFlags kEndPromptOnly{false, false, false, true};

class CommandSession {
 public:
  CommandSession(ViewKind kind, PaneText& pane, CommandHost& host) : kind_(kind), pane_(pane), host_(host) {}

  ViewKind Kind() const { return kind_; }
  PaneText& Pane() { return pane_; }
  CommandHost& Host() { return host_; }
  bool CommandRuns() const { return runningCommand != running::kNone || stateCode != Idle; }

  // ---- Starters (each returns 1): history record, prompt text, ImpostaStato.
  int AvviaStatoPrompt(int state, const std::string& prompt, bool noPoint = false);
  int AvviaStatoStringa(int state, const std::string& prompt, bool noPoint = false);
  // The prompt is format ("%.4lf", "%s") filled with the value or the text.
  int AvviaStatoFormato(int state, const char* format, double value, bool noPoint = false);
  int AvviaStatoTesto(int state, const char* format, const std::string& text, bool noPoint = false);
  // State SwitchOnOff for the switch, with "ON" or "OFF" in its prompt.
  int AvviaStatoOnOff(int* editedSwitch);
  void ImpostaStato(int state, const std::string& prompt, bool noPoint);

  int TerminaComando(EndFlags flags);
  void AnnullaComando(bool showMessage);
  void SalvaStatoComando();
  void RipristinaStatoComando(bool restorePoints);
  void AttendiSelezione(const std::string& keyword, const std::string& prompt);
  // With the flag "Unselected %i objects"; deselects everything and redraws.
  void DeselezionaTutto(bool showMessage);
  // Shows a message line (no colon).
  void ShowMessage(const std::string& text) { pane_.ShowPrompt(text, false); }
  void ImpostaPuntoBase(const CPunto2D& point) { pickedPoints[0] = point; }
  void ImpostaUltimoPunto(const CPunto2D& point) { lastPoint = point; }

  // ---- Members (the view's command members)
  int stateCode = Idle;
  int runningCommand = running::kNone;
  std::string commandName;
  std::string lastCommand;
  std::string currentPrompt;
  bool pointInput = false;
  int pointStage = 0;
  CPunto2D pickedPoints[9];
  CPunto2D lastPoint;
  CPunto2D clickPoint;
  CPunto2D referencePoint;
  bool trackingBase = false;
  bool pressSeen = false;
  int pendingMarker = 0;
  std::string pendingPrompt;
  int pendingRunningCode = 0;
  bool savedStateFlag = false;
  SavedCommand saved;
  bool autoEnter = false;
  bool moreTokens = false;
  bool lineInput = true;
  bool lockMessagePending = true;
  int* editedSwitch = nullptr;
  CommandSwitches switches;
  CCommandStack history;
  std::vector<CPunto2D> commandPoints;
  // Values of the commands the dispatcher sets.
  int multipleCopy = 0;
  int copyFlag = 0;
  int referenceMode = 0;
  int windowPolygon = 0;
  int areaMode = 0;
  double totalArea = 0.0;
  double gridSizeX = 10.0;
  double gridSizeY = 10.0;
  int showStartPoints = 0;
  int showVertices = 0;
  int showBridges = 0;
  std::string bridgeLengthText;
  std::string bridgeThicknessText;
  // The selection type filter every TerminaComando puts in force: every type but while a CAM
  // command waits for its selection.
  std::uint32_t savedTypeFilter = 0xFFFFFFFFu;
  EditValues edit;
  DynamicZoomBox dynamicZoom;

 private:
  void ShowStatePrompt(const std::string& prompt);

  ViewKind kind_;
  PaneText& pane_;
  CommandHost& host_;
};

}  // namespace commands
