// The job's byte layout (little-endian, versioned texts with a 32-bit length) written through the
// memory file, and the receiver's reader that checks every count against the bytes left.
#include "cam/simulation/SimulationJob.h"

#include <algorithm>
#include <cstring>

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"

namespace {
// Defines the job's byte format from both ends. Writing puts out the version, block values,
// points, step indices and grid in a fixed order, and reading takes them back in that same order,
// so a change to one side needs the same change to the other. The reader goes through a cursor
// that tracks its position, which also supplies the byte offset for error texts. Step indices are
// computed from the finished points before the job is written.
constexpr const char* kJobVersion = "v1.00";
}

int CSimulationJob::Write(CFile& f) const {
  WriteByteString(f, kJobVersion);
  for (float v : {blockWidth, blockHeight, blockThickness, offsetX, offsetY, zOriginOffset}) WriteFloat(f, v);
  points.Scrivi(&f, true);
  WriteInt32(f, static_cast<std::int32_t>(stepIndices.size()));
  for (std::int32_t i : stepIndices) WriteInt32(f, i);
  grid.Write(f);
  return 1;
}

std::string CSimulationJob::Bytes() const {
  CMioMemFile f(100000);
  Write(f);
  return std::string(reinterpret_cast<const char*>(f.Data()), static_cast<std::size_t>(f.GetLength()));
}

// With step 1 and eight cutting points 0.4 apart, the length passes the step at index 3 (1.2) and
// again at 6, giving 0, 3, 6, 7. The excess over a step is dropped, not carried on. If the last
// point itself completes a step its index appears twice, and a job without points gets 0 and -1.
void CSimulationJob::BuildStepIndices(double step) {
  stepIndices.clear();
  stepIndices.push_back(0);
  const int p = points.GetSize();
  double running = 0;
  for (int i = 1; i < p; ++i) {
    const CPunto3D& a = *points.GetAt(i - 1);
    const CPunto3D& b = *points.GetAt(i);
    const double d = a.Distanza(b);
    running += b.flag == 1 ? d * kRapidLengthShare : d;
    // The small tolerance lets a length that rounding left just short of the step still count as a
    // full step.
    if (running > step - tolerance::kZeroLength) {
      stepIndices.push_back(i);
      running = 0;
    }
  }
  stepIndices.push_back(p - 1);
}

namespace simulationjob {

// A cursor over the bytes that refuses to read past their end.
class Cursor {
 public:
  // Keeps a reference, so the string must outlive the cursor.
  explicit Cursor(const std::string& bytes) : bytes_(bytes) {}
  std::size_t Left() const { return bytes_.size() - at_; }
  std::size_t At() const { return at_; }
  template <typename T>
  bool Get(T& out) {
    // On failure neither the position nor the output changes. The position never passes the end,
    // so the unsigned subtraction in Left cannot wrap.
    if (Left() < sizeof(T)) return false;
    std::memcpy(&out, bytes_.data() + at_, sizeof(T));  // the platforms we build for are little-endian
    at_ += sizeof(T);
    return true;
  }
  // A version is a 32-bit length followed by the text, nine bytes for "v1.00". When the text
  // differs the cursor has already moved past it, so the reported offset lies behind it.
  bool Version() {
    std::uint32_t n = 0;
    if (!Get(n) || n != std::strlen(kJobVersion) || Left() < n) return false;
    const bool same = bytes_.compare(at_, n, kJobVersion) == 0;
    at_ += n;
    return same;
  }

 private:
  const std::string& bytes_;
  std::size_t at_ = 0;
};

bool Fail(std::string& why, const Cursor& c, const char* what) {
  why = std::string(what) + " at byte " + std::to_string(c.At());
  return false;
}

}  // namespace simulationjob

bool cam::ReadSimulationJob(const std::string& bytes, SimulationJobData& out, std::string& why) {
  simulationjob::Cursor c(bytes);
  using simulationjob::Fail;
  // Filled locally and moved out at the very end, so a failed read leaves the caller's data as it
  // was.
  SimulationJobData job;
  if (!c.Version()) return Fail(why, c, "no job version \"v1.00\"");
  for (float& v : job.block)
    if (!c.Get(v)) return Fail(why, c, "the block values are cut short");
  if (!c.Version()) return Fail(why, c, "no point list version \"v1.00\"");
  std::int32_t count = 0;
  // A point takes 25 bytes, three 8-byte doubles and one flag byte, so 100 bytes left allow at
  // most 4 points. Checking before the resize keeps a damaged count from asking for huge memory.
  if (!c.Get(count) || count < 0 || count > kMaxSimulationPoints || static_cast<std::size_t>(count) > c.Left() / 25)
    return Fail(why, c, "a point count beyond the bytes left");
  job.points.resize(static_cast<std::size_t>(count));
  // Read field by field because the struct in memory has padding that the bytes lack. The results
  // need no check, as the count was already held against the bytes left.
  for (auto& p : job.points) {
    c.Get(p.x);
    c.Get(p.y);
    c.Get(p.z);
    c.Get(p.rapid);
  }
  if (!c.Get(count) || count < 0 || count > kMaxSimulationPoints || static_cast<std::size_t>(count) > c.Left() / 4)
    return Fail(why, c, "a step index count beyond the bytes left");
  job.stepIndices.resize(static_cast<std::size_t>(count));
  for (auto& i : job.stepIndices) {
    c.Get(i);
    const std::int32_t last = std::max<std::int32_t>(0, static_cast<std::int32_t>(job.points.size()) - 1);
    // -1 has to be accepted because BuildStepIndices ends the list with it when there are no
    // points.
    if (i < -1 || i > last) return Fail(why, c, "a step index outside the points");
  }
  if (!c.Version()) return Fail(why, c, "no grid version \"v1.00\"");
  if (!c.Get(job.columns) || !c.Get(job.rows) || job.columns < 0 || job.rows < 0)
    return Fail(why, c, "a grid size that is cut short or below 0");
  if (!c.Get(job.topZ) || !c.Get(job.left) || !c.Get(job.right) || !c.Get(job.bottom) || !c.Get(job.top))
    return Fail(why, c, "the grid rectangle is cut short");
  // Multiplied in 64 bits, since two large 32-bit counts could overflow before the limit is
  // tested.
  const long long cells = static_cast<long long>(job.columns) * job.rows;
  // Demands an exact fit: a 100 x 50 grid must have 20000 bytes left, so both missing and surplus
  // bytes are refused.
  if (cells > kMaxSimulationCells || static_cast<unsigned long long>(cells) * 4 != c.Left())
    return Fail(why, c, "grid heights that do not fill the bytes left");
  job.heights.resize(static_cast<std::size_t>(cells));
  for (float& h : job.heights) c.Get(h);
  out = std::move(job);
  return true;
}
