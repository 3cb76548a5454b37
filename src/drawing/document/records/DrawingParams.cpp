// The drawing and CAM parameter records. Both read into locals and commit only when the whole
// record was there, so a refused or truncated record leaves the document's values as they were.
#include "drawing/document/records/DrawingParams.h"

#include "drawing/document/records/MioMemFile.h"
#include "drawing/values/ModelTolerances.h"

// ---- CParametriDisegno

CParametriDisegno::CParametriDisegno() : geometricZero(GetGeometricZero()) {}

int CParametriDisegno::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord101());
  WriteDouble(f, basePoint.x);
  WriteDouble(f, basePoint.y);
  WriteDouble(f, geometricZero);
  return 1;
}

int CParametriDisegno::Read(CFile& f) {
  std::string stored;
  if (!ReadRecordVersion(f, VersioneRecord101(), stored)) return 0;
  double x, y;
  if (!ReadDouble(f, x) || !ReadDouble(f, y)) return 0;
  // A "v1.00" record has no geometric zero: the document takes the one in force while reading.
  double zero = GetGeometricZero();
  if (VersionIsNewer(stored, VersioneRecord()) && !ReadDouble(f, zero)) return 0;
  basePoint.x = x;
  basePoint.y = y;
  geometricZero = zero;
  return 1;
}

// ---- CParametriCam

CParametriCam::CParametriCam() : geometricZero(GetGeometricZero()) {}

int CParametriCam::Write(CFile& f) const {
  ScriviStringaArchivio(f, VersioneRecord());
  for (double v : {basePoint.x, basePoint.y, materialWidth, materialHeight, materialThickness}) WriteDouble(f, v);
  WriteInt32(f, zOrigin);
  WriteDouble(f, geometricZero);
  return 1;
}

int CParametriCam::Read(CFile& f) {
  std::string stored;
  if (!ReadRecordVersion(f, VersioneRecord(), stored)) return 0;
  double x, y, width, height, thickness, zero;
  std::int32_t origin;
  if (!ReadDouble(f, x) || !ReadDouble(f, y) || !ReadDouble(f, width) || !ReadDouble(f, height) ||
      !ReadDouble(f, thickness) || !ReadInt32(f, origin) || !ReadDouble(f, zero))
    return 0;
  basePoint.x = x;
  basePoint.y = y;
  materialWidth = width;
  materialHeight = height;
  materialThickness = thickness;
  zOrigin = origin;
  geometricZero = zero;
  return 1;
}
