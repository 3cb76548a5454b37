// Test doubles of the 3-D device layer: a GL device that counts every call and answers as told,
// a clock the test moves by hand, and a window-and-scene that counts its overridables.
#pragma once
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "preview3d/device/App3D.h"

namespace preview3dtest {

// Lets tests drive the device layer without a GPU, real time or a real window. CountingWindow
// derives from CApp3D itself, so the layer's own code runs while its device calls land in
// CountingGl and its time comes from FakeClock. A test sets the answers first, through the result
// queues, openOk or failWith, then acts, then reads the counters and the last recorded arguments.
// The window's destructor still calls into the GL fake, so the fakes must outlive the window.
class FakeClock : public preview3d::Clock3D {
 public:
  double Seconds() const override { return now; }
  double now = 100.0;  // seconds
};

class CountingGl : public preview3d::GlDeviceApi {
 public:
  // One hardware adapter whose desktop and back buffer are X8R8G8B8 with D24S8.
  CountingGl() {
    // The adapter is built by the layer's AdapterFromContext, and tests then edit
    // adapters[0].devices[0].combinations[0] to vary it. The desktop is copied from the first
    // display mode, so the two agree at the start.
    preview3d::GlContextInfo info;
    info.renderer = "Test GPU";
    info.alphaBits = 0;
    info.desktop = {1280, 1024, 60, 0};
    adapters.Add(preview3d::AdapterFromContext(info, 0));
    desktop = adapters[0].displayModes[0];
  }
  bool OpenLibrary() override { return Count("OpenLibrary"), openOk; }
  void ReleaseLibrary() override { Count("ReleaseLibrary"); }
  int32_t Enumerate(preview3d::DeviceEnumeration3D& out) override {
    Count("Enumerate");
    out.adapters = adapters;
    return enumerateResult;
  }
  preview3d::VideoMode3D CurrentDisplayMode(uint32_t) override { return Count("CurrentDisplayMode"), desktop; }
  int32_t CreateDevice(const CombinazioneD3D& combo, uint32_t flags,
                       const preview3d::PresentParameters3D& pp) override {
    // Arguments are recorded before the answer is taken, so a creation told to fail still shows up
    // in created, lastFlags and lastParams.
    Count("CreateDevice");
    created.push_back(combo.devType);
    lastFlags = flags;
    lastParams = pp;
    return Next(createResults);
  }
  int32_t TestCooperativeLevel() override { return Count("TestCooperativeLevel"), Next(cooperativeResults); }
  int32_t Reset(const preview3d::PresentParameters3D& pp) override {
    lastParams = pp;
    return Count("Reset"), status3d::kOk;
  }
  int32_t Present() override { return Count("Present"), Next(presentResults); }
  uint32_t ReleaseDevice() override { return Count("ReleaseDevice"), referencesLeft; }

  int Calls() const {
    int n = 0;
    for (const auto& [name, count] : calls) n += count;
    return n;
  }
  // Uses find because operator[] is not const and would add an entry for each name asked about; a
  // call never made reads as 0.
  int Calls(const std::string& name) const {
    auto it = calls.find(name);
    return it == calls.end() ? 0 : it->second;
  }

  CDynArray<AdattatoreD3D> adapters;
  preview3d::VideoMode3D desktop;
  bool openOk = true;
  int32_t enumerateResult = status3d::kOk;
  std::deque<int32_t> createResults, cooperativeResults, presentResults;  // then kOk
  uint32_t referencesLeft = 0;
  std::vector<uint32_t> created;  // device type of each CreateDevice
  uint32_t lastFlags = 0;
  preview3d::PresentParameters3D lastParams;
  std::map<std::string, int> calls;

 private:
  void Count(const std::string& name) { ++calls[name]; }
  // Takes one queued answer per call, then kOk for good. With createResults = {kOutOfVideoMemory},
  // the first CreateDevice fails and the second succeeds.
  static int32_t Next(std::deque<int32_t>& queue) {
    if (queue.empty()) return status3d::kOk;
    const int32_t r = queue.front();
    queue.pop_front();
    return r;
  }
};

// A preview window: 640 x 480 client, counting its overridables, failing those it is told to.
class CountingWindow : public CApp3D, public preview3d::Window3D {
 public:
  CountingWindow(preview3d::GlDeviceApi& gl, const preview3d::Clock3D& clock, const int* off = nullptr,
                 bool withWindow = true)
      : CApp3D(gl, clock, off) {
    if (withWindow) hostWindow_ = this;
  }
  // During the base destructor, virtual calls no longer reach this class and its hit map is
  // already gone, so the release has to run here.
  ~CountingWindow() override { RilasciaAmbiente3D(); }  // while the overridables still count

  uint32_t ClientWidth() const override { return 640; }
  uint32_t ClientHeight() const override { return 480; }
  void PreviewTurnedOff() override { ++turnedOff; }

  int32_t InitScena() override { return Hit("InitScena"); }
  int32_t InizializzaOggettiDevice() override { return Hit("InizializzaOggettiDevice"); }
  int32_t RipristinaOggettiDevice() override { return Hit("RipristinaOggettiDevice"); }
  int32_t AggiornaFrame() override { return Hit("AggiornaFrame"); }
  int32_t InvalidaOggettiDevice() override { return Hit("InvalidaOggettiDevice"); }
  int32_t DistruggiOggettiDevice() override { return Hit("DistruggiOggettiDevice"); }
  int32_t DisegnaScena() override { return Hit("DisegnaScena"); }

  std::map<std::string, int> hits;
  // Unlike the GL queues, an entry stays in force: the named overridable fails on every call until
  // the test removes it.
  std::map<std::string, int32_t> failWith;
  int turnedOff = 0;

 private:
  int32_t Hit(const std::string& name) {
    ++hits[name];
    auto it = failWith.find(name);
    return it == failWith.end() ? status3d::kOk : it->second;
  }
};

}  // namespace preview3dtest
