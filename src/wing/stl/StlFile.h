// CStlFile: the triangle surface of the wing code (skins, caps, half and full wings, molds), an
// ordered list of named parts, and its binary STL file, the one 3-D file the program writes.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "drawing/element/CadElement.h"
#include "drawing/values/Matrice.h"
#include "wing/geometry3d/ArrayOggetti3D.h"
#include "wing/geometry3d/Oggetto3D.h"

// One part: a named triangle list with its cached box.
class CStlParte {
 public:
  std::string m_Nome;
  CArrayOggetti3D m_Triangoli;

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
  const CBox3D& GetBox() const { return m_Triangoli.GetBox(); }
  // Inside the closed surface of the part: three skew rays from p, each an inside vote for an odd
  // number of crossings; two votes of three decide. False at once outside the box grown by 0.001.
  bool PuntoInterno(const CPunto3D& p) const;

 private:
  std::array<std::int32_t, 13> valoriCache_{};  // the part's cached words, cleared by Reset
};

// The owning, ordered list of parts. Ownership of a part may be shared (SharedAt): removing it
// from the list then only drops the list's hold, and the part lives on for its other owners.
class CArrayStlParti {
 public:
  int GetSize() const { return static_cast<int>(parti_.size()); }
  // The part, or null outside 0..GetSize()-1.
  CStlParte* GetAt(int i) const;
  // A share in part i (null outside 0..GetSize()-1), for holders that may outlive the list.
  std::shared_ptr<CStlParte> SharedAt(int i) const;
  // Total triangles over all parts.
  std::size_t GetNumeroTriangoli() const;

  void RemoveAll() { parti_.clear(); }
  // Deletes part i; nothing outside 0..GetSize()-1.
  void RemoveAt(int i) {
    if (i >= 0 && i < GetSize()) parti_.erase(parti_.begin() + i);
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
  std::vector<std::shared_ptr<CStlParte>> parti_;
};

// Text shown when a surface holding auxiliary data is assigned: only the parts are copied.
inline constexpr const char* kStlAssignmentWarning = "CStlFile::operator = : non copia dati usati per array!";

class CStlFile {
 public:
  CArrayStlParti m_Parti;
  std::string m_Nome;
  CMatrice3D m_Matrice;  // carried with the surface; the operations move the triangles themselves
  // Data a caller hangs on the surface; deleted with it, never copied.
  std::unique_ptr<COggetto3D> m_DatiAusiliari;
  std::int32_t m_Contatori[2] = {0, 0};
  std::int32_t m_Attivo = 1;
  std::string m_Testo;
  CPunto3D m_Riferimento;
  std::int32_t m_Modo = 2;
  std::int32_t m_Interi[3] = {0, 0, 0};
  std::int32_t m_Parole[10] = {};
  CCadElement m_Contorno{-1};  // an outline carried with the surface, outside any container

  CStlFile() = default;
  CStlFile(const CStlFile&) = delete;
  // Copies the parts only, after a warning when source holds auxiliary data.
  CStlFile& operator=(const CStlFile& source);
  virtual ~CStlFile() = default;

  // Writes the binary STL file through a safe write (the old file stays whole on failure). 1 when
  // written; 0 after the file-failure message when the file cannot be written or the surface
  // cannot be stored (see StlWrite.h).
  int SalvaStl(const std::filesystem::path& path) const;
};
