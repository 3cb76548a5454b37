// Every enabled menu entry, toolbar button and key of the CAD and CAM windows of the started
// program does what it names: a keyword entry runs its own command (the command line echoes its
// word, not the one before), a switch flips its own flag, a zoom changes the view as it says, a
// dialog entry opens a dialog (closed again here), Undo takes back the last step under the label
// it shows, and a toolbar button carries its command's text and picture.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QWidgetAction>

#include "OpenCadWindow.h"
#include "OpenCamWindow.h"
#include "app/frame/FrameToolbars.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/commands/CadCommandMap.h"
#include "docwindows/commands/CamCommandMap.h"
#include "docwindows/commands/CamCommandTable.h"
#include "docwindows/commands/CamViewCommands.h"
#include "docwindows/commands/CommandTable.h"
#include "docwindows/document/DocumentPrompts.h"
#include "docwindows/frame/CamWindows.h"
#include "docwindows/frame/ChildFrameCam.h"
#include "docwindows/print/MultiPagePreview.h"
#include "docwindows/status/SnapToggles.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "platform/strings/StringTable.h"

namespace menu_effects_gui_test {

using namespace docwindows;

// The word of the last command the pane echoed ("Command: MOVE" gives "MOVE"); empty for none.
std::string LastCommand(const std::string& text) {
  const std::string echo = "Command: ";
  for (auto at = text.rfind(echo); at != std::string::npos;
       at = at == 0 ? std::string::npos : text.rfind(echo, at - 1)) {
    const std::size_t start = at + echo.size();
    const std::size_t end = text.find_first_of("\r\n ", start);
    std::string word = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    if (!word.empty()) return word;
    if (at == 0) break;
  }
  return {};
}

std::string FirstWord(const char* keyword) {
  const std::string k = keyword;
  return k.substr(0, k.find(' '));
}

// Closes every modal dialog a command opens while it runs, noting which opened.
class ModalCloser {
 public:
  ModalCloser() {
    timer_.setInterval(30);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      if (QWidget* modal = QApplication::activeModalWidget()) {
        opened_.push_back(modal->metaObject()->className());
        modal->close();
      }
    });
    timer_.start();
  }
  // Runs command and lets the program settle: the dialogs it opened, by class.
  std::vector<std::string> Run(const std::function<void()>& command) {
    opened_.clear();
    command();
    for (int i = 0; i < 2; ++i) QTest::qWait(10);
    return opened_;
  }

 private:
  QTimer timer_;
  std::vector<std::string> opened_;
};

// What one entry of a window does: how it is set up and what it leaves when it ran (given the
// classes of the dialogs it opened): empty when it did what it names, else what went wrong.
struct Effect {
  std::function<void()> before;
  std::function<std::string(const std::vector<std::string>& dialogs)> check;
};

// An entry of a window: a menu item, a toolbar button or a key.
struct Entry {
  std::string what;
  std::function<void()> trigger;
};

// The enabled menu items and toolbar buttons of id, and its key while they are enabled.
std::vector<Entry> EntriesOf(int id, const std::vector<QAction*>& actions, const char* shortcut, QWidget& focus) {
  std::vector<Entry> entries;
  bool enabled = false;
  for (QAction* a : actions) {
    if (!a->isEnabled()) continue;
    enabled = true;
    const bool menuItem = qobject_cast<QMenu*>(a->parent()) != nullptr;
    entries.push_back({(menuItem ? "menu item " : "button ") + std::to_string(id), [a] { a->trigger(); }});
  }
  const QKeySequence key(QString::fromUtf8(shortcut));
  if (!key.isEmpty() && enabled) {
    const std::string what = "key " + key.toString().toStdString() + " of " + std::to_string(id);
    entries.push_back({what, [&focus, key, what] {
                         // The user presses the key in the active window: a dialog closed before
                         // (without a window manager) leaves none active until it is asked for.
                         QWidget* window = focus.window();
                         window->activateWindow();
                         if (!QTest::qWaitForWindowActive(window)) {
                           ADD_FAILURE() << what << ": the window did not become active";
                           return;
                         }
                         focus.setFocus();
                         QTest::keyClick(&focus, key[0].key(), key[0].keyboardModifiers());
                       }});
  }
  return entries;
}

// Runs every entry of every row, each after its effect's set-up, and fails for what went wrong;
// the rows known to fail (their mending is another change's) are listed on the output instead.
int CheckEntries(std::span<const CadCommand> rows, const std::function<std::vector<QAction*>(int)>& actionsOf,
                 const std::function<void()>& refresh, const std::function<Effect(const CadCommand&)>& effectOf,
                 QWidget& focus, const std::set<int>& knownToFail) {
  ModalCloser closer;
  int checked = 0;
  for (const CadCommand& row : rows) {
    if (row.id == kCmdClose) continue;  // last: it takes the window away
    refresh();
    const Effect effect = effectOf(row);
    for (const Entry& entry : EntriesOf(row.id, actionsOf(row.id), row.shortcut, focus)) {
      refresh();
      if (effect.before) effect.before();
      const std::vector<std::string> dialogs = closer.Run(entry.trigger);
      const std::string wrong = effect.check ? effect.check(dialogs) : std::string("no check for this entry");
      ++checked;
      if (wrong.empty()) continue;
      if (knownToFail.count(row.id) != 0) {
        std::printf("known to fail: %s (%s): %s\n", entry.what.c_str(), row.text, wrong.c_str());
      } else {
        ADD_FAILURE() << entry.what << " (" << row.text << "): " << wrong;
      }
    }
  }
  return checked;
}

Effect Flips(int* flag) {
  auto before = std::make_shared<int>(0);
  return {[flag, before] { *before = *flag; },
          [flag, before](const auto&) {
            return (*flag != 0) != (*before != 0) ? std::string() : "its switch did not flip";
          }};
}

Effect FlipsBit(std::int32_t* bits, std::int32_t bit) {
  auto before = std::make_shared<std::int32_t>(0);
  return {[bits, before] { *before = *bits; },
          [bits, bit, before](const auto&) {
            return ((*bits ^ *before) == bit) ? std::string() : "its snap bit did not flip";
          }};
}

Effect OpensADialog() {
  return {nullptr, [](const std::vector<std::string>& dialogs) { return dialogs.empty() ? "no dialog opened" : ""; }};
}

// Print Preview's effect: a preview window (no modal dialog) shows; it is closed again here.
Effect OpensAPreview() {
  return {nullptr, [](const std::vector<std::string>& dialogs) {
            int open = 0;
            for (QWidget* w : QApplication::topLevelWidgets()) {
              if (auto* preview = dynamic_cast<CMultiPagePreviewView*>(w); preview != nullptr && preview->isVisible()) {
                ++open;
                preview->close();
              }
            }
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            if (open != 1) return "it opened " + std::to_string(open) + " preview windows";
            return dialogs.empty() ? std::string() : "it opened the dialog " + dialogs.front();
          }};
}

double Width(const CRettangolo& r) { return r.right - r.left; }

// The effect of a zoom entry: the visible width after it, against the one before, is in (low, high).
Effect Zooms(CViewBase& view, double low, double high, std::function<void()> setUp = nullptr) {
  auto before = std::make_shared<double>(0.0);
  return {[&view, before, setUp] {
            if (setUp) setUp();
            *before = Width(view.GetAreaVisibile());
          },
          [&view, before, low, high](const auto&) {
            const double ratio = Width(view.GetAreaVisibile()) / *before;
            return ratio > low && ratio < high ? std::string()
                                               : "the visible width changed by " + std::to_string(ratio);
          }};
}

// The effects both windows share: zooms, display switches, snaps, managers, help, toolbars.
// nullopt for a row the caller handles.
std::optional<Effect> SharedEffect(const CadCommand& row, CViewBase& view, CMainFrame& frame, int& helpPages,
                                   int* snapMode) {
  CSnapAttivi& snaps = view.activeSnaps_;
  switch (row.id) {
    case kCmdZoomIn:
      return Zooms(view, 0.3, 0.9);
    case kCmdZoomOut:
      return Zooms(view, 1.1, 3.0);
    case kCmdZoomExtents:
      return Zooms(view, 2.0, 1e9, [&view] {
        view.ZoomFattore(4.0, false);
        view.State().zoomExtentsDone = 0;
      });
    case kCmdEnlargeWorkingArea:
      return Zooms(view, 1.05, 1e9);
    case kCmdZoomPrevious: {
      auto wide = std::make_shared<double>(0.0);
      return Effect{[&view, wide] {
                      view.viewHistory_.RemoveAll();
                      view.viewHistory_.Push(view.GetAreaVisibile());
                      *wide = Width(view.GetAreaVisibile());
                      view.OnZoomIn();
                      view.viewHistory_.Push(view.GetAreaVisibile());
                    },
                    [&view, wide](const auto&) {
                      return std::abs(Width(view.GetAreaVisibile()) / *wide - 1.0) < 0.05
                                 ? std::string()
                                 : "the view before did not come back";
                    }};
    }
    case kCmdZoomWindow:
      return Effect{nullptr, [&view](const auto&) {
                      return view.State().runningCommand == 3 && view.State().commandStep == 1
                                 ? std::string()
                                 : "Zoom Window does not wait for its first corner";
                    }};
    case kCmdRedraw:
      return Effect{[&view] { view.State().pageCount = 7; },
                    [&view](const auto&) { return view.State().pageCount == 0 ? "" : "the page count stayed"; }};
    case kCmdSynchronizeViews:
      return Flips(&view.GetDisegnoCore()->redrawAllViews);
    case kCmdShowGrid:
      return Flips(&view.State().gridShown);
    case kCmdShowCursorTooltip:
      return Flips(&g_GlobalOptions.VisualizzaTooltipSuCursore);
    case kCmdShowReferenceLines:
      return Flips(&g_GlobalOptions.VisualizzaLineediRiferimento);
    case kCmdRenderHatches:
      return Flips(&view.screenDc_.m_bRiempimenti);
    case kCmdShowOrigin:
      return Flips(&view.switches_.originShown);
    case kCmdShowPrintArea:
      return Flips(&view.switches_.printAreaShown);
    case kCmdShowTilingGrid:
      return Flips(&view.switches_.tilingGridShown);
    case kCmdObjectSnap:
      return Flips(&snaps.ObjectSnap);
    case kCmdGridSnap:
      return Flips(&snaps.GridSnap);
    case kCmdPolarSnap:
      return Flips(&snaps.PolarSnap);
    case kCmdSmartPolarSnap:
      return Flips(&snaps.SmartPolarSnap);
    case kCmdOrthoSnap:
      return Flips(&snaps.OrthoSnap);
    case kCmdSnapEndPoint:
      return FlipsBit(&snaps.ObjectSnapModes, docwindows::kSnapEndPoint);
    case kCmdSnapMidPoint:
      return FlipsBit(&snaps.ObjectSnapModes, docwindows::kSnapMidPoint);
    case kCmdSnapNearest:
      return FlipsBit(&snaps.ObjectSnapModes, docwindows::kSnapNearest);
    case kCmdSnapNode:
      return FlipsBit(&snaps.ObjectSnapModes, docwindows::kSnapNode);
    case kCmdSnapVertex:
      return FlipsBit(&snaps.ObjectSnapModes, docwindows::kSnapVertex);
    case kCmdSnapNone:
      return Effect{[&snaps, snapMode] {
                      snaps.ObjectSnapModes = docwindows::kSnapEndPoint;
                      snaps.GridSnap = 1;
                      *snapMode = 1;
                    },
                    [&snaps, snapMode](const auto&) {
                      return snaps.ObjectSnapModes == 0 && snaps.GridSnap == 0 && *snapMode == 0 ? ""
                                                                                                 : "a snap stayed on";
                    }};
    case kCmdColours:
    case kCmdLayers:
    case kCmdFileInfo:
    case kCmdPrintSetup:
      return OpensADialog();
    case kCmdHelp: {
      auto before = std::make_shared<int>(0);
      return Effect{[&helpPages, before] { *before = helpPages; },
                    [&helpPages, before](const auto&) { return helpPages > *before ? "" : "no help page opened"; }};
    }
    default:
      break;
  }
  // The toolbar rows: Show flips its bar, Customize shows it when it is hidden.
  const struct {
    int show, customise, bar;
  } bars[] = {{33693, 33692, 278}, {33716, 33717, 294}, {33728, 33729, 295}, {33747, 33748, 325}, {34082, 34086, 469},
              {34083, 34087, 134}, {34084, 34088, 131}, {34085, 34089, 130}, {34104, 34105, 135}};
  for (const auto& b : bars) {
    if (row.id == b.show) {
      auto before = std::make_shared<bool>(false);
      return Effect{[&frame, before, id = b.bar] { *before = frame.Toolbar(id)->isVisible(); },
                    [&frame, before, id = b.bar](const auto&) {
                      return frame.Toolbar(id)->isVisible() != *before ? "" : "its toolbar did not show or hide";
                    }};
    }
    if (row.id == b.customise) {
      return Effect{
          [&frame, id = b.bar] { frame.MostraToolbar(id, kHideStore, true); },
          [&frame, id = b.bar](const auto&) { return frame.Toolbar(id)->isVisible() ? "" : "the bar stayed hidden"; }};
    }
  }
  return std::nullopt;
}

TEST(MenuEffectsGui, EveryEnabledEntryOfTheCadWindowDoesWhatItNames) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("menu_effects_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  commands::CadCommandLine& line = *window.Line();
  commands::CommandPaneWidget& pane = *line.Widget();
  CDisegno& drawing = *view.GetDisegno();
  CVessaCurves& container = *drawing.GetContainer();
  CMainFrame& frame = *window.Wiring().Frame();
  CadCommandMap& map = *window.Wiring().CadCommands();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));

  // The window as the user sees it: its toolbars' pictures and its title, beside the test program.
  const std::filesystem::path shots = std::filesystem::current_path() / "menu_effects_screenshots";
  std::filesystem::create_directories(shots);
  EXPECT_TRUE(frame.grab().toImage().save(QString::fromStdString((shots / "cad_window.png").string())));
  EXPECT_EQ(frame.windowTitle().count(QStringLiteral("Halvane Mold")), 1) << frame.windowTitle().toStdString();

  // Every button of the CAD toolbars names its command on its tooltip and the status line.
  for (int bar : {278, 294, 295, 325}) {
    for (QAction* a : frame.Toolbar(bar)->actions()) {
      if (a->isSeparator() || qobject_cast<QWidgetAction*>(a) != nullptr) continue;
      const int id = a->data().toInt();
      EXPECT_FALSE(a->toolTip().isEmpty()) << "button " << id << " of toolbar " << bar;
      EXPECT_FALSE(a->statusTip().isEmpty()) << id;
      const CadCommand* row = FindCadCommand(id);
      if (row != nullptr && platform::LoadString(id).empty()) {
        EXPECT_EQ(a->toolTip().toStdString(), row->text) << id;
      }
    }
  }

  int helpPages = 0;
  bool savePathAsked = false;
  app::SetHelpPageOpener([&](const std::filesystem::path&) { ++helpPages; });
  GetDocumentPrompts().askSavePath = [&](const std::string&, const std::string&, const std::string&) {
    savePathAsked = true;
    return std::optional<std::string>();
  };
  const auto selectOne = [&container] {
    for (int i = 0; i < container.GetSize(); ++i) {
      if (CCadElement* e = container.GetAt(i); e != nullptr && !e->IsErased() && e->GetType() != kTypePrintArea) {
        e->Select(true, 0);
        return e->GetId();
      }
    }
    return -1;
  };
  const auto idle = [&] {
    pane.onEsc();
    QApplication::processEvents();
  };
  const std::string& paneText = line.Pane().GetText();
  const auto effectOf = [&](const CadCommand& row) -> Effect {
    if (row.kind != CommandKind::View) {
      // The command before is another, so that a repeat of the last command shows.
      const std::string marker = FirstWord(row.keyword) == "ID" ? "DIST" : "ID";
      return {[&, marker] {
                idle();
                line.ParseCommand(marker, true);
                idle();
                selectOne();
                map.UpdateCommands();
              },
              [&, word = FirstWord(row.keyword), id = row.id](const std::vector<std::string>& dialogs) {
                const std::string ran = LastCommand(paneText);
                std::string wrong = ran == word ? "" : "the command line ran '" + ran + "'";
                if (wrong.empty() && (id == kCmdProperties || id == 34061) && dialogs.empty())
                  wrong = "no dialog opened";
                idle();
                return wrong;
              }};
    }
    switch (row.id) {
      case kCmdShowCadObjects:
        return Flips(&view.switches_.showCadObjects);
      case kCmdApplyLineweight:
        return Flips(&view.switches_.applyLineweight);
      case kCmdExportDxf:
        return {[&] { savePathAsked = false; },
                [&](const auto&) { return savePathAsked ? "" : "no file name was asked for"; }};
      case kCmdPrintPreview:
        return OpensAPreview();
      case kCmdPrint: {
        auto shown = std::make_shared<std::size_t>(0);
        return {[&, shown] { *shown = window.Messages().Messages().size(); },
                [&, shown](const std::vector<std::string>& dialogs) {
                  return !dialogs.empty() || window.Messages().Messages().size() > *shown ? "" : "nothing showed";
                }};
      }
      default:
        break;
    }
    if (std::optional<Effect> e = SharedEffect(row, view, frame, helpPages, &drawing.snapMode)) return *e;
    return {};
  };
  const std::set<int> knownToFail = {};
  const int checked = CheckEntries(
      CadCommands(), [&map](int id) { return map.Actions(id); }, [&map] { map.UpdateCommands(); }, effectOf, pane,
      knownToFail);
  EXPECT_GE(checked, 100) << "the menus, buttons and keys of the CAD window";

  // Print Preview before any Print, on a view that remembers no print area (one whose areas were
  // never painted): the drawing's current area is previewed.
  {
    view.screenDc_.rememberedPrintAreaId = 0;
    map.UpdateCommands();
    ModalCloser closer;
    const std::string wrong =
        OpensAPreview().check(closer.Run([&map] { map.MenuAction(kCmdPrintPreview)->trigger(); }));
    EXPECT_TRUE(wrong.empty()) << "Print Preview on a view not painted: " << wrong;
  }

  // Undo takes back the last step and says which: an ERASE is undone under its own label.
  idle();
  const std::int32_t erased = selectOne();
  map.UpdateCommands();
  map.MenuAction(kCmdErase)->trigger();
  ASSERT_TRUE(container.FindById(erased)->IsErased());
  map.UpdateCommands();
  EXPECT_EQ(map.MenuAction(kCmdUndo)->text(), QStringLiteral("Undo: Deleting 1 objects\tCtrl+Z"));
  map.MenuAction(kCmdUndo)->trigger();
  EXPECT_FALSE(container.FindById(erased)->IsErased()) << "the menu's Undo did not bring the element back";
  EXPECT_EQ(LastCommand(paneText), "U");
  // The same by the keys, with the command line's focus.
  idle();
  container.FindById(erased)->Select(true, 0);
  map.UpdateCommands();
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  pane.setFocus();
  QApplication::processEvents();
  QTest::keyClick(&pane, Qt::Key_Delete);
  ASSERT_TRUE(container.FindById(erased)->IsErased())
      << "Delete did not erase; the command line ran '" << LastCommand(paneText) << "': " << paneText;
  map.UpdateCommands();
  QTest::keyClick(&pane, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(container.FindById(erased)->IsErased()) << "Ctrl+Z did not bring the element back";

  // Close takes the window away (after the save question, answered No).
  window.Messages().QueueAnswer(platform::MessageAnswer::No);
  map.UpdateCommands();
  map.MenuAction(kCmdClose)->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(window.Wiring().CadWindows()->Frames().empty());
  app::SetHelpPageOpener(nullptr);
  ResetDocumentPrompts();
}

TEST(MenuEffectsGui, EveryEnabledEntryOfTheCamWindowDoesWhatItNames) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("menu_effects_cam_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CChildFrameCam& camFrame = *window.Frame();
  CViewCam& view = window.View();
  commands::CamCommandLine& line = *window.Line();
  CMainFrame& frame = window.MainFrame();
  CamCommandMap& map = window.Wiring().CamWindows()->Commands();
  CamViewCommands& toolpaths = *camFrame.Commands();
  // The new project's window is titled as a new drawing is, and marks an unsaved change.
  EXPECT_EQ(camFrame.windowTitle(), QStringLiteral("Untitled"));
  window.Drawing().SetModified();
  map.UpdateCommands();
  EXPECT_EQ(camFrame.windowTitle(), QStringLiteral("Untitled*"));
  frame.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&frame));
  int helpPages = 0;
  app::SetHelpPageOpener([&](const std::filesystem::path&) { ++helpPages; });
  int asked = 0;
  CamViewCommands::SetDialogPrompt([&asked](QDialog&) {
    ++asked;
    return false;
  });
  CamViewCommands::SetMaterialSetupPrompt([&asked](cam::NewCamProjectValues&) {
    ++asked;
    return false;
  });
  const std::string& paneText = line.Pane().GetText();
  const auto idle = [&] {
    line.PaneWidget().onEsc();
    QApplication::processEvents();
  };
  const auto effectOf = [&](const CadCommand& row) -> Effect {
    if (row.kind != CommandKind::View) {
      const std::string marker = FirstWord(row.keyword) == "ID" ? "DIST" : "ID";
      return {[&, marker] {
                idle();
                line.ParseCommand(marker, true);
                idle();
              },
              [&, word = FirstWord(row.keyword)](const auto&) {
                const std::string ran = LastCommand(paneText);
                idle();
                return ran == word ? std::string() : "the command line ran '" + ran + "'";
              }};
    }
    switch (row.id) {
      case kCmdFilterSelectable:
        return OpensADialog();
      case kCmdPrintPreview:
        return OpensAPreview();
      case kCmdPrint: {
        auto shown = std::make_shared<std::size_t>(0);
        return {[&, shown] { *shown = window.Messages().Messages().size(); },
                [&, shown](const std::vector<std::string>& dialogs) {
                  return !dialogs.empty() || window.Messages().Messages().size() > *shown ? "" : "nothing showed";
                }};
      }
      case kCmdItalian: {
        // The frame's Italian item: the program says it runs in English only.
        auto shown = std::make_shared<std::size_t>(0);
        return {[&, shown] { *shown = window.Messages().Messages().size(); },
                [&, shown](const std::vector<std::string>& dialogs) {
                  return !dialogs.empty() || window.Messages().Messages().size() > *shown ? "" : "nothing showed";
                }};
      }
      case kCamCmdShowPreDrilling: {
        auto before = std::make_shared<bool>(false);
        return {
            [&, before] { *before = toolpaths.showPreDrilling; },
            [&, before](const auto&) { return toolpaths.showPreDrilling != *before ? "" : "its switch did not flip"; }};
      }
      case kCamCmdShowMain: {
        auto before = std::make_shared<bool>(false);
        return {[&, before] { *before = toolpaths.showMain; },
                [&, before](const auto&) { return toolpaths.showMain != *before ? "" : "its switch did not flip"; }};
      }
      case kCamCmdShowNumbers:
        return Flips(&g_GlobalOptions.CAM_SHOW_ELEMENTS_NUMBER);
      case kCamCmdShowThickness:
        return Flips(&g_GlobalOptions.Cam_ApplyThickness_Type);
      case kCamCmdAboutBridges:
      case kCamCmdMaterialSetup:
      case kCamCmdToolDatabase:
      case kCamCmdSaveMachiningCode:
      case kCamCmdExportDxf:
      case kCamCmdSimulate: {
        auto before = std::make_shared<int>(0);
        return {[&, before] { *before = asked + helpPages; },
                [&, before](const std::vector<std::string>& dialogs) {
                  return asked + helpPages > *before || !dialogs.empty() ? "" : "no dialog opened";
                }};
      }
      default:
        break;
    }
    if (std::optional<Effect> e = SharedEffect(row, view, frame, helpPages, &view.snapMode_)) return *e;
    return {};
  };
  // As in the CAD window.
  const std::set<int> knownToFail = {};
  const int checked = CheckEntries(
      CamCommands(), [&map](int id) { return map.Actions(id); }, [&map] { map.UpdateCommands(); }, effectOf,
      line.PaneWidget(), knownToFail);
  EXPECT_GT(checked, 80) << "the menus, buttons and keys of the CAM window";
  CamViewCommands::SetDialogPrompt(nullptr);
  CamViewCommands::SetMaterialSetupPrompt(nullptr);
  app::SetHelpPageOpener(nullptr);
}

}  // namespace menu_effects_gui_test
