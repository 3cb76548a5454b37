// The started program under a display: each shared DXF file that the DXF import reads, and a
// ".kw1" fixture, opened through File > Open and its file dialog into a CAD window, drawn, zoomed
// from the View menu (extents, in, out), saved with File > Save As and closed with File > Close;
// and an ezdxf-written fixture of texts, dimensions and a frozen layer opened the same way and
// shown as its author drew it.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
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
#include "annotation/dimensions/DimensionFrame.h"
#include "app/frame/MainFrame.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/element/CadElement.h"
#include "drawing/text/TextData.h"
#include "app/shell/ShellHooks.h"
#include "docwindows/frame/CadViewLink.h"
#include "docwindows/frame/CadWindows.h"
#include "docwindows/view/ViewCad.h"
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
    ASSERT_NE(frame, nullptr) << "no window for " << file << (sink_->Messages().empty() ? "" : ": " + sink_->Messages().back().text);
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

  // The ".kw1" fixture holds an element of every kind.
  const fs::path fixture = in / "every_type.kw1";
  fs::copy_file(testsupport::FixtureDir() / "fuzz" / "drawing_load" / "seed-every-type.kw1", fixture);
  {
    SCOPED_TRACE(fixture.string());
    Walk(fixture, true);
  }

  // Copies of the shared files: an import names its drawing beside the file it read.
  std::vector<fs::path> files;
  for (const auto& entry : fs::recursive_directory_iterator(testsupport::SharedDataDir() / "dxf")) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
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
      unread.push_back(shared.filename().string() + (sink_->Messages().empty() ? "" : ": " + sink_->Messages().back().text));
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

}  // namespace gui_open_files_test
