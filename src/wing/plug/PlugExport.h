// The plug export: the right half wing, the left half wing or the full wing written as the binary
// STL file of the plug (the positive shape that molds are laminated on), as the Create Plug or
// Molds dialog and the wizard's last page offer it. No window here: the save question and the
// wait cursor come in as hooks, so tests run the whole flow.
#pragma once
#include <filesystem>
#include <functional>
#include <string>

class CProgetto;

namespace wing {

// The wing types of the export, as CProgetto::CreaStlAla takes them.
inline constexpr int kStlRightWing = 0;
inline constexpr int kStlLeftWing = 1;
inline constexpr int kStlFullWing = 2;

// The file name the save question proposes for a type; empty for a type that is none of them.
std::string ProposedStlName(int type);

// The questions of the flow. askFile gets the proposed name and answers the chosen path, empty
// for Cancel; busy turns the wait cursor on (true) and off. Either may be unset.
struct StlQuestions {
  std::function<std::filesystem::path(const std::string& proposed)> askFile;
  std::function<void(bool on)> busy;
};

enum class StlOutcome {
  Refused,     // a full wing that cannot be one piece: its reason shown, nothing built
  NotBuilt,    // the wing could not be built: the failure shown
  Cancelled,   // the save question was cancelled: nothing written, nothing shown
  NotWritten,  // the writer reported the file it could not create
  Written,
};

// The export of a wing type: full-wing refusals first, then the wing built with its angled cuts,
// scaled to inches when inches is set (the file then holds inches, else millimetres), the file
// asked for and written. The wing is built anew on each call and not kept.
StlOutcome EsportaStlAla(const CProgetto& project, int type, bool inches, const StlQuestions& questions);

}  // namespace wing
