// Where a wing project lives: the projects root under the data folder, one folder per project
// named after its sanitised name, and the working folder the open project's files are edited in.
#pragma once
#include <filesystem>
#include <string>

namespace wing {

inline constexpr const char* kFileSettings = "Settings.ini";
inline constexpr const char* kDrawingFile = "MainDraw.kw1";
inline constexpr const char* kPictureFile = "View.gif";
// The per-user settings file in the program's application-data folder: the shell's settings file,
// named here because this library sits below the shell. Not a project's "Settings.ini".
inline constexpr const char* kUserSettingsFile = "HalvaneMold.ini";

}  // namespace wing

// Each of * : \ | " < > / ? . and every byte from 128 up becomes '-', then blanks are trimmed.
std::string SanificaNomeProgetto(const std::string& name);
namespace wing {
// Data folder + "Projects".
std::filesystem::path ProjectsRoot();
}  // namespace wing
// The project folder of a name: always a direct child of the projects root; empty when the
// sanitised name is empty (that name has no folder: it would be the root itself).
std::filesystem::path CartellaProgetto(const std::string& name);
std::filesystem::path FileSettingsProgetto(const std::string& name);
// The working folder: created on first use under the data folder, private to this process
// (mode 0700, a unique name), so two running copies of the program never share it.
std::filesystem::path CartellaLavoro();
// Deletes every file (not the subfolders) of the working folder.
void SvuotaCartellaLavoro();
namespace wing {
// Removes the working folder this process made, with everything in it (the program's clean exit);
// the next CartellaLavoro makes a new one.
void RemoveWorkingFolder();
}  // namespace wing
// Deletes the generated files ("3D.ztv", "CacheGeom.ch1", "WingPlan1.kw1", "WingPlan2.kw1").
void CancellaFileGenerati(const std::filesystem::path& folder);
namespace wing {
// Copies every regular file of from into to (overwriting); false with the cause in error.
bool CopyFilesBetweenFolders(const std::filesystem::path& from, const std::filesystem::path& to, std::string& error);
}  // namespace wing
// "Gen"/"Descrizione" of the project's settings file with every "<BR>" as a blank.
std::string LeggiDescrizioneProgetto(const std::string& name);
// While the folder of name exists tries "<first name>_1", "_2", ...; name and folder take the
// free one. Returns 1.
int NomeProgettoUnico(std::string& name, std::filesystem::path& folder);
namespace wing {
// The per-user "Navigazione"/"ExpertMode" value of kUserSettingsFile (0 when unset).
int ReadUserExpertMode();
}  // namespace wing

namespace wing {

// Tests only: asked at each step of a project save ("staging", "copy", "settings", "swap");
// answering true makes that step fail as a full disk or a lost folder would. Null removes it.
using SaveFault = bool (*)(const char* step);
void SetSaveFault(SaveFault hook);
bool SimulatedFault(const char* step);

}  // namespace wing
