// The process-wide record of elements whose geometry may have changed: every change of an
// element's geometry drops its display list, and that step notes the element here, so an index
// over a container's elements (the pick index) can bring just those elements up to date.
#pragma once
#include <cstdint>
#include <vector>

class CCadElement;

namespace drawing {

struct GeometryChange {
  const CCadElement* element;  // only compared, never followed: it may be gone
  std::int32_t id;             // the element's id when the change was noted
};

// Notes the element, while any listener is registered; does nothing otherwise.
void NoteGeometryChange(const CCadElement& element);

// An index that reads the changes registers for its lifetime; with none, nothing is noted.
void AddGeometryChangeListener();
void RemoveGeometryChangeListener();

// The sequence number of the latest change noted.
std::uint64_t GeometryChangeSequence();

// The changes noted after sequence `since`, oldest first, appended to out; now gets the sequence
// they reach. False when the log no longer holds all of them (it keeps the latest few thousand):
// the caller must then look at every element again.
bool GeometryChangesSince(std::uint64_t since, std::vector<GeometryChange>& out, std::uint64_t& now);

}  // namespace drawing
