// RendererGL3D: the GL 3.3 core side of the render window. It keeps the GL buffers and textures of
// a scene's axes, meshes (surface and sharp edges) and picture tiles, and draws a frame in the
// scene's order with the lighting of the preview (one white directional light, materials with
// ambient, emissive and specular parts), then the caption and axis labels over the picture.
#pragma once
#include <QMetaObject>
#include <QOpenGLFunctions_3_3_Core>
#include <cstdint>
#include <map>

#include "preview3d/window/View3D.h"

class QOpenGLWidget;
class QImage;

namespace preview3d {

class RendererGL3D final : public Renderer3D {
 public:
  // widget is borrowed; every call is made with its context current.
  explicit RendererGL3D(QOpenGLWidget& widget);
  ~RendererGL3D() override;

  bool CreateObjects(CScena3D& scene) override;
  void ReleaseObjects(CScena3D& scene) override;
  int32_t DrawFrame(const ViewFrame3D& frame) override;

  // A frame of background only (no device yet).
  void ClearBackground(std::uint32_t rgb);
  // The scene's alpha changed: the vertex colours go to GL again at the next frame.
  void MarkTransparencyChanged() { transparencyChanged_ = true; }

  // Forgets that the small-texture warning was shown (program-wide, for a new run).
  static void ForgetTextureWarning();

 private:
  // A vertex array with its buffer and vertex count.
  struct Buffer {
    GLuint vao = 0, vbo = 0;
    GLsizei vertices = 0;
  };
  struct MeshObjects {
    Buffer surface, edges;
  };
  struct TileObjects {
    Buffer quad;
    GLuint texture = 0;
  };

  bool Prepare();
  // The context went with every GL object in it: forget the names, make nothing of them.
  void ForgetContext();
  void CreateMesh(CMesh3D& mesh, int alpha);
  void CreatePlane(CPianoRaster& plane, int alpha);
  void LoadColours(CScena3D& scene);
  void FreeBuffer(Buffer& buffer);
  template <typename Vertex>
  void Carica(Buffer& buffer, const std::vector<Vertex>& data);

  void DrawMesh(CMesh3D& mesh, int alpha, const ViewFrame3D& frame);
  void DrawPlane(const CPianoRaster& plane, int alpha, const ViewFrame3D& frame);
  void DrawAxes(const ViewFrame3D& frame);
  void DrawTexts(const ViewFrame3D& frame);
  void UseFlat(const preview3d::Mat4& world, const ViewFrame3D& frame, const Material3D& material);
  GLuint Compile(const char* vertexSource, const char* fragmentSource);

  QOpenGLWidget& widget_;
  QOpenGLFunctions_3_3_Core* gl_ = nullptr;
  QMetaObject::Connection contextCheck_;
  GLuint lightProgram_ = 0, progFlat_ = 0, progTexture_ = 0;
  Buffer axes_, screen_;
  GLuint textTexture_ = 0;
  preview3d::Mat4 viewProjection_;
  std::map<const CMesh3D*, MeshObjects> mesh_;
  std::map<const void*, TileObjects> tiles_;
  bool hasAxes_ = false;
  bool transparencyChanged_ = false;
};

}  // namespace preview3d
