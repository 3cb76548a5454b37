// The 3-D device layer against a counting GL fake and a hand-moved clock: the off switch, the
// choice of the windowed configuration, creation failures that turn one preview off, lost
// contexts, frame timing and statistics, the per-window pause and the device description.
#include <gtest/gtest.h>

#include "App3DTestSupport.h"
#include "platform/messages/Message.h"

namespace {

using preview3dtest::CountingGl;
using preview3dtest::CountingWindow;
using preview3dtest::FakeClock;

// Runs CApp3D against the fakes and compares status codes, call counts, message texts and timing.
// A typical test prepares the GL answers, calls Crea, moves the clock and calls Render, which
// draws only if time has passed since the last tick. The sink, clock and GL fake are fixture
// members, so a window local to a test body is destroyed before them and its release still finds
// them alive. The memory of a fatal error is shared by all windows, so the fixture clears it
// around each test.
class App3D : public ::testing::Test {
 protected:
  // Only the first fatal error shows a message until this is called; without it, one test's
  // failure would silence the message the next test expects.
  void SetUp() override { CApp3D::ForgetFatalError(); }
  void TearDown() override { CApp3D::ForgetFatalError(); }

  // A window created on gl and advanced past its first tick.
  static void CreateAndTick(CountingWindow& w, FakeClock& clock) {
    // ASSERT_EQ returns from this helper only, so after a failed creation the calling test still
    // goes on to its own checks.
    ASSERT_EQ(w.Crea(), status3d::kOk);
    // Without this step the first Render would see no elapsed time and draw nothing.
    clock.now += 0.5;
  }

  platform::ScopedRecordingSink sink;
  FakeClock clock;
  CountingGl gl;
};

// Each list gets a single entry, so once a combination is chosen there is nothing left to choose
// inside it. Vertex processing follows the device type: hardware for HAL, software for the rest.
CombinazioneD3D Combination(uint32_t devType, uint32_t adapterFormat, uint32_t backBuffer, bool windowed) {
  CombinazioneD3D c;
  c.devType = devType;
  c.adapterFormat = adapterFormat;
  c.backBufferFormat = backBuffer;
  c.isWindowed = windowed;
  c.depthStencilFormats.Add(format3d::kD24S8);
  c.multiSampleTypes.Add(0);
  c.multiSampleQualities.Add(1);
  c.vertexProcessingTypes.Add(devType == preview3d::kDevTypeHal ? preview3d::kVpHardware : preview3d::kVpSoftware);
  c.presentIntervals.Add(1);
  return c;
}

TEST_F(App3D, WithThePreviewOffNothingTouchesGl) {
  const int off = 1;
  {
    // The inner scope ends the window's life before the counters are read, so the release in its
    // destructor is covered by the zero-call check too.
    CountingWindow w(gl, clock, &off);
    EXPECT_EQ(w.Crea(), status3d::kOff);
    EXPECT_EQ(w.Render(), status3d::kOff);
    EXPECT_EQ(w.Pausa(true), status3d::kOff);
    EXPECT_EQ(w.ReimpostaAmbiente3D(), status3d::kOff);
    EXPECT_EQ(w.RicreaAmbiente3D(), status3d::kOff);
    w.RilasciaAmbiente3D();
    EXPECT_TRUE(w.hits.empty());
  }
  EXPECT_EQ(gl.Calls(), 0);
  EXPECT_TRUE(sink->Messages().empty());
}

TEST_F(App3D, NoWindowIsFatalBeforeAnyGlCall) {
  CountingWindow w(gl, clock, nullptr, false);
  EXPECT_EQ(w.Crea(), status3d::kNoWindow);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "No window to render to was supplied.\n\n\nDirect3D cannot continue.");
  EXPECT_EQ(gl.Calls(), 0);
  EXPECT_TRUE(w.IsOff());
}

TEST_F(App3D, OnlyFullScreenCombinationsForTheDesktopFormatFindNothing) {
  CombinazioneD3D& only = gl.adapters[0].devices[0].combinations[0];
  // Each of the two entries fails exactly one condition: this one has the desktop's format but is
  // full-screen, the added one is windowed but not for the desktop's format.
  only.isWindowed = false;
  gl.adapters[0].devices[0].combinations.Add(
      Combination(preview3d::kDevTypeHal, format3d::kR5G6B5, format3d::kR5G6B5, true));  // windowed, other format
  CountingWindow w(gl, clock);
  EXPECT_EQ(w.Crea(), status3d::kNoCompatibleDevice);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text, "Could not find any compatible Direct3D devices.\n\nDirect3D cannot continue.");
  EXPECT_EQ(gl.Calls("CreateDevice"), 0);
  // The library was opened for the enumeration, so it must be released even though no device was
  // ever created.
  EXPECT_EQ(gl.Calls("ReleaseLibrary"), 1);
}

// A perfect combination is windowed, on a HAL device, with a back buffer in the desktop's format.
// In the first case x8/a8 at index 0 is HAL but not perfect, so the search goes on and x8/x8 at
// index 1 wins. Without a perfect one, the first HAL entry is kept, and a reference entry wins
// only when no windowed HAL one exists.
TEST_F(App3D, BestWindowedCombinationPrefersHardwareAndStopsAtAPerfectOne) {
  const uint32_t x8 = format3d::kX8R8G8B8, a8 = format3d::kA8R8G8B8;
  struct Case {
    const char* name;
    std::vector<std::vector<CombinazioneD3D>> devices;  // one list of combinations per device
    // Expected indices count every entry of the list, skipped ones included: the full-screen case
    // expects combination 1, not 0.
    int32_t device, combination;
  };
  const Case cases[] = {
      {"perfect after an earlier hardware one",
       {{Combination(preview3d::kDevTypeHal, x8, a8, true), Combination(preview3d::kDevTypeHal, x8, x8, true)}},
       0,
       1},
      {"hardware after reference",
       {{Combination(preview3d::kDevTypeRef, x8, x8, true)}, {Combination(preview3d::kDevTypeHal, x8, a8, true)}},
       1,
       0},
      {"first hardware kept when none is perfect",
       {{Combination(preview3d::kDevTypeHal, x8, a8, true),
         Combination(preview3d::kDevTypeHal, x8, format3d::kR5G6B5, true)}},
       0,
       0},
      {"full-screen perfect skipped",
       {{Combination(preview3d::kDevTypeHal, x8, x8, false), Combination(preview3d::kDevTypeRef, x8, x8, true)}},
       0,
       1},
  };
  for (const Case& c : cases) {
    // A fresh fake per case keeps the CreateDevice count at 1 and the adapter unchanged by earlier
    // cases.
    CountingGl g;
    CDynArray<DispositivoD3D> devices;
    for (const auto& combos : c.devices) {
      DispositivoD3D d;
      // The device takes its type from its first combination, so no list in the table may be
      // empty.
      d.devType = combos[0].devType;
      for (const auto& k : combos) d.combinations.Add(k);
      devices.Add(d);
    }
    // Only the devices are replaced; the desktop mode stays, so x8 remains the format that
    // combinations must match.
    g.adapters[0].devices = devices;
    CountingWindow w(g, clock);
    ASSERT_EQ(w.Crea(), status3d::kOk) << c.name;
    EXPECT_EQ(w.WindowedSettings().device, c.device) << c.name;
    EXPECT_EQ(w.WindowedSettings().combination, c.combination) << c.name;
    EXPECT_EQ(g.Calls("CreateDevice"), 1) << c.name;
  }
}

TEST_F(App3D, CreationSetsParametersFlagsAndDescription) {
  CountingWindow w(gl, clock);
  ASSERT_EQ(w.Crea(), status3d::kOk);
  EXPECT_TRUE(w.IsActive());
  EXPECT_TRUE(w.HasDevice());
  EXPECT_EQ(gl.lastFlags, static_cast<uint32_t>(preview3d::kCreateHardwareVp | preview3d::kCreateFpuPreserve));
  const preview3d::PresentParameters3D& pp = gl.lastParams;
  // The back buffer follows the window's 640 x 480 client area, not the 1280 x 1024 desktop.
  EXPECT_EQ(pp.backBufferWidth, 640u);
  EXPECT_EQ(pp.backBufferHeight, 480u);
  EXPECT_TRUE(pp.windowed);
  EXPECT_EQ(pp.backBufferCount, 1u);
  EXPECT_EQ(pp.flags, preview3d::kPresentDiscardDepthStencil);
  EXPECT_EQ(pp.autoDepthStencilFormat, format3d::kD24S8);
  EXPECT_EQ(w.DeviceDescription(), "HAL hardware VP on Test GPU @ 640x480, X8R8G8B8 (D24S8)");
  EXPECT_EQ(w.hits["InitScena"], 1);
  EXPECT_EQ(w.hits["RipristinaOggettiDevice"], 1);
}

TEST_F(App3D, DescriptionNamesBackAndFrontFormatsAndSamplesWhenTheyDiffer) {
  // The edits must come before Crea, which enumerates the adapters. Each changes one part of the
  // description: the back-buffer format, the sample count and the vertex processing.
  CombinazioneD3D& k = gl.adapters[0].devices[0].combinations[0];
  k.backBufferFormat = format3d::kA8R8G8B8;
  k.multiSampleTypes[0] = 4;
  k.vertexProcessingTypes[0] = preview3d::kVpPureHardware;
  CountingWindow w(gl, clock);
  ASSERT_EQ(w.Crea(), status3d::kOk);
  EXPECT_EQ(w.DeviceDescription(),
            "HAL pure hardware VP on Test GPU @ 640x480, A8R8G8B8 back, X8R8G8B8 front (D24S8)4_SAMPLES");
}

TEST_F(App3D, AFailedCreationTurnsOnlyThatPreviewOffAndTheNextWindowRenders) {
  // One failure is enough to end the first creation, because the default adapter offers no
  // reference device to fall back to. The queue is then empty, so the second window's creation
  // gets kOk.
  gl.createResults = {status3d::kOutOfVideoMemory};
  CountingWindow first(gl, clock);
  EXPECT_EQ(first.Crea(), status3d::kOutOfVideoMemory);
  EXPECT_TRUE(first.IsOff());
  EXPECT_EQ(first.turnedOff, 1);
  EXPECT_EQ(first.Render(), status3d::kOff);

  CountingWindow second(gl, clock);
  CreateAndTick(second, clock);
  EXPECT_TRUE(second.IsActive());
  EXPECT_EQ(second.PauseCount(), 0);
  EXPECT_EQ(second.Render(), status3d::kOk);
  EXPECT_EQ(second.hits["DisegnaScena"], 1);
  EXPECT_EQ(gl.Calls("Present"), 1);
}

TEST_F(App3D, TwoFatalErrorsInOneRunShowOneMessage) {
  gl.openOk = false;
  CountingWindow a(gl, clock), b(gl, clock);
  EXPECT_EQ(a.Crea(), status3d::kNoGl);
  EXPECT_EQ(b.Crea(), status3d::kNoGl);
  // Only the second message is suppressed; the second window still returns its own kNoGl and turns
  // itself off.
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].icon, platform::MessageIcon::Warning);
  EXPECT_TRUE(a.IsOff());
  EXPECT_TRUE(b.IsOff());
}

TEST_F(App3D, FailingDeviceObjectsAreDestroyedAndTheDeviceReleased) {
  CountingWindow w(gl, clock);
  w.failWith["InizializzaOggettiDevice"] = status3d::kMediaNotFound;  // no reference fall-back for media
  EXPECT_EQ(w.Crea(), status3d::kMediaNotFound);
  // The destroy step runs even though initialization reported failure, so an override of it must
  // cope with objects that were only partly created.
  EXPECT_EQ(w.hits["DistruggiOggettiDevice"], 1);
  EXPECT_EQ(gl.Calls("ReleaseDevice"), 1);
  EXPECT_EQ(gl.Calls("CreateDevice"), 1);
  EXPECT_EQ(sink->Messages()[0].text, "Could not load required media.\n\nDirect3D cannot continue.");
}

TEST_F(App3D, HardwareFailureFallsBackToTheReferenceDevice) {
  DispositivoD3D ref;
  ref.devType = preview3d::kDevTypeRef;
  ref.combinations.Add(Combination(preview3d::kDevTypeRef, format3d::kX8R8G8B8, format3d::kX8R8G8B8, true));
  gl.adapters[0].devices.Add(ref);
  // Only the HAL attempt fails; the retry on the reference device finds the queue empty and
  // succeeds, which gives the order HAL, REF in created.
  gl.createResults = {status3d::kOutOfVideoMemory};
  CountingWindow w(gl, clock);
  ASSERT_EQ(w.Crea(), status3d::kOk);
  EXPECT_EQ(gl.created, (std::vector<uint32_t>{preview3d::kDevTypeHal, preview3d::kDevTypeRef}));
  ASSERT_EQ(sink->Messages().size(), 1u);
  // rfind with position 0 can match only at the start, so this checks the beginning of the message
  // and leaves the rest free.
  EXPECT_EQ(sink->Messages()[0].text.rfind("Not enough video memory.\n\nSwitching to the reference rasterizer", 0), 0u);
  // Software vertex processing on a reference device is what it is: not "simulated".
  EXPECT_EQ(w.DeviceDescription(), "REF software VP");
}

TEST_F(App3D, ALostContextSkipsFramesUntilItCanBeReset) {
  CountingWindow w(gl, clock);
  CreateAndTick(w, clock);
  gl.presentResults = {status3d::kDeviceLost};
  // The loss shows up in Present, after the scene was drawn: Render still returns kOk and only
  // sets the lost flag, so DisegnaScena already stands at 1.
  ASSERT_EQ(w.Render(), status3d::kOk);
  EXPECT_TRUE(w.DeviceLost());

  // Each Render takes one answer: still lost skips the frame, not reset leads to a Reset without
  // drawing, and kOk draws. The clock moves once for all three, and the third still draws, so the
  // skipped calls do not use up the tick.
  gl.cooperativeResults = {status3d::kDeviceLost, status3d::kDeviceNotReset, status3d::kOk};
  clock.now += 0.5;
  EXPECT_EQ(w.Render(), status3d::kOk);  // still lost
  EXPECT_EQ(w.hits["DisegnaScena"], 1);
  EXPECT_EQ(w.Render(), status3d::kOk);  // reset now
  EXPECT_EQ(gl.Calls("Reset"), 1);
  EXPECT_EQ(w.hits["InvalidaOggettiDevice"], 1);
  // One restore comes from creation and one from the reset, which invalidates the objects first.
  EXPECT_EQ(w.hits["RipristinaOggettiDevice"], 2);
  EXPECT_EQ(w.hits["DisegnaScena"], 1);
  EXPECT_EQ(w.Render(), status3d::kOk);  // the context answers again: a frame
  EXPECT_FALSE(w.DeviceLost());
  EXPECT_EQ(w.hits["DisegnaScena"], 2);
}

TEST_F(App3D, AContextReplacedByTheHostIsResetBeforeTheNextFrame) {
  CountingWindow w(gl, clock);
  w.ContextLost();  // no device yet: nothing to reset
  EXPECT_FALSE(w.DeviceLost());
  CreateAndTick(w, clock);
  w.ContextLost();
  // One answer is queued, so the first Render resets and the second gets kOk from the empty queue
  // and draws, all within the same tick.
  gl.cooperativeResults = {status3d::kDeviceNotReset};
  EXPECT_EQ(w.Render(), status3d::kOk);
  EXPECT_EQ(gl.Calls("Reset"), 1);
  EXPECT_EQ(w.hits["RipristinaOggettiDevice"], 2);
  EXPECT_EQ(w.hits["DisegnaScena"], 0);  // no frame with the objects of the old context
  EXPECT_EQ(w.Render(), status3d::kOk);
  EXPECT_EQ(w.hits["DisegnaScena"], 1);
}

TEST_F(App3D, ASecondRenderInTheSameTickDrawsNothing) {
  CountingWindow w(gl, clock);
  CreateAndTick(w, clock);
  EXPECT_EQ(w.Render(), status3d::kOk);
  // A repeated call within a tick is not an error: it returns kOk, but neither draws nor presents.
  EXPECT_EQ(w.Render(), status3d::kOk);
  EXPECT_EQ(w.hits["DisegnaScena"], 1);
  EXPECT_EQ(gl.Calls("Present"), 1);
  EXPECT_FLOAT_EQ(w.ElapsedTime(), 0.0f);
}

TEST_F(App3D, FrameRateTextChangesAtMostOnceASecond) {
  CountingWindow w(gl, clock);
  CreateAndTick(w, clock);
  ASSERT_EQ(w.Render(), status3d::kOk);  // the first frame starts the count
  const std::string first = w.FrameStatistics();
  // The frames fall 0.25, 0.5, 0.75 and 1.0 s after the first. At exactly 1.0 s the text must
  // still be the old one, so an update needs more than a second; steps of 0.25 are exact in
  // binary, which keeps this boundary free of rounding.
  for (int i = 0; i < 4; ++i) {
    clock.now += 0.25;
    ASSERT_EQ(w.Render(), status3d::kOk);
    EXPECT_EQ(w.FrameStatistics(), first) << "frame " << i;
  }
  clock.now += 0.25;  // 1.25 s and 5 frames since the last update
  ASSERT_EQ(w.Render(), status3d::kOk);
  // 5 frames / 1.25 s = 4.00.
  EXPECT_EQ(w.FrameStatistics(), "4.00 fps");
  EXPECT_FLOAT_EQ(w.Fps(), 4.0f);
}

TEST_F(App3D, PauseIsCountedPerWindowAndStopsItsTimer) {
  CountingWindow a(gl, clock), b(gl, clock);
  ASSERT_EQ(a.Crea(), status3d::kOk);
  ASSERT_EQ(b.Crea(), status3d::kOk);
  a.Pausa(true);
  // Pauses nest: two calls with true need two with false before the window is active again.
  a.Pausa(true);
  EXPECT_EQ(a.PauseCount(), 2);
  EXPECT_FALSE(a.IsActive());
  EXPECT_TRUE(b.IsActive());
  clock.now += 1.0;
  EXPECT_EQ(b.Render(), status3d::kOk);
  EXPECT_EQ(b.hits["DisegnaScena"], 1);
  EXPECT_EQ(a.Render(), status3d::kOk);  // its timer stands still: no elapsed time, no frame
  EXPECT_EQ(a.hits["DisegnaScena"], 0);
  a.Pausa(false);
  a.Pausa(false);
  EXPECT_TRUE(a.IsActive());
  clock.now += 1.0;
  EXPECT_EQ(a.Render(), status3d::kOk);
  EXPECT_EQ(a.hits["DisegnaScena"], 1);
  // The clock runs from 100 to 102, but the second from 100 to 101 passed while paused, so 1.0 s
  // remains.
  EXPECT_FLOAT_EQ(a.Time(), 1.0f);  // the paused second is not application time
}

TEST_F(App3D, ReleaseWithReferencesLeftIsFatal) {
  {
    CountingWindow w(gl, clock);
    ASSERT_EQ(w.Crea(), status3d::kOk);
    // Set after creation so that only the release in the destructor meets it. The inner scope
    // makes that release happen before the messages are read.
    gl.referencesLeft = 1;
  }
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text.rfind("A D3D object has a non-zero reference count", 0), 0u);
  EXPECT_EQ(gl.Calls("ReleaseLibrary"), 1);
}

TEST_F(App3D, NullReferenceCapabilityWarnsAndCreationGoesOn) {
  gl.adapters[0].devices[0].caps.primitiveMiscCaps = preview3d::kCapNullReference;
  CountingWindow w(gl, clock);
  EXPECT_EQ(w.Crea(), status3d::kOk);
  ASSERT_EQ(sink->Messages().size(), 1u);
  EXPECT_EQ(sink->Messages()[0].text.rfind("Warning: Nothing will be rendered.", 0), 0u);
  // A warning leaves the preview on, unlike a fatal error.
  EXPECT_FALSE(w.IsOff());
}

// The fatal kind appends the closing sentence after a blank line, while the warning kind gives the
// bare text. The code 0x12345 stands for any unlisted value and gets the general text.
TEST_F(App3D, ErrorTexts) {
  struct Case {
    int32_t code;
    int kind;
    std::string text;
  };
  const Case cases[] = {
      {status3d::kOutOfMemory, kErrorWarning, "Not enough memory."},
      {status3d::kFileNotFound, kErrorWarning, "Could not load required media."},
      {status3d::kResetFailed, kErrorWarning, "Could not reset the Direct3D device."},
      {status3d::kDeviceCreationFailed, kErrorFatal,
       "Could not initialize the Direct3D device.\n\nDirect3D cannot continue."},
      {0x12345, kErrorWarning, "Unknown Direct3D error."},
  };
  for (const Case& c : cases) EXPECT_EQ(CApp3D::ComposeErrorText(c.code, c.kind), c.text) << std::hex << c.code;
}

TEST_F(App3D, RecreationAfterAResizeBuildsANewDevice) {
  CountingWindow w(gl, clock);
  EXPECT_EQ(w.RicreaAmbiente3D(), status3d::kOk);  // no device yet: nothing
  EXPECT_EQ(gl.Calls(), 0);
  ASSERT_EQ(w.Crea(), status3d::kOk);
  ASSERT_EQ(w.RicreaAmbiente3D(), status3d::kOk);
  EXPECT_EQ(gl.Calls("CreateDevice"), 2);
  // Counted while the window is still alive, so the one release belongs to the recreation and not
  // to the destructor.
  EXPECT_EQ(gl.Calls("ReleaseDevice"), 1);
  EXPECT_EQ(w.hits["DistruggiOggettiDevice"], 1);
  // Any pause taken while the device is rebuilt must be given back, or the window would stay
  // inactive.
  EXPECT_EQ(w.PauseCount(), 0);
  EXPECT_TRUE(w.IsActive());
}

}  // namespace
