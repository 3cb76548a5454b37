// The per-document parameter records: CParametriDisegno of a CAD drawing (base point for external
// references, the document's geometric zero) and CParametriCam of a CAM drawing (base point,
// material block, Z origin, geometric zero), each a small versioned record of the document stream.
#pragma once
#include <cstdint>

#include "drawing/values/PointList.h"

class CFile;

class CParametriDisegno {
 public:
  // Base point (0, 0) with flag 1; geometric zero: the global one in force now.
  CParametriDisegno();
  virtual ~CParametriDisegno() = default;

  // Record "v1.01": base point x, y, geometric zero (doubles). Returns 1.
  int Write(CFile& f) const;
  // 1 when read. The geometric zero becomes the global one in force now, and the stored one is
  // read only from a record newer than "v1.00". Only x and y of the base point are stored: its
  // flag, tag and spare bytes stay as they were. 0, nothing changed, for a newer version
  // (message 64033) or a short record.
  int Read(CFile& f);

  CPunto2D basePoint;
  double geometricZero;
};

class CParametriCam {
 public:
  // Base point (0, 0) with flag 1; material 300 x 200 x 20; Z origin 0; geometric zero: the global
  // one in force now.
  CParametriCam();
  virtual ~CParametriCam() = default;

  // Record "v1.00": base point x, y, width, height, thickness (doubles), Z origin (int32),
  // geometric zero (double). Returns 1.
  int Write(CFile& f) const;
  // 1 when read; every field is read whatever the stored version. 0, nothing changed, for a newer
  // version (message 64033) or a short record.
  int Read(CFile& f);

  CPunto2D basePoint;
  double materialWidth = 300.0;     // drawing units
  double materialHeight = 200.0;    // drawing units
  double materialThickness = 20.0;  // drawing units
  std::int32_t zOrigin = 0;         // 0 origin at the bottom of the material, 1 at its top
  double geometricZero;
};
