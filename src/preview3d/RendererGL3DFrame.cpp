// One frame of the GL renderer: clear to the background, the scene's objects in its draw order
// (surfaces with their culling, depth bias and blending, sharp edges, picture tiles), the axes
// over everything, then the caption and the axis labels as a text layer (see RendererGL3D.h).
#include <QFont>
#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>

#include "preview3d/RendererGL3D.h"

using namespace preview3d;

namespace {

constexpr float kByte = 255.0f;
// The text layer: caption corner, label offsets and distance, colour and font (pixels).
constexpr int kMargineDidascalia = 10;
// Upward shift of the X, Y and Z labels from their projected points, in the same logical pixels as
// the font height.
constexpr int kAlzoEtichetta = 5;
// Labels sit at this multiple of the axis length, so just beyond the arrow tips: an axis of 60 mm
// has its label at 66 mm.
constexpr float kDistanzaEtichette = 1.1f;
constexpr int kAltezzaFont = 15;
constexpr QRgb kColoreTesti = 0xFFFF0000;
constexpr const char* kFontTesti = "Verdana";
// Slope-scaled depth bias of the surfaces while no picture is shown.
constexpr float kBiasPendenza = 1.0f;

// Takes the eight bits at shift (16 red, 8 green, 0 blue) and scales them to 0..1, as GL wants
// them; 0x0A gives 10 / 255, about 0.039.
float Canale(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / kByte; }

// Colour of a draw without normals: the lights add nothing, so glow plus ambient is all.
ColoreF SenzaNormali(const Materiale3D& m, std::uint32_t ambient) {
  const float r = Canale(ambient, 16), g = Canale(ambient, 8), b = Canale(ambient, 0);
  // Each channel is capped at 1. With the axis material set by CScena3D::InizializzaMateriali the
  // sum is (1, 1.039, 0.039), so the axes come out yellow.
  return {std::min(m.emissive.r + r * m.ambient.r, 1.0f), std::min(m.emissive.g + g * m.ambient.g, 1.0f),
          std::min(m.emissive.b + b * m.ambient.b, 1.0f), m.diffuse.a};
}

// The ambient light of the surfaces and the axes.
constexpr std::uint32_t kAmbienteOggetti = 0x0A0A0A;

}  // namespace

// Needs no scene, and draws nothing when Prepare fails.
void RendererGL3D::PulisciSfondo(std::uint32_t rgb) {
  if (!Prepare()) return;
  gl_->glClearColor(Canale(rgb, 16), Canale(rgb, 8), Canale(rgb, 0), 1.0f);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Makes the flat program current and loads its uniforms, for the sharp edges and the axes. It
// reads vistaProiezione_, so DisegnaFrame must have computed that for this frame.
void RendererGL3D::UsaFlat(const Mat4& world, const FrameVista3D&, const Materiale3D& material) {
  gl_->glUseProgram(progFlat_);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progFlat_, "uWorld"), 1, GL_FALSE, &world.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progFlat_, "uViewProj"), 1, GL_FALSE, &vistaProiezione_.m[0][0]);
  const ColoreF c = SenzaNormali(material, kAmbienteOggetti);
  // The alpha is fixed at 1, not taken from the material: edges stay solid even when drawn with
  // blending on over a transparent surface.
  gl_->glUniform4f(gl_->glGetUniformLocation(progFlat_, "uColour"), c.r, c.g, c.b, 1.0f);
}

// Draws the lit surface and then the sharp edges, once for each world matrix the mesh asks for.
// Blending, culling and depth bias are switched on as this mesh needs them and off again before
// the return, because the next object assumes they are off.
void RendererGL3D::DisegnaMesh(CMesh3D& mesh, int alpha, const FrameVista3D& frame) {
  auto it = mesh_.find(&mesh);
  if (it == mesh_.end()) {
    // A mesh added after the restore makes its objects at its first draw.
    mesh.InizializzaMateriali();
    CreaMesh(mesh, alpha);
    // CreaMesh must have entered the mesh in mesh_, because the iterator is used without another
    // test.
    it = mesh_.find(&mesh);
  }
  const OggettiMesh& objects = it->second;
  // Without surface vertices the edges are skipped too. Leaving here is harmless to the GL state,
  // as nothing has been switched on yet.
  if (objects.superficie.vertici == 0) return;
  const Materiale3D& m = mesh.GetMaterialeSuperficie();
  gl_->glUseProgram(progLuce_);
  auto at = [this](const char* name) { return gl_->glGetUniformLocation(progLuce_, name); };
  gl_->glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, &vistaProiezione_.m[0][0]);
  // The light's direction is the way the light travels; the program wants the vector from the
  // surface towards the light, hence the change of sign.
  const Vec3 toLight = Scale(frame.luce.direction, -1.0f);
  gl_->glUniform3f(at("uToLight"), toLight.x, toLight.y, toLight.z);
  gl_->glUniform3f(at("uEye"), frame.occhio.x, frame.occhio.y, frame.occhio.z);
  gl_->glUniform3f(at("uAmbient"), Canale(kAmbienteOggetti, 16), Canale(kAmbienteOggetti, 8), Canale(kAmbienteOggetti, 0));
  gl_->glUniform4f(at("uMatAmbient"), m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
  gl_->glUniform4f(at("uMatEmissive"), m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
  gl_->glUniform4f(at("uMatSpecular"), m.specular.r, m.specular.g, m.specular.b, m.specular.a);
  gl_->glUniform1f(at("uPower"), m.power);
  // Alpha only decides here whether to blend. Its value reaches the surface through the vertex
  // colours, which DisegnaFrame loads again after a change.
  if (alpha < kAlfaOpaco) {
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Windings are judged on screen: the counter-clockwise ones there are GL's back faces.
  switch (mesh.CullingSuperficie(alpha)) {
    case Culling3D::Nessuno: gl_->glDisable(GL_CULL_FACE); break;
    case Culling3D::Antiorario: gl_->glEnable(GL_CULL_FACE), gl_->glCullFace(GL_BACK); break;
    case Culling3D::Orario: gl_->glEnable(GL_CULL_FACE), gl_->glCullFace(GL_FRONT); break;
  }
  // Pushes the surface slightly away from the eye, so that edges lying on it win the depth test.
  // The units term is 0, so a triangle seen square on is not moved, and in wireframe the fill
  // offset has no effect.
  if (frame.scena->UsaBiasProfondita()) {
    gl_->glEnable(GL_POLYGON_OFFSET_FILL);
    gl_->glPolygonOffset(kBiasPendenza, 0.0f);
  }
  // Kept for both loops, so the edges are drawn in the same places as the surface copies.
  const std::vector<Mat4> worlds = mesh.MondiDisegno(frame.mondo);
  gl_->glBindVertexArray(objects.superficie.vao);
  for (const Mat4& world : worlds) {
    gl_->glUniformMatrix4fv(at("uWorld"), 1, GL_FALSE, &world.m[0][0]);
    gl_->glDrawArrays(GL_TRIANGLES, 0, objects.superficie.vertici);
  }
  gl_->glDisable(GL_POLYGON_OFFSET_FILL);
  gl_->glDisable(GL_CULL_FACE);
  if (objects.edges.vertici > 0) {
    gl_->glBindVertexArray(objects.edges.vao);
    for (const Mat4& world : worlds) {
      // Called for each copy because it also loads the world matrix; it replaces the lighting
      // program, so the uniforms reached through at can't be set after this.
      UsaFlat(world, frame, mesh.GetMaterialeSpigoli());
      gl_->glDrawArrays(GL_LINES, 0, objects.edges.vertici);
    }
  }
  gl_->glDisable(GL_BLEND);
}

// Draws a picture's tiles with the scene's world matrix alone, without mirrored copies. Unlike
// DisegnaMesh it creates nothing: a tile lacking its quad or texture is passed over.
void RendererGL3D::DisegnaPiano(const CPianoRaster& plane, int alpha, const FrameVista3D& frame) {
  gl_->glUseProgram(progTexture_);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uWorld"), 1, GL_FALSE, &frame.mondo.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uViewProj"), 1, GL_FALSE,
                          &vistaProiezione_.m[0][0]);
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTexture"), 0);
  // The text layer sets this to true because its texture carries its own transparency; both users
  // of the program must set it, since a uniform keeps its last value.
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTextureAlpha"), GL_FALSE);
  gl_->glActiveTexture(GL_TEXTURE0);
  if (alpha < kAlfaOpaco) {
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // The picture must be visible from below the wing as well as from above.
  gl_->glDisable(GL_CULL_FACE);
  for (int i = 0; i < plane.GetSize(); ++i) {
    // Tiles are keyed by address, so an entry is good only while that tile object lives.
    auto it = tessere_.find(plane.GetAt(i));
    if (it == tessere_.end() || it->second.quad.vertici == 0 || it->second.texture == 0) continue;
    gl_->glBindTexture(GL_TEXTURE_2D, it->second.texture);
    gl_->glBindVertexArray(it->second.quad.vao);
    gl_->glDrawArrays(GL_TRIANGLES, 0, it->second.quad.vertici);
  }
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
  gl_->glDisable(GL_BLEND);
}

void RendererGL3D::DisegnaAssi(const FrameVista3D& frame) {
  // Drawn without the depth test: no object ever hides the axes.
  gl_->glDisable(GL_DEPTH_TEST);
  // The world matrix is the scene's own, so the axes turn with the model.
  UsaFlat(frame.mondo, frame, frame.scena->m_MaterialeAssi);
  gl_->glBindVertexArray(assi_.vao);
  gl_->glDrawArrays(GL_LINES, 0, assi_.vertici);
  gl_->glEnable(GL_DEPTH_TEST);
}

// Paints the caption and axis labels with QPainter into a transparent image as large as the
// picture, then blends it over the frame as one textured quad. It comes last, so nothing covers
// the text.
void RendererGL3D::DisegnaTesti(const FrameVista3D& frame) {
  const qreal ratio = widget_.devicePixelRatioF();
  // The image is in device pixels, matching the viewport: 800 x 600 at a ratio of 1.5 makes 1200 x
  // 900.
  const int w = static_cast<int>(frame.larghezza * ratio), h = static_cast<int>(frame.altezza * ratio);
  if (w <= 0 || h <= 0) return;
  // This format keeps colour and alpha unmultiplied, which is what the blend function below
  // expects.
  QImage layer(w, h, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  {
    // The painter has its own block so that it has finished with the image before the pixels go to
    // GL.
    QPainter painter(&layer);
    // From here on coordinates are logical pixels, so margins, font height and projected points
    // need no ratio of their own.
    painter.scale(ratio, ratio);
    QFont font(kFontTesti);
    font.setPixelSize(kAltezzaFont);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kColoreTesti));
    const CScena3D& scene = *frame.scena;
    // drawText takes the baseline; adding the ascent makes the given positions mean the top of the
    // text.
    const int ascent = painter.fontMetrics().ascent();
    if (!scene.m_Didascalia.empty())
      painter.drawText(kMargineDidascalia, kMargineDidascalia + ascent, QString::fromStdString(scene.m_Didascalia));
    Viewport viewport;
    viewport.width = frame.larghezza;
    viewport.height = frame.altezza;
    const float l = kDistanzaEtichette * scene.m_LunghezzaAssi;
    const std::pair<Vec3, const char*> labels[] = {{{l, 0, 0}, "X"}, {{0, l, 0}, "Y"}, {{0, 0, l}, "Z"}};
    for (const auto& [point, name] : labels) {
      // Uses the matrices copied into the scene, while the axes use those of the frame. The two
      // sets must agree or the labels leave their axes.
      const Vec3 s = Project(point, viewport, scene.m_Proiezione, scene.m_Vista, scene.m_Mondo);
      // For a point projected at y = 200 the top of the letter is at 195.
      painter.drawText(static_cast<int>(s.x), static_cast<int>(s.y) - kAlzoEtichetta + ascent, name);
    }
  }
  gl_->glBindTexture(GL_TEXTURE_2D, textureTesti_);
  // The storage is made anew at every frame, so a resized window needs no special care. Pixels of
  // four bytes leave no row padding to allow for.
  gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, layer.constBits());
  // One texel falls on one pixel, so no smoothing is wanted. The default minifying filter would
  // also demand mipmaps, which this texture lacks.
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->glUseProgram(progTexture_);
  // The quad is placed directly on the screen, so neither the scene's world nor its view may move
  // it.
  const Mat4 identity;
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uWorld"), 1, GL_FALSE, &identity.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uViewProj"), 1, GL_FALSE, &identity.m[0][0]);
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTextureAlpha"), GL_TRUE);
  gl_->glDisable(GL_DEPTH_TEST);
  gl_->glEnable(GL_BLEND);
  gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl_->glBindVertexArray(schermo_.vao);
  gl_->glDrawArrays(GL_TRIANGLES, 0, schermo_.vertici);
  gl_->glDisable(GL_BLEND);
  gl_->glEnable(GL_DEPTH_TEST);
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
}

// Fails only when Prepare does; without a scene or its axes it clears the background and reports
// success. The order matters: matrices and colours first, then the objects, axes and text.
int32_t RendererGL3D::DisegnaFrame(const FrameVista3D& frame) {
  if (!Prepare()) return esito3d::kFail;
  const qreal ratio = widget_.devicePixelRatioF();
  // The frame's size is in logical pixels and GL counts device pixels.
  gl_->glViewport(0, 0, static_cast<GLsizei>(frame.larghezza * ratio), static_cast<GLsizei>(frame.altezza * ratio));
  gl_->glClearColor(Canale(frame.sfondo, 16), Canale(frame.sfondo, 8), Canale(frame.sfondo, 0), 1.0f);
  gl_->glClearDepth(1.0);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.scena == nullptr || !haAssi_) return esito3d::kOk;  // nothing before the objects exist
  gl_->glEnable(GL_DEPTH_TEST);
  // Equal depth passes, so an edge drawn after its surface at the same depth still shows.
  gl_->glDepthFunc(GL_LEQUAL);
  gl_->glPolygonMode(GL_FRONT_AND_BACK, frame.wireframe ? GL_LINE : GL_FILL);
  // Computed once, before any draw, because meshes, pictures and flat lines all read it. The
  // factors are given in the order view, projection, GL depth conversion.
  vistaProiezione_ = Multiply(Multiply(frame.vista, frame.proiezione), DepthToGLClip());
  CScena3D& scene = *frame.scena;
  if (trasparenzaCambiata_) CaricaColori(scene);
  for (const CScena3D::Disegno& d : scene.SequenzaDisegno()) {
    CGruppo3D& group = *scene.m_Gruppi.GetAt(d.gruppo);
    if (d.kind == kTipoMesh)
      DisegnaMesh(*group.m_Mesh.GetAt(d.indice), d.alfa, frame);
    else
      DisegnaPiano(*group.m_PianiRaster.GetAt(d.indice), d.alfa, frame);
  }
  // Wireframe is for the objects only; the text quad would otherwise shrink to its outlines.
  gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  DisegnaAssi(frame);
  DisegnaTesti(frame);
  gl_->glBindVertexArray(0);
  gl_->glUseProgram(0);
  return esito3d::kOk;
}
