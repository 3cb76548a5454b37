// The started program under a display: each shared DXF file that the DXF import reads, and a
// ".kw1" fixture, opened through File > Open and its file dialog into a CAD window, drawn, zoomed
// from the View menu (extents, in, out), saved with File > Save As and closed with File > Close.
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
#include "app/frame/MainFrame.h"
#include "settings/startup/ShellHooks.h"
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

  apptest::ApplicationFirst app_;
  apptest::ScopedHome home_{"docwindows_gui"};
  std::shared_ptr<platform::RecordingMessageSink> sinkShared_ = std::make_shared<platform::RecordingMessageSink>();
  platform::RecordingMessageSink* sink_ = sinkShared_.get();
  std::unique_ptr<startup::ProgramWiring> wiring_;
  fs::path out_;
  int inkSeen_ = 0;
};

TEST_F(CadWindowsGui, OpensDrawsZoomsSavesAndClosesEachReadableFileFromTheMenus) {
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) GTEST_SKIP() << "needs a display (ctest -L gui)";
  const char* source = std::getenv("HALVANEMOLD_SOURCE_DIR");
  if (source == nullptr) GTEST_SKIP() << "HALVANEMOLD_SOURCE_DIR is set by ctest";
  HALVANE_REQUIRE_SHARED_DATA("dxf");
  startup::ProgramOptions options;
  options.messages = sinkShared_;
  options.openWindows = false;
  wiring_ = std::make_unique<startup::ProgramWiring>(std::move(options));
  CHalvaneMoldApp app(fs::path(source) / "resources" / "install");
  ASSERT_TRUE(app.InitInstance());
  wiring_->Frame()->resize(1280, 960);
  wiring_->Frame()->show();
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

  wiring_->Frame()->close();
  app.ExitInstance();
  wiring_.reset();
}

}  // namespace gui_open_files_test
