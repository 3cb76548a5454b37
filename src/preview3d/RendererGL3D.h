// RendererGL3D: the GL 3.3 core side of the render window. It keeps the GL buffers and textures of
// a scene's axes, meshes (surface and sharp edges) and picture tiles, and draws a frame in the
// scene's order with the lighting of the preview (one white directional light, materials with
// ambient, emissive and specular parts), then the caption and axis labels over the picture.
#pragma once
#include <QMetaObject>
#include <QOpenGLFunctions_3_3_Core>
#include <cstdint>
#include <map>

#include "preview3d/Vista3D.h"

class QOpenGLWidget;
class QImage;

class RendererGL3D final : public Disegnatore3D {
 public:
  // widget is borrowed; every call is made with its context current.
  explicit RendererGL3D(QOpenGLWidget& widget);
  ~RendererGL3D() override;

  bool CreaOggetti(CScena3D& scene) override;
  void RilasciaOggetti(CScena3D& scene) override;
  int32_t DisegnaFrame(const FrameVista3D& frame) override;

  // A frame of background only (no device yet).
  void PulisciSfondo(std::uint32_t rgb);
  // The scene's alpha changed: the vertex colours go to GL again at the next frame.
  void SegnaTrasparenzaCambiata() { trasparenzaCambiata_ = true; }

  // Forgets that the small-texture warning was shown (program-wide, for a new run).
  static void DimenticaAvvisoTexture();

 private:
  // A vertex array with its buffer and vertex count.
  struct Buffer {
    GLuint vao = 0, vbo = 0;
    GLsizei vertici = 0;
  };
  struct OggettiMesh {
    Buffer superficie, edges;
  };
  struct OggettiTessera {
    Buffer quad;
    GLuint texture = 0;
  };

  bool Prepare();
  // The context went with every GL object in it: forget the names, make nothing of them.
  void DimenticaContesto();
  void CreaMesh(CMesh3D& mesh, int alpha);
  void CreaPiano(CPianoRaster& plane, int alpha);
  void CaricaColori(CScena3D& scene);
  void Libera(Buffer& buffer);
  template <typename Vertex>
  void Carica(Buffer& buffer, const std::vector<Vertex>& data);

  void DisegnaMesh(CMesh3D& mesh, int alpha, const FrameVista3D& frame);
  void DisegnaPiano(const CPianoRaster& plane, int alpha, const FrameVista3D& frame);
  void DisegnaAssi(const FrameVista3D& frame);
  void DisegnaTesti(const FrameVista3D& frame);
  void UsaFlat(const preview3d::Mat4& world, const FrameVista3D& frame, const Materiale3D& material);
  GLuint Compila(const char* vertexSource, const char* fragmentSource);

  QOpenGLWidget& widget_;
  QOpenGLFunctions_3_3_Core* gl_ = nullptr;
  QMetaObject::Connection controlloContesto_;
  GLuint progLuce_ = 0, progFlat_ = 0, progTexture_ = 0;
  Buffer assi_, schermo_;
  GLuint textureTesti_ = 0;
  preview3d::Mat4 vistaProiezione_;
  std::map<const CMesh3D*, OggettiMesh> mesh_;
  std::map<const void*, OggettiTessera> tessere_;
  bool haAssi_ = false;
  bool trasparenzaCambiata_ = false;
};
