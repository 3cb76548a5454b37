// The steps the CAM toolpath and bridge commands share: their texts, the selection type filter
// put in force and kept as the view's saved filter, and the closing of their undo step.
#pragma once
#include <cstdint>
#include <string>

#include "commands/camcommands/CamCommandSeam.h"
#include "commands/states/CommandSession.h"

class CDisegnoCam;

namespace commands::camcommands {

namespace text {
inline constexpr const char* kAddedBridges = "Added bridges to %i region(s)";
inline constexpr const char* kAddingBridgesLabel = "Adding bridges to %i region(s)";
inline constexpr const char* kAddingBridges = "Adding Bridges";
inline constexpr const char* kSelectKindFor = "Select %s for %s, then press 'Enter' or 'Esc' to cancel the action....";
inline constexpr const char* kCreatedToolpath = "Created Toolpath '%s'";
inline constexpr const char* kCreatingToolpath = "Creating Toolpath '%s'";
inline constexpr const char* kModifiedToolpath = "Modified Toolpath '%s'";
inline constexpr const char* kModifyingToolpath = "Modifying Toolpath '%s'";
}  // namespace text

namespace steps {

// format with each "%s" filled, in order, by the texts (and "%i" by count).
std::string Filled(const char* format, const std::string& first, const std::string& second = {});
std::string Counted(const char* format, int count);

// The container's type filter in force; every type without a drawing.
std::uint32_t FilterInForce(CamCommandSeam& seam);
// mask in force in the drawing's container and kept as the view's saved filter.
void PutFilter(CommandSession& session, std::uint32_t mask);

// Closes the drawing's undo step under label and shows message.
void RecordStep(CommandSession& session, CDisegnoCam& drawing, const std::string& message, const std::string& label);

}  // namespace steps
}  // namespace commands::camcommands
