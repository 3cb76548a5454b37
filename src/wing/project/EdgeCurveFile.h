// The ".cur" files of a panel: each holds exactly one element record (the panel's trailing edge,
// leading edge or dihedral curve) as a drawing container stores it.
#pragma once
#include <filesystem>
#include <string>

class CCadElement;

// "CurvaTE_<i>.cur", "CurvaLE_<i>.cur", "CurvaDiedro_<i>.cur" in folder.
std::filesystem::path FileCurvaTE(const std::filesystem::path& folder, int i);
std::filesystem::path FileCurvaLE(const std::filesystem::path& folder, int i);
std::filesystem::path FileCurvaDiedro(const std::filesystem::path& folder, int i);

// Writes the element's record as the whole file (replaced only once complete); false with the
// cause in error.
bool ScriviCurva(const CCadElement& curve, const std::filesystem::path& path, std::string& error);
namespace wing {
// Reads one record from bytes into curve; false, curve unchanged, when the bytes are not exactly
// one whole record.
bool ReadCurveFromBytes(CCadElement& curve, const std::string& bytes);
}  // namespace wing
// The file form: false, curve unchanged, when the file is missing, unreadable or damaged.
bool LeggiCurva(CCadElement& curve, const std::filesystem::path& path);
