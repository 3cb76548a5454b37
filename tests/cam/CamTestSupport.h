// Shared by the CAM tests: CAM's services installed for one test, memory streams of records,
// the hand-built fixtures of tests/data/cam and small drawings with regions.
#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TestSupport.h"
#include "cam/CamServices.h"
#include "cam/machining/EntityMachining.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/document/records/MioMemFile.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/regions/RegionData.h"
#include "editing/construction/ElementConstruction.h"
#include "platform/messages/Message.h"

namespace camtest {

// CAM's hooks for the length of a test, and every message recorded instead of shown.
class CamTest : public ::testing::Test {
 protected:
  void SetUp() override { cam::InstallCamServices(nullptr); }
  void TearDown() override { cam::UninstallCamServices(); }
  // The messages shown so far, each text on its own.
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& m : sink_->Messages()) texts.push_back(m.text);
    return texts;
  }
  platform::ScopedRecordingSink sink_;
};

inline std::filesystem::path Fixture(const std::string& name) { return testsupport::FixtureDir() / "cam" / name; }
inline std::string FixtureBytes(const std::string& name) { return testsupport::ReadFileBytes(Fixture(name)); }

// The bytes a record writes into a memory file; document is the file's flag (1: a document or
// backup, 0: an undo snapshot).
template <typename Record>
std::string BytesOf(const Record& r, int document = 1) {
  CMioMemFile f;
  f.m_bDocumento = document;
  r.Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// A memory file over a copy of bytes, read as a document (or an undo snapshot).
class MemoryStream {
 public:
  explicit MemoryStream(std::string bytes, int document = 1)
      : bytes_(std::move(bytes)), file_(reinterpret_cast<std::uint8_t*>(bytes_.data()), bytes_.size(), 0) {
    file_.m_bDocumento = document;
  }
  CMioMemFile& File() { return file_; }
  bool AtEnd() const { return file_.GetPosition() == file_.GetLength(); }

 private:
  std::string bytes_;
  CMioMemFile file_;
};

// A square region with the lower-left corner at (x, y), machining attributes made.
inline CCadElement& AddSquareRegion(CVessaCurves& c, double x, double y, double side) {
  CCadElement rectangle(0);
  SetRectangle(rectangle, CPunto2D{x, y}, side, side, 0, 0);
  CCadElement& region = *c.NewElement();
  region.SetRegion(rectangle, false, false, 0);
  cam::Machining(region, true);
  return region;
}

// A closed or open polyline through the points.
inline CCadElement& AddPolyline(CVessaCurves& c, std::initializer_list<CPunto2D> points) {
  CCadElement& e = *c.NewElement();
  auto it = points.begin();
  StartPolyline(e, it->x, it->y);
  for (++it; it != points.end(); ++it) e.AddVertexXY(it->x, it->y);
  return e;
}

}  // namespace camtest
