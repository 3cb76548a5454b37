// The common part of every object of a 3-D scene (meshes, raster planes): name, visibility, the
// drawing pass it belongs to and its scene; and the owning object list each group holds one of.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScena3D;

// Kind numbers of the scene objects; kind x 0x1000000 + index is an object's tree item data.
inline constexpr int kTipoPianoRaster = 3;
inline constexpr int kTipoMesh = 4;
inline constexpr std::uint32_t kMoltiplicatoreTipo = 0x1000000;
// The name of a new object until its maker names it.
inline constexpr const char* kNomeSenzaNome = "Unnamed";
// Alpha of an opaque object.
inline constexpr int kAlfaOpaco = 255;

class COggettoScena3D {
 public:
  explicit COggettoScena3D(CScena3D* scene) : m_pScena(scene) {}
  COggettoScena3D(const COggettoScena3D&) = delete;
  COggettoScena3D& operator=(const COggettoScena3D&) = delete;
  virtual ~COggettoScena3D() = default;

  std::string name_ = kNomeSenzaNome;
  std::int32_t m_Visibile = 1;
  std::int32_t m_Passo = 0;  // drawn in the scene's pass of this index
  CScena3D* m_pScena;
};

// An owning, ordered list of one kind of scene object; every element it makes is bound to the
// list's scene. Emptying or destroying the list deletes the elements.
template <typename T>
class CArrayOggettiScena3D {
 public:
  explicit CArrayOggettiScena3D(CScena3D* scene) : scena_(scene) {}

  int GetSize() const { return static_cast<int>(elementi_.size()); }
  // The element, or null outside 0..GetSize()-1.
  T* GetAt(int i) const {
    return i >= 0 && i < GetSize() ? elementi_[static_cast<std::size_t>(i)].get() : nullptr;
  }
  T* Aggiungi() {
    elementi_.push_back(std::make_unique<T>(scena_));
    return elementi_.back().get();
  }
  void RemoveAll() { elementi_.clear(); }
  void ImpostaTrasparenza(int alpha) {
    for (auto& e : elementi_) e->ImpostaTrasparenza(alpha);
  }
  void InizializzaMateriali() {
    for (auto& e : elementi_) e->InizializzaMateriali();
  }
  auto begin() const { return elementi_.begin(); }
  auto end() const { return elementi_.end(); }

 private:
  std::vector<std::unique_ptr<T>> elementi_;
  CScena3D* scena_;
};
