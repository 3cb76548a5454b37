// The hooks of the drawing model that wait for the annotation library (see the services
// registry): the program installs them once at start-up, before any drawing is made or read.
#pragma once

namespace annotation {
// Fills the style-table hook for text styles (CTabellaStiliTesto), hatch patterns
// (CLibreriaTratteggi), linetypes (CTabellaTipiLinea) and dimension styles (CTabellaStiliQuota),
// the document-record hook for lineweight tables (CDialSpessoriLinea) and layer categories
// (CElencoCategorieLayer), the document-symbols hook (CLibreriaSagome), the engraving-font
// classifier and the palette's hooks (InstallPaletteServices). Named views are editing's.
void InstallAnnotationServices();
}  // namespace annotation
