// The started program under a display: each shared DXF file that the DXF import reads, and a
// ".kw1" fixture, opened through File > Open and its file dialog into a CAD window, drawn, zoomed
// from the View menu (extents, in, out), saved with File > Save As and closed with File > Close;
// an ezdxf-written fixture of texts, dimensions and a frozen layer opened the same way and
// shown as its author drew it; a small file of arrays, attributes, an angle and a block tree
// too large to expand; and dimensions inside blocks and a polyline with a width.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include "DocWindowsTestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "app/frame/MainFrame.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/view/ViewCad.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/element/CadElementTypes.h"
#include "drawing/payloads/blocks/BlockRefData.h"
#include "drawing/text/TextData.h"
#include "settings/startup/ShellHooks.h"
#include "startup/Bootstrap.h"
#include "startup/ProgramWiring.h"

namespace gui_open_files_test {

namespace fs = std::filesystem;

constexpr int kDialogWaitMs = 20000;  // a file dialog that has not appeared by then never will
constexpr int kRetryMs = 500;         // a dialog still up this long after its accept is answered again
constexpr int kSettleMs = 300;        // a new dialog fills in its proposal within this time

// Answers the next file dialog with path while run() opens it: once the dialog has settled, the
// path is typed into its name box (again whenever the dialog's own proposal comes back over it)
// and the dialog accepted. A message box met on the way (the question whether to replace the
// proposed file) is answered No and its text kept in lastBox. False when no file dialog took the
// path.
bool AnswerFileDialog(const std::function<void()>& run, const fs::path& path, std::string* lastBox = nullptr) {
  bool answered = false;
  QTimer poll;
  poll.setInterval(10);
  int waited = 0;
  int firstSeen = -1;
  int lastTry = -kRetryMs;
  const QString typed = QString::fromStdString(path.string());
  QObject::connect(&poll, &QTimer::timeout, [&] {
    waited += poll.interval();
    QWidget* modal = QApplication::activeModalWidget();
    if (auto* box = qobject_cast<QMessageBox*>(modal)) {
      if (lastBox != nullptr) *lastBox = box->text().toStdString();
      box->done(QMessageBox::No);
      answered = false;
      return;
    }
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (dialog == nullptr) {
      if (waited > kDialogWaitMs) poll.stop();
      return;
    }
    // A dialog that refuses the name for too long is cancelled: the test fails instead of hanging.
    if (waited > kDialogWaitMs) {
      static_cast<QDialog*>(dialog)->done(QDialog::Rejected);
      answered = false;
      return;
    }
    if (firstSeen < 0) firstSeen = waited;
    if (waited - firstSeen < kSettleMs || waited - lastTry < kRetryMs) return;
    auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (edit == nullptr) {
      dialog->selectFile(typed);
    } else if (edit->text() != typed) {
      edit->setText(typed);  // typed as a user would; accepted once it has stayed there a tick
      return;
    }
    lastTry = waited;
    // Queued: the file dialog's own accept may ask in a message box of its own, which the next
    // tick must still be able to see.
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
    answered = true;
  });
  poll.start();
  run();
  poll.stop();
  return answered;
}

// Pixels of the picture unlike the background colour (COLORREF).
int InkPixels(const QImage& picture, std::uint32_t background) {
  const QRgb bg = qRgb(static_cast<int>(background & 0xFF), static_cast<int>((background >> 8) & 0xFF),
                       static_cast<int>((background >> 16) & 0xFF));
  int ink = 0;
  const QImage image = picture.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x) ink += (row[x] & 0xFFFFFF) != (bg & 0xFFFFFF) ? 1 : 0;
  }
  return ink;
}

double Width(const CRettangolo& r) { return r.right - r.left; }

class CadWindowsGui : public ::testing::Test {
 protected:
  CadWindowsGui() { app::GetShellHooks() = app::ShellHooks{}; }
  ~CadWindowsGui() override { app::GetShellHooks() = app::ShellHooks{}; }

  QAction* Action(const QString& name) const { return wiring_->Frame()->findChild<QAction*>(name); }
  QAction* Command(int id) const { return Action(QStringLiteral("command%1").arg(id)); }

  // Opens, draws, zooms, saves as and closes one file through the menus.
  void Walk(const fs::path& file, bool expectInk) {
    docwindows::CadWindows& windows = *wiring_->CadWindows();
    std::string refused;
    ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileOpenCommand)->trigger(); }, file, &refused))
        << "the Open dialog did not take " << file << (refused.empty() ? "" : ": " + refused);
    CChildFrameCad* frame = windows.ActiveFrame();
    ASSERT_NE(frame, nullptr) << "no window for " << file
                              << (sink_->Messages().empty() ? "" : ": " + sink_->Messages().back().text);
    ASSERT_EQ(windows.Frames().size(), 1u);
    auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
    ASSERT_NE(link, nullptr);
    CViewCad& view = link->View();
    QApplication::processEvents();

    Action(QStringLiteral("ZoomExtents"))->trigger();
    QApplication::processEvents();
    const CRettangolo fitted = view.GetAreaVisibile();
    CRettangolo extents;
    frame->GetDocument().GetDisegno()->GetZoomExtents(extents);
    if (Width(extents) > 0.0) {
      const double slack = 0.01 * Width(fitted);
      EXPECT_LE(fitted.left, extents.left + slack);
      EXPECT_GE(fitted.right, extents.right - slack);
    }
    const QImage picture = view.grab().toImage();
    const int ink = InkPixels(picture, view.backgroundColour);
    if (expectInk) {
      EXPECT_GT(ink, 0) << "nothing drawn";
    }
    inkSeen_ += ink > 0 ? 1 : 0;

    Action(QStringLiteral("ZoomIn"))->trigger();
    QApplication::processEvents();
    const double zoomedIn = Width(view.GetAreaVisibile());
    EXPECT_LT(zoomedIn, Width(fitted) * 0.9) << "Zoom In did not narrow the visible area";
    Action(QStringLiteral("ZoomOut"))->trigger();
    Action(QStringLiteral("ZoomOut"))->trigger();
    QApplication::processEvents();
    EXPECT_GT(Width(view.GetAreaVisibile()), zoomedIn * 1.1) << "Zoom Out did not widen the visible area";

    const int elements = frame->GetDocument().GetDisegno()->GetContainer()->CountLive();
    const fs::path saved = out_ / (file.stem().string() + "_saved.kw1");
    ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileSaveAsCommand)->trigger(); }, saved, &refused))
        << "the Save As dialog did not take " << saved << (refused.empty() ? "" : ": " + refused);
    ASSERT_TRUE(fs::exists(saved)) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text) << " path now "
                                   << frame->GetDocument().GetPathName();
    EXPECT_EQ(frame->GetDocument().GetPathName(), saved.string());

    Command(kFileCloseCommand)->trigger();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(windows.Frames().empty()) << "File > Close left the window";

    CDocCad again;
    std::string path = saved.string();
    ASSERT_TRUE(again.OnOpenDocument(path));
    EXPECT_EQ(again.GetDisegno()->GetContainer()->CountLive(), elements);
  }

  // The program as it starts: its wiring without windows, the application's start-up, the main
  // window shown at a fixed size.
  void Start() {
    const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "HALVANEMOLD_SOURCE_DIR is set by ctest";
    startup::ProgramOptions options;
    options.messages = sinkShared_;
    options.openWindows = false;
    wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
    program_ = std::make_unique<CHalvaneMoldApp>(fs::path(source) / "resources" / "install");
    ASSERT_TRUE(program_->InitInstance());
    wiring_->Frame()->resize(1280, 960);
    wiring_->Frame()->show();
  }

  void Stop() {
    wiring_->Frame()->close();
    program_->ExitInstance();
    program_.reset();
    wiring_.reset();
  }

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"docwindows_gui"};
  std::shared_ptr<platform::RecordingMessageSink> sinkShared_ = std::make_shared<platform::RecordingMessageSink>();
  platform::RecordingMessageSink* sink_ = sinkShared_.get();
  std::unique_ptr<startup::ProgramWiring> wiring_;
  std::unique_ptr<CHalvaneMoldApp> program_;
  fs::path out_;
  int inkSeen_ = 0;
};

TEST_F(CadWindowsGui, OpensDrawsZoomsSavesAndClosesEachReadableFileFromTheMenus) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  Start();
  if (HasFatalFailure()) return;
  out_ = testsupport::FreshDir("docwindows_gui_out");
  const fs::path in = testsupport::FreshDir("docwindows_gui_in");

  // The ".kw1" fixture holds lines, curves, a point, a smart shape, a region, texts, a print area
  // and a block reference (no dimension, picture or reference types).
  const fs::path fixture = in / "mixed_elements.kw1";
  fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-mixed-elements.kw1", fixture);
  {
    SCOPED_TRACE(fixture.string());
    Walk(fixture, true);
  }

  // Copies of the shared files: an import names its drawing beside the file it read.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    if (entry.is_regular_file() && ext == ".dxf") files.push_back(entry.path());
  }
  std::sort(files.begin(), files.end());
  int walked = 0;
  std::vector<std::string> unread;
  for (const fs::path& shared : files) {
    const fs::path copy = in / (shared.parent_path().filename().string() + "_" + shared.filename().string());
    fs::copy_file(shared, copy);
    // What the DXF import reads on its own decides whether the window must open it.
    CDisegno probe;
    std::string probePath = copy.string();
    sink_->Clear();
    if (!probe.ImportDxf(probePath, true)) {
      unread.push_back(shared.filename().string() +
                       (sink_->Messages().empty() ? "" : ": " + sink_->Messages().back().text));
      continue;
    }
    const bool hasElements = probe.GetContainer() != nullptr && probe.GetContainer()->CountLive() > 0;
    SCOPED_TRACE(shared.string());
    sink_->Clear();
    Walk(copy, hasElements);
    ++walked;
  }
  std::cout << walked << " of " << files.size() << " shared DXF files walked; " << inkSeen_ - 1
            << " of them drew ink at zoom extents\n";
  for (const std::string& u : unread) std::cout << "  not read by the DXF import: " << u << "\n";
  EXPECT_GT(walked, static_cast<int>(files.size()) / 2);
  Stop();
}

// The fixture opened from File > Open: the window opens on what is drawn (not on the long line of
// its frozen layer), its paragraph text wrapped in the 20-unit box, its aligned and fitted texts
// along their baselines, and the dimensions painted with the values their styles ask for.
TEST_F(CadWindowsGui, OpensATextDrawingAsItsAuthorDrewIt) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  if (std::getenv("HALVANEMOLD_SOURCE_DIR") == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  Start();
  if (HasFatalFailure()) return;
  const fs::path in = testsupport::FreshDir("docwindows_gui_text_layout");
  const fs::path file = in / "text_layout.dxf";
  fs::copy_file(testsupport::FixtureDir() / "dxf" / "text_layout.dxf", file);
  docwindows::CadWindows& windows = *wiring_->CadWindows();
  ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileOpenCommand)->trigger(); }, file));
  CChildFrameCad* frame = windows.ActiveFrame();
  ASSERT_NE(frame, nullptr) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text);
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  CViewCad& view = link->View();
  QApplication::processEvents();

  // The drawn elements span about x -1..62, y -32..26; the frozen line runs up to y = 400. The
  // opening view and View > Zoom Extents both show the first and not the second.
  const auto expectFitted = [&](const char* when) {
    const CRettangolo shown = view.GetAreaVisibile();
    SCOPED_TRACE(when);
    EXPECT_LE(shown.left, 0.0);
    EXPECT_GE(shown.right, 50.0);
    EXPECT_LE(shown.bottom, -25.0);
    EXPECT_GE(shown.top, 25.0);
    EXPECT_LT(shown.top, 80.0) << "the view takes in the frozen layer's line";
    EXPECT_LT(shown.Height(), 120.0);
  };
  expectFitted("opened");
  Action(QStringLiteral("ZoomExtents"))->trigger();
  QApplication::processEvents();
  expectFitted("zoomed to extents");

  // Painting lays the dimensions out; their texts are what the window shows. The main window's
  // picture is kept where HALVANEMOLD_TEXT_LAYOUT_SHOT says.
  view.grab();
  if (const char* shot = std::getenv("HALVANEMOLD_TEXT_LAYOUT_SHOT"))
    wiring_->Frame()->grab().save(QString::fromLocal8Bit(shot));
  CVessaCurves& elements = *frame->GetDocument().GetDisegno()->GetContainer();
  std::vector<std::string> values, wrapped;
  const CTextData* aligned = nullptr;
  const CTextData* stackedOn = nullptr;  // the value a tolerance stack stands behind, and its pieces
  const CTextData* upper = nullptr;
  const CTextData* lower = nullptr;
  for (int i = 0; i < elements.GetSize(); ++i) {
    CCadElement* e = elements.GetAt(i);
    if (e->IsErased()) continue;
    if (const CTextData* t = e->GetTextData()) {
      if (t->text == "ALIGNED") aligned = t;
      if (std::fabs(t->insertion.x) < 1e-9 && t->insertion.y < 0.5 && t->insertion.y > -30) wrapped.push_back(t->text);
      continue;
    }
    const auto* dimension = dynamic_cast<const annotation::DimensionFrame*>(e->GetDimensionData());
    if (dimension == nullptr || !dimension->parts) continue;
    const CTextData* value = nullptr;
    for (int k = 0; k < dimension->parts->GetSize(); ++k) {
      const CTextData* t = dimension->parts->GetAt(k)->GetTextData();
      if (t == nullptr) continue;
      values.push_back(t->text);
      if (value == nullptr) value = t;
      if (t->text == " 0") {
        upper = t;
        stackedOn = value;
      }
      if (t->text == " -0.05") lower = t;
    }
  }
  EXPECT_EQ(values, (std::vector<std::string>{"10", "42.43", "10.00", ".5", "10", " 0", " -0.05"}));
  // The stacked tolerance stands behind its value, the upper deviation over the lower one.
  ASSERT_NE(stackedOn, nullptr);
  ASSERT_NE(upper, nullptr);
  ASSERT_NE(lower, nullptr);
  EXPECT_GT(upper->insertion.x, stackedOn->insertion.x);
  EXPECT_NEAR(upper->insertion.x, lower->insertion.x, 1e-9);
  EXPECT_GT(upper->insertion.y, lower->insertion.y);
  ASSERT_GE(wrapped.size(), 4u);
  EXPECT_EQ(wrapped.front().rfind("Lorem ipsum", 0), 0u);
  EXPECT_EQ(wrapped.back(), "Second paragraph");
  ASSERT_NE(aligned, nullptr);
  EXPECT_NEAR(aligned->angle, std::atan2(5.0, 20.0), 1e-9);
  EXPECT_NEAR(aligned->width, std::hypot(20.0, 5.0), 1e-9);
  Stop();
}

// A drawing of the groups as a DXF file's text: BLOCKS, then ENTITIES.
std::string DxfText(const std::string& blocks, const std::string& entities) {
  return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string Block(const std::string& name, const std::string& inside) {
  return "0\nBLOCK\n8\n0\n2\n" + name + "\n70\n0\n10\n0\n20\n0\n" + inside + "0\nENDBLK\n";
}

std::string Insert(const std::string& name, int x) {
  return "0\nINSERT\n8\n0\n2\n" + name + "\n10\n" + std::to_string(x) + "\n20\n0\n";
}

// The started program opens a DXF file through File > Open: an array of 3 x 2 flags turned 30
// degrees, each with its attribute text; a two-line angle of 90 degrees; and a tree of 20 blocks
// each inserting the next three times, refused with one message instead of being built. The
// window opens at the extents of all six flags.
TEST_F(CadWindowsGui, OpensArraysAttributesAnglesAndRefusesAHugeTreeOnce) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  startup::ProgramOptions options;
  options.messages = sinkShared_;
  options.openWindows = false;
  wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(app.InitInstance());
  wiring_->Frame()->resize(1280, 960);
  wiring_->Frame()->show();

  std::string blocks = Block("FLAG", "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n0\n21\n5\n") +
                       Block("*D1", "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n0\n");
  for (int i = 0; i < 20; ++i) {
    const std::string next = "T" + std::to_string(i + 1);
    blocks += Block("T" + std::to_string(i), i < 19 ? Insert(next, 0) + Insert(next, 1) + Insert(next, 2)
                                                    : "0\nLINE\n8\n0\n10\n0\n20\n0\n11\n1\n21\n1\n");
  }
  const std::string array =
      "0\nINSERT\n8\n0\n66\n1\n2\nFLAG\n10\n100\n20\n0\n50\n30\n70\n3\n71\n2\n44\n20\n45\n10\n"
      "0\nATTRIB\n8\n0\n10\n100.5\n20\n-0.5\n40\n0.5\n1\nRib\n2\nNAME\n70\n0\n0\nSEQEND\n8\n0\n";
  const std::string angle =
      "0\nDIMENSION\n8\n0\n2\n*D1\n70\n34\n13\n0\n23\n0\n14\n10\n24\n0\n15\n0\n25\n0\n10\n0\n20\n10\n16\n6\n26\n6\n";
  const fs::path file = testsupport::FreshDir("docwindows_gui_in") / "flags.dxf";
  {
    std::ofstream out(file, std::ios::binary);
    out << DxfText(blocks, array + angle + Insert("T0", -50));
  }
  sink_->Clear();
  std::string refused;
  ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileOpenCommand)->trigger(); }, file, &refused)) << refused;
  CChildFrameCad* frame = wiring_->CadWindows()->ActiveFrame();
  ASSERT_NE(frame, nullptr);
  QApplication::processEvents();

  const auto messages = sink_->Messages();
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].text.find("\"T0\""), std::string::npos) << messages[0].text;
  const CVessaCurves& c = *frame->GetDocument().GetDisegno()->GetContainer();
  std::vector<CPunto2D> flags;
  std::vector<std::string> texts;
  int angles = 0;
  for (int i = 0; i < c.GetSize(); ++i) {
    const CCadElement& e = *c.GetAt(i);
    if (e.IsErased()) continue;
    if (e.GetType() == kTypeBlockRef) flags.push_back(e.GetBlockInsertionPoint());
    if (e.GetTextData() != nullptr) texts.push_back(e.GetTextData()->text);
    angles += e.GetType() == kTypeDimAngular ? 1 : 0;
  }
  ASSERT_EQ(flags.size(), 6u);
  EXPECT_EQ(texts, std::vector<std::string>(6, "Rib"));
  EXPECT_EQ(angles, 1);
  // The last copy: two columns of 20 and one row of 10 along the turned axes.
  const double c30 = std::cos(std::numbers::pi / 6), s30 = std::sin(std::numbers::pi / 6);
  EXPECT_NEAR(flags.back().x, 100 + 40 * c30 - 10 * s30, 1e-9);
  EXPECT_NEAR(flags.back().y, 40 * s30 + 10 * c30, 1e-9);

  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  Action(QStringLiteral("ZoomExtents"))->trigger();
  QApplication::processEvents();
  const CRettangolo visible = link->View().GetAreaVisibile();
  for (const CPunto2D& p : flags) {
    EXPECT_TRUE(p.x >= visible.left && p.x <= visible.right && p.y >= visible.bottom && p.y <= visible.top)
        << p.x << " " << p.y << " outside the extents view";
  }
  Command(kFileCloseCommand)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  wiring_->Frame()->close();
  app.ExitInstance();
  wiring_.reset();
}

// The started program opens, through File > Open, an ezdxf-written block of a line and its
// dimension placed plain, turned 30 degrees, scaled 2, mirrored and as an array of two: each placed
// dimension measures its placed line and stands at it. Then a polyline 20 wide: it comes in as one
// region, and the window shows the band filled, not its centre line.
TEST_F(CadWindowsGui, OpensDimensionsInsideBlocksAndWidePolylinesAsDrawn) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  if (std::getenv("HALVANEMOLD_SOURCE_DIR") == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  Start();
  if (HasFatalFailure()) return;
  const fs::path in = testsupport::FreshDir("docwindows_gui_blocks_widths");
  const fs::path blocks = in / "dimension_in_block.dxf";
  fs::copy_file(testsupport::FixtureDir() / "dxf" / "dimension_in_block_r2018.dxf", blocks);
  docwindows::CadWindows& windows = *wiring_->CadWindows();
  ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileOpenCommand)->trigger(); }, blocks));
  CChildFrameCad* frame = windows.ActiveFrame();
  ASSERT_NE(frame, nullptr) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text);
  auto* link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  link->View().grab();  // painting expands the references
  {
    const CVessaCurves& c = *frame->GetDocument().GetDisegno()->GetContainer();
    std::vector<double> measured;
    for (int i = 0; i < c.GetSize(); ++i) {
      const CCadElement& ref = *c.GetAt(i);
      if (ref.IsErased() || ref.GetType() != kTypeBlockRef) continue;
      const CVessaCurves* expanded = ref.GetBlockRefData()->expanded.get();
      ASSERT_NE(expanded, nullptr);
      CCadElement* line = nullptr;
      CCadElement* dimension = nullptr;
      for (int k = 0; k < expanded->GetSize(); ++k) {
        CCadElement* x = expanded->GetAt(k);
        if (x->GetType() == kTypeLine) line = x;
        if (IsDimensionType(x->GetType())) dimension = x;
      }
      ASSERT_NE(line, nullptr);
      ASSERT_NE(dimension, nullptr);
      const double value = dimension->GetDimensionData()->GetMeasuredValue();
      measured.push_back(std::round(value * 1e6) / 1e6);
      VessaPoint a{0, 0}, b{0, 0};
      ASSERT_TRUE(line->GetEndPoint(0, a) && line->GetEndPoint(1, b));
      EXPECT_NEAR(value, std::hypot(b.x - a.x, b.y - a.y), 1e-9);
      const CRettangolo box = dimension->GetExtents();
      for (const VessaPoint& p : {a, b})
        EXPECT_TRUE(p.x >= box.left - 1e-6 && p.x <= box.right + 1e-6 && p.y >= box.bottom - 1e-6 &&
                    p.y <= box.top + 1e-6)
            << p.x << " " << p.y << " off the dimension placed with its line";
    }
    EXPECT_EQ(measured, (std::vector<double>{10, 10, 20, 10, 10, 10}));
  }
  Command(kFileCloseCommand)->trigger();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

  const fs::path wide = in / "wide.dxf";
  {
    std::ofstream out(wide, std::ios::binary);
    out << DxfText("", "0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n43\n20\n10\n0\n20\n0\n10\n100\n20\n0\n");
  }
  ASSERT_TRUE(AnswerFileDialog([&] { Command(kFileOpenCommand)->trigger(); }, wide));
  frame = windows.ActiveFrame();
  ASSERT_NE(frame, nullptr) << (sink_->Messages().empty() ? "" : sink_->Messages().back().text);
  link = dynamic_cast<docwindows::CadViewLink*>(frame->GetView());
  ASSERT_NE(link, nullptr);
  const CVessaCurves& c = *frame->GetDocument().GetDisegno()->GetContainer();
  // Besides the print area the window gives every drawing.
  std::vector<int> types;
  for (int i = 0; i < c.GetSize(); ++i)
    if (!c.GetAt(i)->IsErased() && c.GetAt(i)->GetType() != kTypePrintArea) types.push_back(c.GetAt(i)->GetType());
  EXPECT_EQ(types, std::vector<int>{kTypeRegion});
  Action(QStringLiteral("ZoomExtents"))->trigger();
  QApplication::processEvents();
  CViewCad& view = link->View();
  const QImage picture = view.grab().toImage();
  // At the extents the band is a fifth as high as it is wide: filled, it inks far more than the
  // few rows a centre line would.
  EXPECT_GT(InkPixels(picture, view.backgroundColour), 20 * picture.width());
  if (const char* shot = std::getenv("HALVANEMOLD_WIDTHS_SHOT"))
    wiring_->Frame()->grab().save(QString::fromLocal8Bit(shot));
  Stop();
}

}  // namespace gui_open_files_test
