// The document content a CAD and a CAM drawing share: the element container, the raster
// background and the document records the two streams write in the same order.
#pragma once
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/container/VessaCurves.h"
#include "drawing/document/backdrop/RasterBackground.h"
#include "drawing/services/Services.h"
#include "drawing/values/Rettangolo.h"
#include "platform/images/Image.h"

// The raster background of a drawing. A picture read from a document is kept with this drawing
// alone: its TIFF bytes in a private temporary file that no other drawing can name or overwrite,
// deleted with the drawing.
struct DocumentRaster {
  DocumentRaster() = default;
  DocumentRaster(DocumentRaster&&) noexcept;
  DocumentRaster& operator=(DocumentRaster&&) noexcept;
  ~DocumentRaster();

  std::string fileName;                    // the picture's path; empty means no raster
  std::unique_ptr<platform::Image> image;  // the loaded picture
  CRettangolo rect;                        // world rectangle the picture covers
  CRettangolo copyRect;
  CScalaVideo mapping;
  std::uint32_t tint = 0;  // fade colour (COLORREF); stored
  std::int32_t lastGrey = -1;
  bool ownsFile = false;       // fileName is this drawing's private temporary file
  RasterBackgroundState view;  // placement and fading (RasterBackground.h)

  // Decodes the picture of fileName (what of loading a raster the document loader needs: the
  // picture and its stored rectangle). False, no picture, when it cannot be decoded.
  bool LoadPicture();
  // Deletes the picture and the private file, empties the name and the rectangles.
  void Clear();
};

// The document content a CAD and a CAM drawing share. A load reads into a fresh one and swaps it
// in only when the read succeeded.
struct DocumentContent {
  DocumentContent();
  DocumentContent(DocumentContent&&) noexcept = default;
  DocumentContent& operator=(DocumentContent&&) noexcept = default;

  std::unique_ptr<CVessaCurves> container;
  CRettangolo workRect;
  DocumentRaster raster;
  std::unique_ptr<IDocumentSymbols> symbols;
  std::uint32_t palette[256] = {};  // COLORREF values
  std::bitset<256> usedColours;     // palette marks (MarkUsedColours)
  std::unique_ptr<IDocumentRecord> lineweights;
  std::unique_ptr<IDocumentRecord> namedViews;
  std::unique_ptr<IDocumentRecord> layerCategories;
  CRettangolo viewLimits;
  std::int32_t viewLimitsOn = 0;  // when set, the views take viewLimits as the whole drawing

  // The palette marks of the colour indexes the elements use.
  void MarkUsedColours();
  // The view limits when they are on; else the container's extents (with the raster background)
  // when they are larger than 1 x 1; else the raster background alone; r is left as it is otherwise.
  void ZoomExtents(CVessaCurves* container, CRettangolo& r) const;
  // The sections the two streams share, in their order: raster; symbols, work rectangle, named
  // views, palette, lineweights, layer categories, view limits.
  void WriteRaster(CFile& f) const;
  // Always succeeds: a picture that cannot be kept leaves the drawing without a raster.
  bool ReadRaster(CFile& f);
  void WriteTail(CFile& f) const;
  // Reads the sections while the stream holds bytes; false at the first section that begins but
  // cannot be read whole or is refused (a record this build cannot hold, a newer version): the
  // sections after it cannot be located.
  bool ReadTail(CFile& f);
  DocumentDrawResources DrawResources() const;
};
