// The names and numbers the start-up and the shell share: the settings section of the program's
// switches, the registry stand-in file and its install section, the command list and paper sizes
// files, and the executable's name.
#pragma once

inline constexpr const char* kSectionSettings = "Settings";
inline constexpr const char* kKeyDisable3D = "DISABILITA_3D";
// The stand-in of the registry: the same sections and keys, beside the per-user settings.
inline constexpr const char* kRegistryFileName = "HalvaneMoldRegistry.ini";
inline constexpr const char* kRegistryInstallSection = "Installazione";
inline constexpr const char* kCommandListFileName = "CadComm.cmd";
// The command aliases and the hot keys, seeded once from the install folder.
inline constexpr const char* kAliasFileName = "Korvel.als";
inline constexpr const char* kHotKeysFileName = "CadKeys.acc";
inline constexpr const char* kPaperSizesFileName = "PSize.ini";
inline constexpr const char* kExecutableName = "halvanemold";
