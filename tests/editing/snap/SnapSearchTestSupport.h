// The fixture of the snap-search tests: a container whose elements are appended drawn, a fake
// monotonic clock shared by the candidate list and the search, and a step at one cursor. Its
// members are public so that the builders of large drawings can fill it.
#pragma once
#include <cstdint>
#include <map>
#include <memory>

#include "../GripTestSupport.h"
#include "drawing/container/VessaCurves.h"
#include "editing/snap/SnapSearch.h"

class SnapSearchTest : public EditingTest {
 public:
  SnapSearchTest() : list([this] { return now; }), search([this] { return now; }) {}

 protected:
  void TearDown() override {
    list.RemoveAll();
    c.RemoveAll();
    EditingTest::TearDown();
  }

 public:
  // Appended drawn (as after a paint); returns its position.
  int Add(std::unique_ptr<CCadElement> e, bool drawn = true) {
    const int index = c.AddCopy(*e, nullptr, CVessaCurves::kKeepLayer);
    c.GetAt(index)->SetDrawn(drawn);
    return index;
  }
  bool Step(VessaPoint cursor, std::uint32_t modes, double aperture = 1.0, CCadElement* building = nullptr) {
    editing::SnapStepInput input;
    input.cursor = cursor;
    input.aperture = aperture;
    input.modes = modes;
    input.underConstruction = building;
    return search.FindOSnap(c, list, input);
  }
  // The candidates of one mode by sub-kind.
  std::map<std::int32_t, VessaPoint> CandidatesOf(std::uint32_t mode) const {
    std::map<std::int32_t, VessaPoint> out;
    for (int i = 0; i < list.GetSize(); ++i)
      if (list.GetAt(i).mode == mode) out[list.GetAt(i).subKind] = list.GetAt(i).point;
    return out;
  }
  const COSnapCandidato* Only(std::uint32_t mode) const {
    const COSnapCandidato* found = nullptr;
    for (int i = 0; i < list.GetSize(); ++i) {
      if (list.GetAt(i).mode != mode) continue;
      if (found) return nullptr;
      found = &list.GetAt(i);
    }
    return found;
  }

  std::int64_t now = 0;
  CVessaCurves c;
  CElencoOSnap list;
  COSnapSearch search;
};
