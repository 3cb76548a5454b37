// CArrayPunti3D: the owning array of 3-D points behind rib sections, skins, cutting lines and
// polygons, with its binary record. Points never move in memory until removed, because callers
// keep pointers to them.
#pragma once
#include <algorithm>
#include <memory>
#include <vector>

#include "drawing/values/Punto3D.h"

class CFile;
class CMatrice3D;

class CArrayPunti3D {
 public:
  CArrayPunti3D() = default;
  // Copies clear the flags, as CArrayPunti3D::Copia does.
  CArrayPunti3D(const CArrayPunti3D& other) { Copia(other); }
  CArrayPunti3D& operator=(const CArrayPunti3D& other) {
    Copia(other);
    return *this;
  }
  CArrayPunti3D(CArrayPunti3D&&) noexcept = default;
  CArrayPunti3D& operator=(CArrayPunti3D&&) noexcept = default;
  virtual ~CArrayPunti3D() = default;

  int GetSize() const { return static_cast<int>(points_.size()); }
  // The stored point, or null outside 0..GetSize()-1.
  CPunto3D* GetAt(int i) const;

  // Record: "v1.00", a signed 32-bit count, then the points with or without their flag byte.
  // False without a file; true when every point was written.
  bool Scrivi(CFile* f, bool withFlags) const;
  // Replaces the whole content. False, content unchanged, without a file, after the version
  // message for a newer record, or after the unknown-format message when the count does not fit
  // in the bytes left.
  bool Leggi(CFile* f, bool withFlags);

  void RemoveAll() { points_.clear(); }
  // Room for more points without the array growing in steps (a list built to a known size holds
  // no spare room).
  void Reserve(int more) { points_.reserve(points_.size() + static_cast<std::size_t>(std::max(more, 0))); }
  // Deletes point i and closes the gap; nothing outside the range.
  void RemoveAt(int i);
  // A new point (0, 0, 0, flag 0) at the end.
  CPunto3D* AggiungiNuovo();
  // These three keep the flag of the point they copy; they return the new index.
  int Aggiungi(const CPunto3D& p);
  int AggiungiXYZ(double x, double y, double z, unsigned char flag = 0);
  // Inserts before i (i is clamped to 0..GetSize()).
  void InserisciAt(int i, const CPunto3D& p);
  // Copies of other's points in order, flags kept; returns other's count. other may be this.
  int Accoda(const CArrayPunti3D& other);
  // Copies from other's last point to its first, flags kept. other may be this.
  void AccodaInverso(const CArrayPunti3D& other);
  // Deletes the own points, then holds copies of other's points with flag 0.
  void Copia(const CArrayPunti3D& other);
  // Reverses the order by swapping the contents (flags included) of points i and n-1-i, so each
  // stored address stays at its index.
  void Inverti();
  void Trasforma(const CMatrice3D& m);

 private:
  std::vector<std::unique_ptr<CPunto3D>> points_;
};
