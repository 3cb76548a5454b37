// COggetto3D: the common base of the 3-D objects (triangles, polygons), with only a virtual
// destructor so that owning lists can delete their elements through a base pointer.
#pragma once

class COggetto3D {
 public:
  COggetto3D() = default;
  COggetto3D(const COggetto3D&) = default;
  COggetto3D& operator=(const COggetto3D&) = default;
  virtual ~COggetto3D() = default;
};
