// The command core's hosts over the started program's CAD and CAM views, driven by words typed
// into the window's pane: ZOOM then P goes back to the view before, AI_SELLAST after a MOVE
// selects what moved and nothing once MIRROR cleared the changed flags, HELP opens the manual,
// REGEN refills the layer combo, Esc hides the print area and its tiling grid. From a painted
// view, Print Preview opens its window and LAYOUT its sheet on the drawing's current print area.
// The hosts' plain operations, called as the core calls them, reach the view and its drawing.
// PROPERTY on an opened drawing shows a circle's radius and a text's height, angle and place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMenuBar>
#include <QPrinter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "OpenCadWindow.h"
#include "OpenCamWindow.h"
#include "app/frame/MainFrame.h"
#include "app/help/ContextHelp.h"
#include "app/propertypanel/PropertyEditors.h"
#include "app/propertypanel/PropertyPanelEx.h"
#include "commandviews/pane/CommandPaneWidget.h"
#include "docwindows/print/MultiPagePreview.h"
#include "docwindows/print/PagePrinter.h"
#include "docwindows/print/StampaSheet.h"
#include "docwindows/print/ViewPrinting.h"
#include "docwindows/properties/PropertiesDialog.h"
#include "docwindows/properties/PropertyGroups.h"
#include "docwindows/view/ViewTimers.h"
#include "drawing/container/Layer.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/Disegno.h"
#include "drawing/document/DisegnoCore.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/text/TextData.h"
#include "editing/construction/ElementConstruction.h"
#include "kernel/evaluation/Evaluate.h"

namespace view_hosts_gui_test {

CPunto2D At(double x, double y) {
  CPunto2D p;
  p.x = x, p.y = y;
  return p;
}

// Typed into the pane as a user types it, then Enter.
void Type(QWidget& pane, const QString& text) {
  pane.setFocus();
  if (!text.isEmpty()) QTest::keyClicks(&pane, text);
  QTest::keyClick(&pane, Qt::Key_Return);
  QApplication::processEvents();
}

void Esc(QWidget& pane) {
  pane.setFocus();
  QTest::keyClick(&pane, Qt::Key_Escape);
  QApplication::processEvents();
}

double StartX(CCadElement& line) {
  double x = 0, y = 0;
  line.GetEndPointXY(0, x, y);
  return x;
}

std::vector<std::int32_t> SelectedIds(const CVessaCurves& container) {
  std::vector<std::int32_t> ids;
  for (int i = 0; i < container.GetSize(); ++i)
    if (const CCadElement* e = container.GetAt(i); e != nullptr && e->IsSelected()) ids.push_back(e->GetId());
  return ids;
}

// Nearly the same view: the same top left corner and scale within a tenth (the view's canvas,
// scroll bars and scroll take whole pixels, so a zoom back is not exact).
bool SameView(const CRettangolo& a, const CRettangolo& b) {
  const double width = std::max(1e-9, b.right - b.left);
  return std::abs(a.left - b.left) < 0.05 * width && std::abs(a.top - b.top) < 0.05 * width &&
         std::abs((a.right - a.left) / width - 1) < 0.1;
}

// What both views' hosts do alike, through the typed words of the pane over view and container;
// line is an element of the drawing that MOVE may move.
void ExpectTheHostDoesTheWork(CViewBase& view, QWidget& pane, CVessaCurves& container, CCadElement& line) {
  // ZOOM then P: back to the area the view history last kept (the view's timer keeps it).
  QApplication::processEvents();
  const CRettangolo before = view.GetAreaVisibile();
  view.viewHistory_.Push(before);
  view.ZoomFattore(4.0, false);
  ASSERT_FALSE(SameView(view.GetAreaVisibile(), before));
  Type(pane, QStringLiteral("zoom"));
  Type(pane, QStringLiteral("p"));
  const CRettangolo back = view.GetAreaVisibile();
  EXPECT_TRUE(SameView(back, before)) << "ZOOM P did not go back: " << back.left << " " << back.right << " "
                                      << back.bottom << " " << back.top << " for " << before.left << " " << before.right
                                      << " " << before.bottom << " " << before.top;

  // MOVE leaves its changed flag on the line alone, and AI_SELLAST selects just that line.
  Type(pane, QStringLiteral("ai_selnone"));
  line.Select(true, 0);
  const double x = StartX(line);
  Type(pane, QStringLiteral("move"));
  Type(pane, QStringLiteral("0,0"));
  Type(pane, QStringLiteral("10,0"));
  EXPECT_NEAR(StartX(line), x + 10, 1e-9);
  Type(pane, QStringLiteral("ai_selnone"));
  EXPECT_TRUE(SelectedIds(container).empty());
  Type(pane, QStringLiteral("ai_sellast"));
  EXPECT_EQ(SelectedIds(container), std::vector<std::int32_t>{line.GetId()});
  // MIRROR clears every changed flag before it waits for its line: AI_SELLAST then selects none.
  Type(pane, QStringLiteral("mirror"));
  Esc(pane);
  Type(pane, QStringLiteral("ai_sellast"));
  EXPECT_TRUE(SelectedIds(container).empty());

  // HELP opens the manual, as the main window's Help command does.
  std::vector<std::filesystem::path> pages;
  app::SetHelpPageOpener([&pages](const std::filesystem::path& page) { pages.push_back(page); });
  Type(pane, QStringLiteral("help"));
  app::SetHelpPageOpener(nullptr);
  EXPECT_EQ(pages.size(), 1u) << "HELP opened no page";

  // Esc turns the print area and its tiling grid off.
  view.switches_.printAreaShown = 1;
  view.switches_.tilingGridShown = 1;
  Esc(pane);
  EXPECT_EQ(view.switches_.printAreaShown, 0);
  EXPECT_EQ(view.switches_.tilingGridShown, 0);
}

// Whether the command opened a modal dialog of the class Dialog (closed as soon as seen).
template <typename Dialog>
bool OpensModal(const std::function<void()>& command) {
  auto seen = std::make_shared<bool>(false);
  auto timer = std::make_shared<QTimer>();
  QObject::connect(timer.get(), &QTimer::timeout, [seen] {
    if (auto* dialog = dynamic_cast<QDialog*>(QApplication::activeModalWidget())) {
      *seen = *seen || dynamic_cast<Dialog*>(dialog) != nullptr;
      dialog->reject();
    }
  });
  timer->start(50);
  command();
  QTest::qWait(100);
  timer->stop();
  return *seen;
}

// The preview windows open now; each found is closed, photographed first when shot is named.
int ClosePreviews(const std::string& shot = {}) {
  int open = 0;
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* preview = dynamic_cast<CMultiPagePreviewView*>(w); preview != nullptr && preview->isVisible()) {
      ++open;
      if (!shot.empty()) {
        QTest::qWait(200);  // the pages are drawn
        const std::filesystem::path folder = std::filesystem::current_path() / "print_preview_screenshots";
        std::filesystem::create_directories(folder);
        preview->grab().save(QString::fromStdString((folder / shot).string()));
      }
      preview->close();
    }
  }
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return open;
}

// The action named name among the frame's own and those of its menu bar's menus.
QAction* FindAction(CMainFrame& frame, const QString& name) {
  if (auto* own = frame.findChild<QAction*>(name)) return own;
  for (QAction* entry : frame.menuBar()->actions()) {
    if (entry->menu() == nullptr) continue;
    for (QAction* a : entry->menu()->findChildren<QAction*>())
      if (a->objectName() == name) return a;
    for (QAction* a : entry->menu()->actions())
      if (a->objectName() == name) return a;
  }
  return nullptr;
}

// Print Preview and LAYOUT as the user reaches them from a view that has been painted: the menu
// entries are enabled and open the preview window and the print options sheet.
void ExpectPrintCommandsWork(CMainFrame& frame, CViewBase& view, QWidget& pane, const QString& actionName) {
  view.Ridisegna(true);
  QApplication::processEvents();
  ASSERT_NE(print::GetCurrentPrintArea(view), nullptr) << "the painted view has no current print area";
  docwindows::RunIdleCommandUpdate();  // what the view's timer runs
  QAction* preview = FindAction(frame, actionName.arg(57609));
  QAction* layout = FindAction(frame, actionName.arg(34046));
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(layout, nullptr);
  EXPECT_TRUE(preview->isEnabled());
  EXPECT_TRUE(layout->isEnabled());
  ClosePreviews();
  // A printer the area names but the machine lacks would open the sheet instead: none may open.
  EXPECT_FALSE(OpensModal<QDialog>([preview] { preview->trigger(); })) << "Print Preview opened a dialog";
  EXPECT_EQ(ClosePreviews(actionName.startsWith('c') ? "cad_preview.png" : "cam_preview.png"), 1)
      << "Print Preview opened no preview window";
  EXPECT_EQ(print::GetCurrentPrintArea(view)->GetType(), kTypePrintArea);
  // LAYOUT typed, as the menu entry types it.
  EXPECT_TRUE(OpensModal<CStampaSheet>([&pane] { Type(pane, QStringLiteral("layout")); })) << "LAYOUT opened no sheet";
}

// The host's plain operations, called as the command core calls them, change the view and
// drawing they stand for; pane is the window's pane (where the host's messages show).
void ExpectThePlainOperationsReachTheView(commands::CommandHost& host, CViewBase& view, CVessaCurves& container,
                                          CCadElement& line, const commands::PaneText& pane, QComboBox* layerCombo) {
  // The MOVE typed before is the drawing's last step: undone and done again through the host.
  ASSERT_TRUE(host.CanUndo());
  EXPECT_FALSE(host.UndoName().empty());
  const std::int32_t id = line.GetId();
  const double moved = StartX(line);
  host.Undo();
  ASSERT_NE(container.FindById(id), nullptr);
  EXPECT_NEAR(StartX(*container.FindById(id)), moved - 10, 1e-9);
  ASSERT_TRUE(host.CanRedo());
  host.Redo();
  ASSERT_EQ(container.FindById(id), &line) << "the undo list replaced the line";
  EXPECT_NEAR(StartX(line), moved, 1e-9);

  host.SelectAll();
  EXPECT_EQ(host.CountSelected(), container.CountSelected());
  EXPECT_TRUE(line.IsSelected());
  host.SetGripsOnSelected(true);
  EXPECT_TRUE(line.IsSelectedActive());
  host.InvertSelection();
  EXPECT_FALSE(line.IsSelected());
  host.DeselectAll();
  EXPECT_EQ(host.CountSelected(), 0);
  EXPECT_TRUE(host.HasCurrentLayer());
  EXPECT_TRUE(host.LayerOfElement(line.GetId()).Addable());
  EXPECT_TRUE(host.LayerOfElement(-5).Locked());
  EXPECT_EQ(host.EditedDrawing(), view.GetDisegnoCore());
  EXPECT_NE(host.DraggedCopies(), nullptr);
  EXPECT_DOUBLE_EQ(host.UnitsFactor(), container.GetUnitsFactor());

  // An exception's cut-short commands leave no user counted on the drawing.
  view.GetDisegnoCore()->BeginUse();
  view.GetDisegnoCore()->BeginUse();
  host.ResetDrawingUsers();
  EXPECT_EQ(view.GetDisegnoCore()->GetUsers(), 0);

  // Zooms and the visible area.
  const CRettangolo window = CRettangolo().Set(0, 0, 40, 30);
  host.ZoomWindow(window);
  const CRettangolo shown = host.VisibleArea();
  EXPECT_NEAR((shown.left + shown.right) / 2, 20, 2);
  EXPECT_NEAR((shown.bottom + shown.top) / 2, 15, 2);
  EXPECT_GT(shown.right - shown.left, 35);
  host.ZoomFactor(2.0);
  EXPECT_LT(host.VisibleArea().right - host.VisibleArea().left, (shown.right - shown.left) * 0.75);
  view.State().zoomExtentsDone = 1;
  host.ClearAtExtents();
  EXPECT_EQ(view.State().zoomExtentsDone, 0);

  // The snap words switch the view's snaps.
  const std::int32_t modes = view.activeSnaps_.ObjectSnapModes;
  host.ToggleObjectSnap(commands::ObjectSnap::MidPoint);
  EXPECT_NE(view.activeSnaps_.ObjectSnapModes, modes);
  view.activeSnaps_.GridSnap = 1;
  host.SnapNone();
  EXPECT_EQ(view.activeSnaps_.ObjectSnapModes, 0);
  EXPECT_EQ(view.activeSnaps_.GridSnap, 0);

  // The type filter goes into the drawing's container.
  host.ApplyTypeFilter(0x5u);
  EXPECT_EQ(container.GetTypeFilter(), 0x5u);
  host.ApplyTypeFilter(0xFFFFFFFFu);

  // Layers a paste brought show in the layer combo.
  ASSERT_NE(layerCombo, nullptr);
  CLayer pasted("Pasted spars");
  ASSERT_GE(container.GetLayerTable()->Add(pasted, false), 0);
  host.RefillLayerCombo();
  EXPECT_GE(layerCombo->findText(QStringLiteral("Pasted spars"), Qt::MatchContains), 0);

  // A word no part of the program takes is refused aloud.
  host.RunAction("NO_SUCH_ACTION");
  EXPECT_NE(pane.GetText().find("Impossible to apply the command"), std::string::npos);
}

TEST(ViewHostsGui, TheCadHostDoesTheWorkOfEachWord) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("view_hosts_cad_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CViewCad& view = *window.View();
  QWidget& pane = *window.Line()->Widget();
  CVessaCurves& container = *view.GetDisegno()->GetContainer();
  CCadElement& line = *container.NewElement();
  SetLine(line, At(5, 5), At(25, 5), kTypeLine);
  container.RecomputeExtents(false);
  ExpectTheHostDoesTheWork(view, pane, container, line);
  ExpectThePlainOperationsReachTheView(window.Line()->Session().Host(), view, container, line, window.Line()->Pane(),
                                       window.Wiring().Frame()->m_pComboLayerCad);
  // LWEIGHT_T's switch is the CAD view's.
  const int lineweights = view.switches_.applyLineweight;
  window.Line()->Session().Host().ToggleApplyLineweight();
  EXPECT_NE(view.switches_.applyLineweight, lineweights);

  // REGEN refills the layer combo from the layer table.
  CLayer added("Ribs");
  ASSERT_GE(container.GetLayerTable()->Add(added, false), 0);
  QComboBox* layers = window.Wiring().Frame()->m_pComboLayerCad;
  ASSERT_NE(layers, nullptr);
  Type(pane, QStringLiteral("regen"));
  EXPECT_GE(layers->findText(QStringLiteral("Ribs"), Qt::MatchContains), 0) << "REGEN refilled no combo";
}

TEST(ViewHostsGui, TheCamHostDoesTheWorkOfEachWord) {
  if (const std::string why = open_cam_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cam_window::OpenCamWindow window("view_hosts_cam_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window or its command line did not open";
  CVessaCurves& container = *window.Drawing().GetContainer();
  CCadElement& line = *container.NewElement();
  SetLine(line, At(5, 5), At(25, 5), kTypeLine);
  line.SetDrawn(true);
  container.RecomputeExtents(false);
  ExpectTheHostDoesTheWork(window.View(), *window.Line()->Widget(), container, line);
  commands::CommandHost& host = window.Line()->Session().Host();
  ExpectThePlainOperationsReachTheView(host, window.View(), container, line, window.Line()->Pane(),
                                       window.MainFrame().m_pComboLayerCam);
  // AI_SELLAST never takes the material block, whatever its changed flag says.
  container.SetModifiedFlagAll(true);
  host.SelectLastChanged();
  EXPECT_FALSE(container.GetAt(0)->IsSelected()) << "the material block was selected";
  EXPECT_TRUE(line.IsSelected());
  // The CAM view has no lineweight switch: the host says so instead of doing nothing.
  const std::string before = window.Line()->Pane().GetText();
  host.ToggleApplyLineweight();
  const std::string after = window.Line()->Pane().GetText();
  ASSERT_GT(after.size(), before.size());
  EXPECT_NE(after.find("Impossible to apply the command", before.size() - 1), std::string::npos);
}

TEST(PrintFromViewGui, PreviewAndLayoutOpenOnTheCurrentAreaOfAPaintedView) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  {
    open_cad_window::OpenCadWindow window("print_from_cad_gui");
    ASSERT_NE(window.Line(), nullptr) << "the CAD window did not open";
    ExpectPrintCommandsWork(*window.Wiring().Frame(), *window.View(), *window.Line()->Widget(),
                            QStringLiteral("command%1"));
    // The job File > Print runs on that area, into a PDF: the drawing's text is text in it.
    CViewCad& view = *window.View();
    const CCadElement* text = nullptr;
    for (int i = 0; i < view.GetDisegno()->GetContainer()->GetSize() && text == nullptr; ++i)
      if (const CCadElement* e = view.GetDisegno()->GetContainer()->GetAt(i);
          e->GetType() == kTypeText && !e->IsErased())
        text = e;
    const QString pdftotext = QStandardPaths::findExecutable("pdftotext");
    if (text != nullptr && !pdftotext.isEmpty()) {
      QTemporaryDir dir;
      QPrinter printer(QPrinter::HighResolution);
      printer.setOutputFormat(QPrinter::PdfFormat);
      printer.setOutputFileName(dir.filePath("drawing.pdf"));
      CCadElement* area = print::GetCurrentPrintArea(view);
      EXPECT_GE(print::PrintArea(printer, view.printDc_, print::ViewPrintSource(view, area, false)), 1);
      QProcess read;
      read.start(pdftotext, {dir.filePath("drawing.pdf"), "-"});
      ASSERT_TRUE(read.waitForFinished(30000));
      const QString words = QString::fromUtf8(read.readAllStandardOutput()).simplified().remove(' ');
      EXPECT_TRUE(words.contains(QString::fromStdString(text->GetTextData()->text).simplified().remove(' ')))
          << words.toStdString() << " lacks " << text->GetTextData()->text;
    }
  }
  open_cam_window::OpenCamWindow window("print_from_cam_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAM window did not open";
  ExpectPrintCommandsWork(window.MainFrame(), window.View(), *window.Line()->Widget(), QStringLiteral("Command%1"));
}

// The labels of every row under item.
std::vector<std::string> Labels(const CPropertyItem* item) {
  std::vector<std::string> labels;
  for (const CPropertyItem* row = item->GetChild(); row != nullptr; row = row->GetNext()) {
    labels.push_back(row->GetLabel());
    for (const std::string& below : Labels(row)) labels.push_back(below);
  }
  return labels;
}

// What the properties dialog PROPERTY opens shows, read while it is open; then edit, if given,
// runs and OK takes the changes as the user's Return would.
struct PropertiesSeen {
  bool opened = false;
  std::string radius, centreX, colour, textLabel, height, rotation, insertionX;
};
PropertiesSeen RunProperties(commands::CadCommandLine& line, const std::function<void(CDialProperties&)>& edit = {}) {
  using namespace docwindows::properties;
  PropertiesSeen seen;
  QTimer::singleShot(50, [&seen, &edit] {
    auto* dialog = dynamic_cast<CDialProperties*>(QApplication::activeModalWidget());
    if (dialog == nullptr) return;
    seen.opened = true;
    const auto text = [dialog](int key) {
      auto* row = dynamic_cast<CPropertyItemEdit*>(dialog->Row(key));
      return row != nullptr ? row->GetText() : std::string("(none)");
    };
    const auto label = [dialog](int key) {
      return dialog->Row(key) != nullptr ? dialog->Row(key)->GetLabel() : std::string("(none)");
    };
    seen.radius = text(kRowRadius);
    seen.centreX = text(kRowX);
    seen.insertionX = label(kRowX);
    if (auto* colour = dynamic_cast<CPropertyItemCombo*>(dialog->Row(kRowColour)); colour && colour->Combo())
      seen.colour = colour->Combo()->currentText().trimmed().toStdString();
    seen.textLabel = label(kRowText);
    for (const std::string& l : Labels(dialog->Panel().GetRootItem()))
      if (l.rfind("Height", 0) == 0) seen.height = l;
    if (edit) edit(*dialog);
    dialog->accept();
  });
  line.ParseCommand("PROPERTY", true);
  QApplication::processEvents();
  return seen;
}

// The first live element of type in container, or null.
CCadElement* FirstOfType(CVessaCurves& container, int type) {
  for (int i = 0; i < container.GetSize(); ++i)
    if (CCadElement* e = container.GetAt(i); e != nullptr && !e->IsErased() && e->GetType() == type) return e;
  return nullptr;
}

TEST(PropertiesFromViewGui, TheDialogShowsTheOpenedCircleAndTextAndReturnKeepsTheEdit) {
  if (const std::string why = open_cad_window::SkipReason(); !why.empty()) GTEST_SKIP() << why;
  open_cad_window::OpenCadWindow window("properties_from_view_gui");
  ASSERT_NE(window.Line(), nullptr) << "the CAD window or its command line did not open";
  CCadElement* text = FirstOfType(*window.View()->GetDisegno()->GetContainer(), kTypeText);
  ASSERT_NE(text, nullptr) << "the fixture drawing holds no text";
  // The circle of a DXF drawing opened as File > Open opens it, in a window of its own.
  const std::filesystem::path dxf = testsupport::FreshDir("properties_from_view_dxf") / "curves.dxf";
  std::filesystem::copy_file(testsupport::FixtureDir() / "fuzz" / "dxf_entities" / "seed-curves-ascii.dxf", dxf);
  ASSERT_NE(window.Wiring().CadWindows()->OpenDocument(dxf.string()), nullptr);
  QApplication::processEvents();
  CChildFrameCad* dxfFrame = window.Wiring().CadWindows()->ActiveFrame();
  ASSERT_NE(dxfFrame, nullptr);
  auto* dxfLink = dynamic_cast<docwindows::CadViewLink*>(dxfFrame->GetView());
  ASSERT_NE(dxfLink, nullptr);
  commands::CadCommandLine* dxfLine = commands::FindCadCommandLine(dxfLink->View());
  ASSERT_NE(dxfLine, nullptr);
  CCadElement* circle = FirstOfType(*dxfLink->View().GetDisegno()->GetContainer(), kTypeCircle);
  ASSERT_NE(circle, nullptr) << "the DXF drawing holds no circle";
  VessaPoint centre{};
  double radius = 0;
  ASSERT_TRUE(VessaCurveGetArcData(circle->GetCurve(), &centre, &radius, nullptr, nullptr, nullptr));
  ASSERT_GT(radius, 0.0);

  // The circle as it was read from the file: its radius and centre, its colour named.
  circle->SetColor(-1);  // by layer
  circle->Select(true, 0);
  const double doubled = 2 * radius;
  const PropertiesSeen shown = RunProperties(*dxfLine, [doubled](CDialProperties& dialog) {
    auto* row = dynamic_cast<CPropertyItemEdit*>(dialog.Row(docwindows::properties::kRowRadius));
    ASSERT_NE(row, nullptr);
    row->SetText(std::to_string(doubled));
  });
  ASSERT_TRUE(shown.opened) << "PROPERTY opened no properties dialog";
  EXPECT_NEAR(std::stod(shown.radius), radius, 1e-4) << shown.radius;
  EXPECT_NEAR(std::stod(shown.centreX), centre.x, 1e-4) << shown.centreX;
  EXPECT_EQ(shown.colour, "ByLayer") << "the colour cell is blank";
  // OK asked whether to apply; its default answer, which Return gives, applied the new radius.
  double now = 0;
  ASSERT_TRUE(VessaCurveGetArcData(circle->GetCurve(), nullptr, &now, nullptr, nullptr, nullptr));
  EXPECT_NEAR(now, doubled, 1e-4) << "the edit was thrown away";

  // A text: its string row is "Text", and its height, angle and insertion point are shown.
  text->Select(true, 0);
  const PropertiesSeen textShown = RunProperties(*window.Line());
  ASSERT_TRUE(textShown.opened);
  EXPECT_EQ(textShown.textLabel, "Text");
  EXPECT_EQ(textShown.insertionX.rfind("X insertion point", 0), 0u) << textShown.insertionX;
  EXPECT_NE(textShown.height.find("Height"), std::string::npos) << textShown.height;
}

}  // namespace view_hosts_gui_test
