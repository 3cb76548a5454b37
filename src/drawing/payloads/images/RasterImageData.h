// Raster image payload (type 16): a linked or embedded picture placed by its centre, size, angle
// and a further transform, its stored record, and the drawing of the picture with its alpha.
// An embedded picture keeps the bytes it came with, so saving never re-encodes (or loses) it.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/Matrice.h"
#include "drawing/values/OwnedCurve.h"
#include "drawing/values/PointList.h"
#include "platform/images/Image.h"

class CCadElement;
class CFile;
class CVessaCurves;
class RenderContext;

struct CRasterImageData {
  CPunto2D insertion;         // the picture's centre, drawing units
  double width = 100.0;       // drawing units
  double height = 100.0;      // drawing units
  double angle = 0.0;         // rotation about the centre, radians
  std::string fileName;       // its extension chooses the picture type
  std::int32_t embedded = 0;  // 1: the picture's bytes are stored in the record
  std::int32_t reserved = 0;  // stored, not otherwise used
  // The decoded picture. Shared between copies because it is never changed in place: a new
  // picture replaces the pointer (SetPicture), so a copy behaves as a full copy.
  std::shared_ptr<const platform::Image> image;
  CMatrice2D transform;      // further placement, applied after the rotation
  double pixelAspect = 1.0;  // picture width / height in pixels, set when a picture is read

  // The encoded picture exactly as it was read from the record or the file: an embedded
  // picture is written back with these bytes. Empty when the picture was made in memory.
  std::string pictureBytes;
  // Why there is no picture ("" when there is one or none was asked for); pictureMissing when
  // a linked file was not found. A missing file is not an error of the record: it is kept and
  // written back, and the loader can tell the user which pictures are missing.
  std::string pictureError;
  bool pictureMissing = false;

  CRasterImageData() = default;
  CRasterImageData(const CRasterImageData& other) { CopyFrom(other); }
  CRasterImageData& operator=(const CRasterImageData& other) {
    if (this != &other) CopyFrom(other);
    return *this;
  }
  CRasterImageData(CRasterImageData&&) noexcept = default;
  CRasterImageData& operator=(CRasterImageData&&) noexcept = default;

  // Drops the picture, its bytes and the transform (identity).
  void Clear();
  void CopyFrom(const CRasterImageData& source);
  bool HasPicture() const { return image && !image->empty(); }

  // Takes the picture of a file: fileName becomes path; the bytes are kept for embedding.
  // False (pictureError / pictureMissing set, no picture) when it cannot be read or decoded.
  bool LoadPictureFile(const std::string& path);
  // A picture made in memory: an embedded one is encoded when written, in the type of fileName.
  void SetPicture(platform::Image picture);

  // The record that follows the frame path. Write returns 1.
  int Write(CFile& f) const;
  // False when the record cannot be read to its end (the stream cannot go on). A picture that
  // is missing or cannot be decoded is not a failure.
  bool Read(CFile& f);
};

// Writes the type's part of the element record: the frame path, then the payload record.
// Returns 1, 0 on failure.
int WriteRasterImageRecord(const CCadElement& element, CFile& f);
// Reads the frame path and the payload record after it and gives the element its geometry.
// Returns 1, or CCadElement::kRecordBroken when the record cannot be read to its end.
int ReadRasterImageRecord(CCadElement& element, CFile& f);

// The placement of a picture element's corners: world point of the picture's pixel (u, v) with
// u, v in 0..1 from the top-left corner.
VessaPoint RasterImageWorldPoint(const CRasterImageData& data, double u, double v);

// The linked pictures of live elements whose files were not found, each path once, in order:
// what the document loader reports after reading a drawing.
std::vector<std::string> MissingRasterImageFiles(const CVessaCurves& container);
