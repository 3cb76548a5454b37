// Seeding a new drawing's style tables from the program-wide ones: the leading entries of each
// table in table order, through the drawing table's add rule.
#include "annotation/styles/records/NewDrawingStyles.h"

#include <algorithm>

#include "annotation/styles/hatches/HatchPatterns.h"
#include "annotation/styles/lines/Linetypes.h"
#include "annotation/styles/text/TextStyleTable.h"
#include "drawing/container/VessaCurves.h"

using namespace annotation;

int annotation::CopyLeadingStyles(const IStyleTable& source, IStyleTable& target, int count) {
  if (&source == &target) return 0;  // a table never seeds itself: it would grow while read
  const int n = std::min(count, source.GetSize());
  int added = 0;
  for (int i = 0; i < n; ++i)
    if (target.AddCopyOf(source, i) >= 0) ++added;
  return added;
}

int annotation::SeedNewDrawingStyles(CVessaCurves& container) {
  int added = 0;
  if (IStyleTable* linetypes = container.GetLinetypeTable())
    added += CopyLeadingStyles(g_LinetypeTable, *linetypes, kNewDrawingLinetypes);
  if (IStyleTable* hatches = container.GetHatchLibrary())
    added += CopyLeadingStyles(g_HatchLibrary, *hatches, kNewDrawingHatchPatterns);
  if (IStyleTable* textStyles = container.GetTextStyleTable())
    added += CopyLeadingStyles(g_TextStyleTable, *textStyles, kNewDrawingTextStyles);
  return added;
}
