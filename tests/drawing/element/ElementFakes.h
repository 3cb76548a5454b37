// Stand-ins for the attachments the upper libraries give drawing elements (dimension payloads,
// machining attributes, display lists): they count their live instances and the calls made to
// them, so tests can see that an element copies, frees and forwards through them.
#pragma once
#include <memory>

#include "drawing/services/Services.h"

struct FakeCounters {
  int live = 0;
  int freeDisplayData = 0;
  int resetBridgeFlags = 0;
  short lastPartsColour = -999;
};

class FakeDimension : public DimensionPayload {
 public:
  FakeDimension(int typeCode, FakeCounters& counters, int value = 0)
      : typeCode_(typeCode), counters_(counters), value(value) {
    ++counters_.live;
  }
  ~FakeDimension() override { --counters_.live; }
  int TypeCode() const override { return typeCode_; }
  std::unique_ptr<DimensionPayload> Clone() const override {
    return std::make_unique<FakeDimension>(typeCode_, counters_, value);
  }
  void FreeDisplayData() override { ++counters_.freeDisplayData; }
  void SetPartsColour(short colour) override { counters_.lastPartsColour = colour; }
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }

 private:
  int typeCode_;
  FakeCounters& counters_;

 public:
  int value;
};

class FakeMachining : public ElementMachining {
 public:
  explicit FakeMachining(FakeCounters& counters) : counters_(counters) { ++counters_.live; }
  ~FakeMachining() override { --counters_.live; }
  std::unique_ptr<ElementMachining> Clone() const override { return std::make_unique<FakeMachining>(counters_); }
  void ResetBridgeFlags() override { ++counters_.resetBridgeFlags; }
  void Write(CFile&) const override {}
  bool Read(CFile&) override { return true; }

 private:
  FakeCounters& counters_;
};

class FakeDisplayList : public ElementDisplayList {
 public:
  explicit FakeDisplayList(FakeCounters& counters) : counters_(counters) { ++counters_.live; }
  ~FakeDisplayList() override { --counters_.live; }
  std::unique_ptr<ElementDisplayList> Clone() const override { return std::make_unique<FakeDisplayList>(counters_); }

 private:
  FakeCounters& counters_;
};
