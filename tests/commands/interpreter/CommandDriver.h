// A test driver for the window-free command core: a fake host that records what the core asks
// of the view, with a selection count, an undo list and dragged copies, and a driver that types
// lines into the pane, presses Enter and Esc and gives clicks.
#pragma once
#include <cstdint>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "commands/interpreter/CommandInterpreter.h"
#include "commands/pane/PaneText.h"
#include "commands/states/CommandSession.h"

namespace command_driver {

// Stands in for the view behind the command core and lets tests feed the core typed lines.
// FakeHost answers the core's questions from public fields that a test sets beforehand, and it
// notes requests as text in log, in call order, for Called to look up; clicks and trace lines go
// to vectors of their own. Driver builds the session on its pane and host and the interpreter on
// that session. Type fills the pane and then runs the interpreter, after which a test reads the
// session's state, the pane's text or the host's records.
class FakeHost : public commands::CommandHost {
 public:
  int CountSelected() const override { return selected; }
  void DeselectAll() override {
    Log("DeselectAll");
    selected = 0;
  }
  void SelectAll() override {
    Log("SelectAll");
    selected = elements;
  }
  void SelectCurrentLayer() override {
    Log("SelectCurrentLayer");
    selected = elements;
  }
  // The selection is only a count, so with 5 elements and 2 selected this gives 3. Tests must keep
  // selected between 0 and elements, or the count turns negative here.
  void InvertSelection() override {
    Log("InvertSelection");
    selected = elements - selected;
  }
  void SelectLastChanged() override { Log("SelectLastChanged"); }
  void SetGripsOnSelected(bool on) override { Log(on ? "GripsOn" : "GripsOff"); }
  void ReselectSelected() override { Log("ReselectSelected"); }
  void ClearChangedFlags() override { Log("ClearChangedFlags"); }
  bool HasCurrentLayer() const override { return hasCurrentLayer; }
  // The first selected elements lie on the layers of selectedLayers, the others on open layers.
  std::vector<commands::ElementLayerSwitches> SelectedElementLayers() const override {
    // Each selected element starts on kOpenLayer, then selectedLayers overwrites from the front:
    // with 3 selected and one entry, index 0 takes the entry and 1 and 2 stay open. Surplus
    // entries are ignored. A negative count would become a huge size in the cast.
    std::vector<commands::ElementLayerSwitches> layers(static_cast<std::size_t>(selected), kOpenLayer);
    for (std::size_t i = 0; i < selectedLayers.size() && i < layers.size(); ++i) layers[i] = selectedLayers[i];
    return layers;
  }
  commands::ElementLayerSwitches LayerOfElement(std::int32_t id) const override {
    const auto found = elementLayers.find(id);
    // An id without an entry gets default-built switches, not the kOpenLayer constant, so a test
    // that depends on an element's switches must enter its id.
    return found == elementLayers.end() ? commands::ElementLayerSwitches{} : found->second;
  }
  void RefreshCombosFromSelection() override { Log("RefreshCombosFromSelection"); }
  bool CanUndo() const override { return !undoNames.empty(); }
  // Valid only while CanUndo is true, because back() on an empty vector is undefined; the same
  // holds for pop_back in Undo.
  std::string UndoName() const override { return undoNames.back(); }
  void Undo() override {
    Log("Undo");
    undoNames.pop_back();
  }
  bool CanRedo() const override { return false; }
  std::string RedoName() const override { return {}; }
  void Redo() override { Log("Redo"); }
  void ResetUndo() override { Log("ResetUndo"); }
  void ResetDrawingUsers() override { Log("ResetDrawingUsers"); }
  void RecomputeExtents() override {}
  void ZoomExtents() override { Log("ZoomExtents"); }
  void ZoomPrevious() override { Log("ZoomPrevious"); }
  // std::to_string writes six decimals, so a factor of 2 is logged as "ZoomFactor 2.000000" and an
  // expected entry must spell out the same digits.
  void ZoomFactor(double factor) override { Log("ZoomFactor " + std::to_string(factor)); }
  void Redraw(bool) override {}
  void RedrawAtOnce() override {}
  void ClearAtExtents() override { Log("ClearAtExtents"); }
  void Regenerate() override { Log("Regenerate"); }
  void ToggleObjectSnap(commands::ObjectSnap mode) override {
    // The entry holds the enumerator's number, so renumbering ObjectSnap changes the strings that
    // tests look for.
    Log("ToggleObjectSnap " + std::to_string(static_cast<int>(mode)));
  }
  void SnapNone() override { Log("SnapNone"); }
  void ToggleApplyLineweight() override { Log("ToggleApplyLineweight"); }
  void RefreshStatusBar() override {}
  bool HidePrintAreaDisplay() override {
    // The old value is kept before the switch is cleared, so a second call in a row returns false.
    const bool shown = printAreaShown;
    printAreaShown = false;
    return shown;
  }
  void ClearTemporaryElements() override { draggedCopies = 0; }
  CPunto2D CursorPoint() const override { return cursor; }
  double UnitsFactor() const override {
    if (unitsFactorThrows) throw std::runtime_error("the drawing is gone");
    return unitsFactor;
  }
  void MouseMoveAt(const CPunto2D&) override {}
  void ClickAt(const CPunto2D& world) override { clicks.push_back(world); }
  void RefreshRubberBand() override {}
  void AddTraceLine(const std::string& text) override { trace.push_back(text); }
  void ReportException(const std::string& traceText, const std::string& what) override {
    Log("ReportException " + traceText + " / " + what);
  }
  void OpenHelp() override { Log("OpenHelp"); }
  void RunAction(const std::string& keyword) override {
    // Throws before the entry is written, so a failed action leaves no RunAction line in the log.
    if (keyword == throwingAction) throw std::runtime_error("the action failed");
    Log("RunAction " + keyword);
  }

  bool Called(const std::string& entry) const {
    for (const auto& e : log) {
      // The whole entry must match, arguments included: "RunAction" does not find "RunAction
      // COPY". Neither the order nor the number of calls is checked.
      if (e == entry) return true;
    }
    return false;
  }

  int elements = 5;
  int selected = 0;
  int draggedCopies = 0;
  static constexpr commands::ElementLayerSwitches kOpenLayer{true, false, true};
  bool hasCurrentLayer = true;
  bool printAreaShown = false;  // the view's print-area display
  std::vector<commands::ElementLayerSwitches> selectedLayers;
  std::map<std::int32_t, commands::ElementLayerSwitches> elementLayers;  // by element id
  CPunto2D cursor;
  double unitsFactor = 1.0;
  bool unitsFactorThrows = false;
  // The last name is the next one undone: {"", "Move"} gives Move first and then the unnamed step.
  std::vector<std::string> undoNames;
  std::vector<std::string> log;
  std::vector<std::string> trace;
  std::vector<CPunto2D> clicks;
  std::string throwingAction;

 private:
  void Log(const std::string& entry) { log.push_back(entry); }
};

// One view's command core over the fake host.
struct Driver {
  explicit Driver(commands::ViewKind kind = commands::ViewKind::Cad, const commands::AliasTable* aliases = nullptr)
      : session(kind, pane, host), interpreter(session, aliases) {}

  // Types line key by key into the pane, then presses Enter.
  int Type(const std::string& line) {
    // Each pass hands the pane its whole text plus one more character, so "id" arrives as two
    // updates. An empty line makes no update, which leaves Type("") the same as Enter().
    for (char c : line) pane.OnEnUpdate(pane.GetText() + c, false);
    return interpreter.EseguiRigaComando();
  }
  int Enter() { return interpreter.EseguiRigaComando(); }
  void Esc() { interpreter.OnEsc(); }
  std::string LastLine() const { return pane.GetCurrentLine(); }

  // Members are built in the order of their declaration. The session takes pane and host and the
  // interpreter takes the session, so this order must stay.
  commands::PaneText pane;
  FakeHost host;
  commands::CommandSession session;
  commands::CommandInterpreter interpreter;
};

}  // namespace command_driver
