// CStlFile: the triangle surface of the wing code (skins, caps, half and full wings, molds), an
// ordered list of named parts, and its binary STL file, the one 3-D file the program writes.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/Matrice.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Oggetto3D.h"

// One part: a named triangle list with its cached box.
class CStlParte {
 public:
  std::string name_;
  CArrayOggetti3D triangles_;

  CStlParte() = default;
  CStlParte(const CStlParte&) = delete;
  CStlParte& operator=(const CStlParte&) = delete;
  virtual ~CStlParte() = default;

  // Forgets every cached value: the list's box, each triangle's, the part's own.
  void Reset();
  void Trasforma(const CMatrice3D& m);
  // Reflection in the plane x = 0 (y = 0). A reflection turns every triangle inside out; with
  // keepOutward V1 and V2 are exchanged so the triangles face outward again.
  void SpecchiaX(bool keepOutward);
  void SpecchiaY(bool keepOutward);
  // Appends a copy of every triangle, reflected in x = 0; the first n keep place and coordinates.
  void AggiungiSpecchiataX(bool keepOutward);
  const CBox3D& GetBox() const { return triangles_.GetBox(); }
  // Inside the closed surface of the part: three skew rays from p, each an inside vote for an odd
  // number of crossings; two votes of three decide. False at once outside the box grown by 0.001.
  bool PuntoInterno(const CPunto3D& p) const;

 private:
  std::array<std::int32_t, 13> cachedValues_{};  // the part's cached words, cleared by Reset
};

// The owning, ordered list of parts. Ownership of a part may be shared (SharedAt): removing it
// from the list then only drops the list's hold, and the part lives on for its other owners.
class CArrayStlParti {
 public:
  int GetSize() const { return static_cast<int>(parts_.size()); }
  // The part, or null outside 0..GetSize()-1.
  CStlParte* GetAt(int i) const;
  // A share in part i (null outside 0..GetSize()-1), for holders that may outlive the list.
  std::shared_ptr<CStlParte> SharedAt(int i) const;
  // Total triangles over all parts.
  std::size_t GetTriangleCount() const;

  void RemoveAll() { parts_.clear(); }
  // Deletes part i; nothing outside 0..GetSize()-1.
  void RemoveAt(int i) {
    if (i >= 0 && i < GetSize()) parts_.erase(parts_.begin() + i);
  }
  // A new empty part at the end.
  CStlParte* Aggiungi();
  // A new part with part's name and copies of its triangles' vertices.
  CStlParte* AggiungiCopia(const CStlParte& part);
  // Replaces every part by copies of source's parts (source may be this list).
  void Copia(const CArrayStlParti& source);
  void Trasforma(const CMatrice3D& m);
  // The union of the parts' boxes; the all-zero box for no parts.
  CBox3D GetBox() const;

 private:
  std::vector<std::shared_ptr<CStlParte>> parts_;
};

namespace wing {

// Text shown when a surface holding auxiliary data is assigned: only the parts are copied.
inline constexpr const char* kStlAssignmentWarning = "CStlFile::operator = : non copia dati usati per array!";

}  // namespace wing

class CStlFile {
 public:
  CArrayStlParti parts_;
  std::string name_;
  CMatrice3D matrix_;  // carried with the surface; the operations move the triangles themselves
  // Data a caller hangs on the surface; deleted with it, never copied.
  std::unique_ptr<COggetto3D> auxiliaryData_;
  std::int32_t counters_[2] = {0, 0};
  std::int32_t active_ = 1;
  std::string text_;
  CPunto3D reference_;
  std::int32_t mode_ = 2;
  std::int32_t integers_[3] = {0, 0, 0};
  std::int32_t words_[10] = {};
  CCadElement outline_{-1};  // an outline carried with the surface, outside any container

  CStlFile() = default;
  CStlFile(const CStlFile&) = delete;
  // Copies the parts only, after a warning when source holds auxiliary data.
  CStlFile& operator=(const CStlFile& source);
  virtual ~CStlFile() = default;

  // Writes the binary STL file through a safe write (the old file stays whole on failure). 1 when
  // written; 0 after the file-failure message when the file cannot be written or the surface
  // cannot be stored (see StlWrite.h). header: the header's text (stl::SaveStl).
  int SalvaStl(const std::filesystem::path& path, std::string_view header = {}) const;
};
