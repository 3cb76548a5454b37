// The common part of every object of a 3-D scene (meshes, raster planes): name, visibility, the
// drawing pass it belongs to and its scene; and the owning object list each group holds one of.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class CScena3D;

namespace preview3d {

// Kind numbers of the scene objects; kind x 0x1000000 + index is an object's tree item data.
inline constexpr int kRasterPlaneKind = 3;
inline constexpr int kMeshKind = 4;
inline constexpr std::uint32_t kKindMultiplier = 0x1000000;
// The name of a new object until its maker names it.
inline constexpr const char* kUnnamedName = "Unnamed";
// Alpha of an opaque object.
inline constexpr int kOpaqueAlpha = 255;

class SceneObject3D {
 public:
  explicit SceneObject3D(CScena3D* scene) : scene_(scene) {}
  SceneObject3D(const SceneObject3D&) = delete;
  SceneObject3D& operator=(const SceneObject3D&) = delete;
  virtual ~SceneObject3D() = default;

  std::string name_ = kUnnamedName;
  std::int32_t visible_ = 1;
  std::int32_t pass_ = 0;  // drawn in the scene's pass of this index
  CScena3D* scene_;
};

// An owning, ordered list of one kind of scene object; every element it makes is bound to the
// list's scene. Emptying or destroying the list deletes the elements.
template <typename T>
class SceneObjectList3D {
 public:
  explicit SceneObjectList3D(CScena3D* scene) : scene_(scene) {}

  int GetSize() const { return static_cast<int>(elements_.size()); }
  // The element, or null outside 0..GetSize()-1.
  T* GetAt(int i) const { return i >= 0 && i < GetSize() ? elements_[static_cast<std::size_t>(i)].get() : nullptr; }
  T* Aggiungi() {
    elements_.push_back(std::make_unique<T>(scene_));
    return elements_.back().get();
  }
  void RemoveAll() { elements_.clear(); }
  void ImpostaTrasparenza(int alpha) {
    for (auto& e : elements_) e->ImpostaTrasparenza(alpha);
  }
  void InizializzaMateriali() {
    for (auto& e : elements_) e->InizializzaMateriali();
  }
  auto begin() const { return elements_.begin(); }
  auto end() const { return elements_.end(); }

 private:
  std::vector<std::unique_ptr<T>> elements_;
  CScena3D* scene_;
};

}  // namespace preview3d
