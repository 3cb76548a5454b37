// What the drawing viewer saves as a drawing file or hands to the CAD document windows: a copy of
// the drawing's live elements with its smart shapes exploded into plain ones, in inches when the
// user works in inches. The shown drawing is never changed.
#pragma once
#include <filesystem>
#include <functional>
#include <memory>

class CDisegno;

namespace viewer {

// The default name the save dialog proposes.
inline constexpr const char* kDrawingCopyName = "Picture.kw1";

// The copy to write; null when the drawing holds no live element and no smart shape, and the
// drawing itself is written instead.
std::unique_ptr<CDisegno> CopyForExport(const CDisegno& drawing, bool inches);

// Writes the export copy (or the drawing) to path in the compressed drawing form. False when the
// write failed (the save reported it); an earlier file of that path is then left whole.
bool SaveExport(CDisegno& drawing, bool inches, const std::filesystem::path& path);

// The hand-off: the copy is written to a fresh "KorvelFile<n>.kw1" in folder (counter: the
// process-wide number, left past the name taken) and open is called with it. False, open not
// called, when no file could be made or written.
bool SendExport(CDisegno& drawing, bool inches, const std::filesystem::path& folder, int& counter,
                const std::function<bool(const std::filesystem::path&)>& open);

}  // namespace viewer
