// What a new CAD drawing takes from the program-wide style tables: copies of their first entries,
// in table order, added to the drawing container's own tables. The CAD document's new-document
// step calls it once, after the drawing has made its empty container.
#pragma once

class CVessaCurves;
class IStyleTable;

// How many leading entries of each program-wide table a new drawing copies (fewer when the table
// is shorter).
inline constexpr int kNewDrawingLinetypes = 70;
inline constexpr int kNewDrawingHatchPatterns = 11;
inline constexpr int kNewDrawingTextStyles = 2;

namespace annotation {
// Adds copies of entries 0 .. count - 1 of source (at most its size) to target through the
// target's own add rule, so a name the target already holds (any case) is not added a second
// time. Returns how many entries were added.
int CopyLeadingStyles(const IStyleTable& source, IStyleTable& target, int count);

// Copies the first kNewDrawingLinetypes linetypes of g_LinetypeTable, the first
// kNewDrawingHatchPatterns patterns of g_HatchLibrary and the first kNewDrawingTextStyles text
// styles of g_TextStyleTable into the container's tables. The container's text style table
// already holds its own "Standard", which a program-wide "Standard" does not replace. A table
// the container lacks, or the drawing model's stand-in (annotation not installed), takes nothing.
// Returns how many entries were added in all.
int SeedNewDrawingStyles(CVessaCurves& container);
}  // namespace annotation
