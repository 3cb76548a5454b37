// The geometry change log: a ring of the latest changes under one lock, filled only while some
// index listens.
#include "drawing/element/GeometryChangeLog.h"

#include <array>
#include <atomic>
#include <mutex>

#include "drawing/element/CadElement.h"

namespace drawing {
namespace {

constexpr std::size_t kKeptChanges = 8192;

struct Log {
  std::mutex lock;
  std::uint64_t sequence = 0;  // changes noted so far; change k (from 0) sits at ring[k % size]
  std::array<GeometryChange, kKeptChanges> ring{};
};

Log& TheLog() {
  static Log log;
  return log;
}

std::atomic<int> listeners{0};

}  // namespace

void NoteGeometryChange(const CCadElement& element) {
  if (listeners.load(std::memory_order_acquire) == 0) return;
  Log& log = TheLog();
  const std::lock_guard<std::mutex> hold(log.lock);
  log.ring[log.sequence % kKeptChanges] = GeometryChange{&element, element.GetId()};
  ++log.sequence;
}

void AddGeometryChangeListener() { listeners.fetch_add(1, std::memory_order_acq_rel); }
void RemoveGeometryChangeListener() { listeners.fetch_sub(1, std::memory_order_acq_rel); }

std::uint64_t GeometryChangeSequence() {
  Log& log = TheLog();
  const std::lock_guard<std::mutex> hold(log.lock);
  return log.sequence;
}

bool GeometryChangesSince(std::uint64_t since, std::vector<GeometryChange>& out, std::uint64_t& now) {
  Log& log = TheLog();
  const std::lock_guard<std::mutex> hold(log.lock);
  now = log.sequence;
  if (since > now || now - since > kKeptChanges) return false;
  for (std::uint64_t k = since; k < now; ++k) out.push_back(log.ring[k % kKeptChanges]);
  return true;
}

}  // namespace drawing
