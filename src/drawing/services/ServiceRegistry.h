// The one list of the services the lower libraries (platform, drawing) wait for from the libraries
// above them: every hook and interface slot by name, the library that fills it at start-up, what
// happens while it is unset and whether that fallback refuses with a message or carries on quietly.
#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace services {

// The libraries that fill the slots, in the order the lists show them.
enum class Filler { Editing, Annotation, Dxf, Cam, UserInterface };

// Loud: the work is refused and the user is told (a message, or a failure the caller reports).
// Silent: the model carries on with a stand-in that does less, without telling anyone.
enum class Loudness { Loud, Silent };

struct ServiceEntry {
  std::string_view name;  // the slot's type name, as its setter takes it
  Filler filledBy;
  std::string_view setter;    // where the library installs it
  std::string_view fallback;  // what the lower library does while the slot is unset
  Loudness loudness;
  bool (*isSet)();  // asks the slot's own storage; the registry keeps no copy
};

// Every entry, grouped by the library that fills it.
std::span<const ServiceEntry> Registry();
// "editing", "annotation", "dxf", "cam", "user interface": the names the README list uses.
std::string_view FillerName(Filler filler);

// The self-check: the entries whose slot is unset right now, in registry order.
std::vector<const ServiceEntry*> UnsetServices();
// The self-check as text: one line per library, "<library>: <name>, <name>", libraries with
// nothing unset left out.
std::string DescribeUnset();

}  // namespace services
