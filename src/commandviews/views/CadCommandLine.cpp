// The CAD view's command line (see CadCommandLine.h).
#include "commandviews/views/CadCommandLine.h"

#include <filesystem>
#include <map>

#include "commands/clipboard/ClipboardFile.h"
#include "commands/commandlist/CommandTables.h"
#include "commands/keywords/KeywordDispatcher.h"
#include "commandviews/views/CadViewHost.h"
#include "commandviews/views/DrawingViewMouse.h"
#include "commandviews/views/ViewContextMenu.h"
#include "commandviews/views/ViewDialogCommands.h"
#include "docwindows/commands/KeywordInterpreter.h"
#include "docwindows/document/CadDocumentView.h"
#include "docwindows/frame/ChildFrameCad.h"
#include "docwindows/view/ViewCad.h"

namespace commands {
namespace {

// Ties a CAD view to its command core and pane widget. Commands from the keyboard, the mouse hooks
// or the view's command map pass through Run, which lends the view's switches to the session,
// executes the input, copies them back and refreshes the pane. This map lets code that holds just
// a view find its command line; the constructor adds the entry and the destructor removes it.
// InstallCadCommandLine connects it all to the frames and the keyword interpreter.
std::map<const CViewCad*, CadCommandLine*>& CommandLines() {
  static std::map<const CViewCad*, CadCommandLine*> lines;  // user-interface thread only
  return lines;
}

// Built anew for each call, since it holds references to the line's view and session. The false
// marks the CAD side; the CAM line passes true.
DialogCommandView DialogView(CadCommandLine& line) {
  CViewCad& view = line.View();
  return {view, line.Session(), line.Widget(), false, [&view] { view.RefillCombos(); }};
}

}  // namespace

CadCommandLine::CadCommandLine(CViewCad& view, QWidget* parent)
    : view_(view),
      host_(MakeCadViewHost(
          view, [this](const std::string& text) { pane_.ShowPrompt(text, false); },
          [this](const std::string& keyword) { return RunDialogCommand(DialogView(*this), keyword); },
          [this] { return mouse_.get(); })),
      session_(std::make_unique<CommandSession>(ViewKind::Cad, pane_, *host_)),
      interpreter_(std::make_unique<CommandInterpreter>(*session_, &commandlist::Aliases().aliasToCommand)),
      widget_(new CommandPaneWidget(pane_, parent)) {
  widget_->ApplicaStile(PaneStyleFromOptions(false));
  // Both callbacks go through Run, so a line entered in the pane sees the view's current switches.
  // The mouse and EseguiRigaComando reuse onEnter for the same reason.
  widget_->onEnter = [this] { Run([this] { interpreter_->EseguiRigaComando(); }); };
  widget_->onEsc = [this] { Run([this] { interpreter_->OnEsc(); }); };
  // Created last because it needs the finished session and its hooks use widget_. Until then the
  // host's mouse lookup yields null.
  mouse_ =
      std::make_unique<DrawingViewMouse>(view_, *session_,
                                         ViewMouseHooks{[this] { widget_->onEnter(); }, [this] { widget_->Refresh(); },
                                                        [this] { view_.EseguiComando("PROPERTY"); }});
  mouse_->SetContextMenu([this](mouse::Pixel at) { MenuContestuale(MenuLineOf(*this), at.x, at.y); });
  CommandLines()[&view_] = this;
  view_.SetEditPanel(this);
}

// The view may be gone already (the splitter deletes it first): only its address is used.
CadCommandLine::~CadCommandLine() { CommandLines().erase(&view_); }

CadCommandLine* FindCadCommandLine(const CViewCad& view) {
  const auto found = CommandLines().find(&view);
  return found == CommandLines().end() ? nullptr : found->second;
}

// The order matters: a command toggles the session's copy, so without the store the change would
// be overwritten by the next load. Grid snap switched on by a command reaches the view only
// through StoreSwitches.
void CadCommandLine::Run(const std::function<void()>& input) {
  LoadSwitches(view_, session_->switches);
  input();
  StoreSwitches(session_->switches, view_);
  widget_->Refresh();
}

int CadCommandLine::ParseCommand(const std::string& keyword, bool echo) {
  int known = 0;
  // The qualification is needed: inside the class the plain name finds this method and not the
  // dispatcher's function. Run returns nothing, so the result comes out through the captured
  // local.
  Run([&] { known = commands::ParseCommand(*session_, keyword, echo); });
  return known;
}

int CadCommandLine::EseguiComando(const std::string& keyword) {
  int result = 0;
  Run([&] { result = interpreter_->EseguiComando(keyword); });
  return result;
}

bool CadCommandLine::Knows(const std::string& keyword) const { return KnowsKeyword(ViewKind::Cad, keyword); }
// Does not need Run itself: an Enter character comes back through onEnter, which does.
void CadCommandLine::TypeCharacter(unsigned character, bool typedKeysAccepted) {
  widget_->TypeCharacter(character, typedKeysAccepted);
}
void CadCommandLine::Backspace() { widget_->Backspace(); }
void CadCommandLine::ShowPrompt(const std::string& text) { widget_->ShowPrompt(text); }
void CadCommandLine::ShowMessage(const std::string& text) { widget_->ShowMessage(text); }

namespace {

// The view command map's keywords reach the command line of their view.
class CommandLineKeywords : public docwindows::KeywordInterpreter {
 public:
  bool Knows(const std::string& keyword) const override { return KnowsKeywordLine(ViewKind::Cad, keyword); }
  void ChooseFillColour(CViewCad& view) override {
    // A view without a registered command line is left alone.
    if (CadCommandLine* line = FindCadCommandLine(view)) ScegliColore(DialogView(*line), 1);
  }
  bool ClipboardHoldsDrawing() const override {
    std::error_code ec;
    const std::filesystem::path path = clipboard::ClipboardFilePath();
    // The file must be longer than its fixed parts, so one of exactly that size holds no drawing.
    // On failure file_size returns the largest possible value, which would pass the comparison;
    // the ec test after it catches that.
    return std::filesystem::is_regular_file(path, ec) &&
           std::filesystem::file_size(path, ec) > clipboard::kPathLengthBytes + clipboard::kTailBytes && !ec;
  }
};

}  // namespace

void InstallCadCommandLine() {
  // Static because the interpreter is installed by pointer and must outlive this call.
  static CommandLineKeywords keywords;
  docwindows::SetKeywordInterpreter(&keywords);
  CChildFrameCad::SetCommandPaneFactory([](ICadDocumentView& documentView, QWidget* parent) -> QWidget* {
    auto* view = dynamic_cast<CViewCad*>(documentView.ViewWidget());
    if (view == nullptr) return nullptr;
    auto* line = new CadCommandLine(*view, parent);
    // The widget belongs to its parent, and its end deletes the command line. The signal comes
    // from the QObject destructor, when the CommandPaneWidget part is already gone, so
    // ~CadCommandLine must not use widget_.
    QObject::connect(line->Widget(), &QObject::destroyed, [line] { delete line; });
    return line->Widget();
  });
}

}  // namespace commands
