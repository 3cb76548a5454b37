// One frame of the GL renderer: clear to the background, the scene's objects in its draw order
// (surfaces with their culling, depth bias and blending, sharp edges, picture tiles), the axes
// over everything, then the caption and the axis labels as a text layer (see RendererGL3D.h).
#include <QFont>
#include <QImage>
#include <QOpenGLWidget>
#include <QPainter>

#include "preview3d/window/RendererGL3D.h"

namespace preview3d {

namespace {

constexpr float kByte = 255.0f;
// The text layer: caption corner, label offsets and distance, colour and font (pixels).
constexpr int kCaptionMargin = 10;
constexpr int kLabelLift = 5;
// Places each letter a tenth of the axis length beyond the tip, so it does not sit on the line's
// end.
constexpr float kLabelDistance = 1.1f;
constexpr int kFontHeight = 15;
// QRgb is 0xAARRGGBB, so this is fully opaque red.
constexpr QRgb kTextColour = 0xFFFF0000;
constexpr const char* kTextFont = "Verdana";
// Slope-scaled depth bias of the surfaces while no picture is shown.
constexpr float kSlopeBias = 1.0f;

// Takes one byte of a 0x00RRGGBB word as 0..1: shift 16 is red, 8 green, 0 blue. For 0x0A0A0A each
// channel is 10 / 255, about 0.039.
float Channel(std::uint32_t rgb, int shift) { return static_cast<float>((rgb >> shift) & 0xFF) / kByte; }

// Colour of a draw without normals: the lights add nothing, so glow plus ambient is all.
ColourF WithoutNormals(const Material3D& m, std::uint32_t ambient) {
  // Each sum is capped at 1: an emissive red of 0.98 with ambient red 1 under light 0.039 would
  // reach 1.019 and becomes 1.
  const float r = Channel(ambient, 16), g = Channel(ambient, 8), b = Channel(ambient, 0);
  return {std::min(m.emissive.r + r * m.ambient.r, 1.0f), std::min(m.emissive.g + g * m.ambient.g, 1.0f),
          std::min(m.emissive.b + b * m.ambient.b, 1.0f), m.diffuse.a};
}

// The ambient light of the surfaces and the axes.
constexpr std::uint32_t kObjectsAmbient = 0x0A0A0A;

}  // namespace

// Needs no scene, only a current context. When Prepare fails nothing is cleared, since gl_ may
// then be null.
void RendererGL3D::ClearBackground(std::uint32_t rgb) {
  if (!Prepare()) return;
  gl_->glClearColor(Channel(rgb, 16), Channel(rgb, 8), Channel(rgb, 0), 1.0f);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Leaves the flat program current, so a caller that goes on with lit or textured drawing must
// select its program again. It reads viewProjection_, which DrawFrame has to set first.
void RendererGL3D::UseFlat(const Mat4& world, const ViewFrame3D&, const Material3D& material) {
  gl_->glUseProgram(progFlat_);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progFlat_, "uWorld"), 1, GL_FALSE, &world.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progFlat_, "uViewProj"), 1, GL_FALSE, &viewProjection_.m[0][0]);
  const ColourF c = WithoutNormals(material, kObjectsAmbient);
  // Alpha is fixed at 1 instead of the material's value, so edges stay solid even while DrawMesh
  // still has blending on for a transparent surface.
  gl_->glUniform4f(gl_->glGetUniformLocation(progFlat_, "uColour"), c.r, c.g, c.b, 1.0f);
}

// Draws the surface once per world matrix, then the sharp edges over it with the same matrices.
// Culling, depth bias and blending are switched off again before returning, because the next draw
// relies on finding them off.
void RendererGL3D::DrawMesh(CMesh3D& mesh, int alpha, const ViewFrame3D& frame) {
  auto it = mesh_.find(&mesh);
  if (it == mesh_.end()) {
    // A mesh added after the restore makes its objects at its first draw.
    mesh.InizializzaMateriali();
    CreateMesh(mesh, alpha);
    it = mesh_.find(&mesh);
  }
  const MeshObjects& objects = it->second;
  // Leaves before any GL state is touched; a mesh without surface vertices therefore shows no
  // edges either.
  if (objects.surface.vertices == 0) return;
  const Material3D& m = mesh.GetSurfaceMaterial();
  gl_->glUseProgram(lightProgram_);
  auto at = [this](const char* name) { return gl_->glGetUniformLocation(lightProgram_, name); };
  gl_->glUniformMatrix4fv(at("uViewProj"), 1, GL_FALSE, &viewProjection_.m[0][0]);
  // The scene gives the direction the light travels, while the shader wants the direction towards
  // it: (0, 0, -1) becomes (0, 0, 1). The shader does not normalize it, so the scene's direction
  // must have unit length.
  const Vec3 toLight = Scale(frame.light.direction, -1.0f);
  gl_->glUniform3f(at("uToLight"), toLight.x, toLight.y, toLight.z);
  gl_->glUniform3f(at("uEye"), frame.eye.x, frame.eye.y, frame.eye.z);
  gl_->glUniform3f(at("uAmbient"), Channel(kObjectsAmbient, 16), Channel(kObjectsAmbient, 8),
                   Channel(kObjectsAmbient, 0));
  gl_->glUniform4f(at("uMatAmbient"), m.ambient.r, m.ambient.g, m.ambient.b, m.ambient.a);
  gl_->glUniform4f(at("uMatEmissive"), m.emissive.r, m.emissive.g, m.emissive.b, m.emissive.a);
  gl_->glUniform4f(at("uMatSpecular"), m.specular.r, m.specular.g, m.specular.b, m.specular.a);
  gl_->glUniform1f(at("uPower"), m.power);
  // This only turns blending on; the amount comes from the alpha stored in the vertex colours.
  // Depth writes stay on, so what is drawn first can hide later surfaces behind it, and the
  // scene's draw order matters.
  if (alpha < kOpaqueAlpha) {
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Windings are judged on screen: the counter-clockwise ones there are GL's back faces.
  switch (mesh.SurfaceCulling(alpha)) {
    case Culling3D::Off:
      gl_->glDisable(GL_CULL_FACE);
      break;
    case Culling3D::CounterClockwise:
      gl_->glEnable(GL_CULL_FACE), gl_->glCullFace(GL_BACK);
      break;
    case Culling3D::Clockwise:
      gl_->glEnable(GL_CULL_FACE), gl_->glCullFace(GL_FRONT);
      break;
  }
  if (frame.scene->UsesDepthBias()) {
    gl_->glEnable(GL_POLYGON_OFFSET_FILL);
    // With a factor of 1 and no constant part, a triangle facing the eye is not moved, while a
    // tilted one is pushed back by its depth slope. The offset applies to filled polygons only,
    // not to the edge lines.
    gl_->glPolygonOffset(kSlopeBias, 0.0f);
  }
  // One buffer serves all placements: only uWorld changes between the draws, and the edges below
  // reuse this list so that they stay on their surfaces.
  const std::vector<Mat4> worlds = mesh.DrawingWorlds(frame.world);
  gl_->glBindVertexArray(objects.surface.vao);
  for (const Mat4& world : worlds) {
    gl_->glUniformMatrix4fv(at("uWorld"), 1, GL_FALSE, &world.m[0][0]);
    gl_->glDrawArrays(GL_TRIANGLES, 0, objects.surface.vertices);
  }
  gl_->glDisable(GL_POLYGON_OFFSET_FILL);
  gl_->glDisable(GL_CULL_FACE);
  if (objects.edges.vertices > 0) {
    gl_->glBindVertexArray(objects.edges.vao);
    for (const Mat4& world : worlds) {
      // Called for every matrix because the flat program has its own uWorld; the values set on the
      // lighting program do not carry over.
      UseFlat(world, frame, mesh.GetEdgeMaterial());
      gl_->glDrawArrays(GL_LINES, 0, objects.edges.vertices);
    }
  }
  gl_->glDisable(GL_BLEND);
}

void RendererGL3D::DrawPlane(const CPianoRaster& plane, int alpha, const ViewFrame3D& frame) {
  gl_->glUseProgram(progTexture_);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uWorld"), 1, GL_FALSE, &frame.world.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uViewProj"), 1, GL_FALSE, &viewProjection_.m[0][0]);
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTexture"), 0);
  // DrawTexts sets this flag to true on the same program, and uniforms keep their value between
  // frames. Without the reset, tiles would take the picture's own alpha instead of the vertex
  // alpha.
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTextureAlpha"), GL_FALSE);
  gl_->glActiveTexture(GL_TEXTURE0);
  if (alpha < kOpaqueAlpha) {
    gl_->glEnable(GL_BLEND);
    gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  // Culling is off so that a picture can be seen from both sides.
  gl_->glDisable(GL_CULL_FACE);
  for (int i = 0; i < plane.GetSize(); ++i) {
    auto it = tiles_.find(plane.GetAt(i));
    // CreatePlane makes no objects for tiles without vertices or when the card's texture limit is
    // too small; such tiles are skipped and the rest of the picture is still drawn.
    if (it == tiles_.end() || it->second.quad.vertices == 0 || it->second.texture == 0) continue;
    gl_->glBindTexture(GL_TEXTURE_2D, it->second.texture);
    gl_->glBindVertexArray(it->second.quad.vao);
    gl_->glDrawArrays(GL_TRIANGLES, 0, it->second.quad.vertices);
  }
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
  gl_->glDisable(GL_BLEND);
}

void RendererGL3D::DrawAxes(const ViewFrame3D& frame) {
  // Drawn without the depth test: no object ever hides the axes.
  gl_->glDisable(GL_DEPTH_TEST);
  UseFlat(frame.world, frame, frame.scene->axisMaterial_);
  gl_->glBindVertexArray(axes_.vao);
  gl_->glDrawArrays(GL_LINES, 0, axes_.vertices);
  // Depth testing is back on for whatever follows; DrawTexts switches it off again for itself.
  gl_->glEnable(GL_DEPTH_TEST);
}

// Paints the caption and axis letters into an image with QPainter, uploads it as a texture and
// blends it over the frame. This is repeated for each frame, so the labels follow the view and the
// layer follows the window size.
void RendererGL3D::DrawTexts(const ViewFrame3D& frame) {
  const qreal ratio = widget_.devicePixelRatioF();
  // The layer is sized in device pixels: an 800 x 600 frame at ratio 1.5 needs 1200 x 900.
  const int w = static_cast<int>(frame.width * ratio), h = static_cast<int>(frame.height * ratio);
  if (w <= 0 || h <= 0) return;
  QImage layer(w, h, QImage::Format_ARGB32);
  // A new QImage has undefined contents; unpainted pixels must have alpha 0 or they would cover
  // the scene.
  layer.fill(Qt::transparent);
  {
    // The inner block ends the painter before the image's bits are read for the upload.
    QPainter painter(&layer);
    // From here on coordinates and font size are in logical pixels; at ratio 2 the 15-pixel font
    // covers 30 device pixels.
    painter.scale(ratio, ratio);
    QFont font(kTextFont);
    font.setPixelSize(kFontHeight);
    painter.setFont(font);
    painter.setPen(QColor::fromRgba(kTextColour));
    const CScena3D& scene = *frame.scene;
    // drawText takes the baseline, so adding the ascent turns a wanted top edge into a baseline.
    // With an ascent of 14, a label point at y 100 gets the baseline 100 - 5 + 14 = 109.
    const int ascent = painter.fontMetrics().ascent();
    if (!scene.caption_.empty())
      painter.drawText(kCaptionMargin, kCaptionMargin + ascent, QString::fromStdString(scene.caption_));
    // Logical size, not device size, because the painter's scale is applied to the projected
    // points afterwards.
    Viewport viewport;
    viewport.width = frame.width;
    viewport.height = frame.height;
    const float l = kLabelDistance * scene.axisLength_;
    const std::pair<Vec3, const char*> labels[] = {{{l, 0, 0}, "X"}, {{0, l, 0}, "Y"}, {{0, 0, l}, "Z"}};
    for (const auto& [point, name] : labels) {
      const Vec3 s = Project(point, viewport, scene.projection_, scene.view_, scene.world_);
      painter.drawText(static_cast<int>(s.x), static_cast<int>(s.y) - kLabelLift + ascent, name);
    }
  }
  gl_->glBindTexture(GL_TEXTURE_2D, textTexture_);
  gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_BGRA, GL_UNSIGNED_BYTE, layer.constBits());
  // The layer has one texel per device pixel, so nearest filtering keeps the letters sharp.
  // Leaving the default minifying filter would require mipmaps, which are not made.
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_->glUseProgram(progTexture_);
  // The screen quad's corners are already clip coordinates from -1 to 1, so neither matrix may
  // move them.
  const Mat4 identity;
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uWorld"), 1, GL_FALSE, &identity.m[0][0]);
  gl_->glUniformMatrix4fv(gl_->glGetUniformLocation(progTexture_, "uViewProj"), 1, GL_FALSE, &identity.m[0][0]);
  gl_->glUniform1i(gl_->glGetUniformLocation(progTexture_, "uTextureAlpha"), GL_TRUE);
  gl_->glDisable(GL_DEPTH_TEST);
  gl_->glEnable(GL_BLEND);
  gl_->glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  gl_->glBindVertexArray(screen_.vao);
  gl_->glDrawArrays(GL_TRIANGLES, 0, screen_.vertices);
  gl_->glDisable(GL_BLEND);
  gl_->glEnable(GL_DEPTH_TEST);
  gl_->glBindTexture(GL_TEXTURE_2D, 0);
}

// Prepares the context, clears, draws the scene's objects, then axes and texts on top. It fails
// only when the GL programs cannot be had; a frame without scene or objects shows the background
// and counts as success.
int32_t RendererGL3D::DrawFrame(const ViewFrame3D& frame) {
  if (!Prepare()) return status3d::kFail;
  const qreal ratio = widget_.devicePixelRatioF();
  gl_->glViewport(0, 0, static_cast<GLsizei>(frame.width * ratio), static_cast<GLsizei>(frame.height * ratio));
  gl_->glClearColor(Channel(frame.background, 16), Channel(frame.background, 8), Channel(frame.background, 0), 1.0f);
  gl_->glClearDepth(1.0);
  gl_->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (frame.scene == nullptr || !hasAxes_) return status3d::kOk;  // nothing before the objects exist
  gl_->glEnable(GL_DEPTH_TEST);
  // Less-or-equal lets an edge line pass where its depth equals that of the surface already drawn.
  gl_->glDepthFunc(GL_LEQUAL);
  gl_->glPolygonMode(GL_FRONT_AND_BACK, frame.wireframe ? GL_LINE : GL_FILL);
  // The view is applied first, then the projection, then the depth adaptation to GL's clip range.
  // It is computed once here, before any draw method reads it.
  viewProjection_ = Multiply(Multiply(frame.view, frame.projection), DepthToGLClip());
  CScena3D& scene = *frame.scene;
  // Has to come before the draws, which use the alpha in the vertex buffers; LoadColours clears
  // the flag, so unchanged frames upload nothing.
  if (transparencyChanged_) LoadColours(scene);
  // The scene's sequence is kept as given, since blended surfaces mix with what is already in the
  // picture.
  for (const CScena3D::Disegno& d : scene.DrawingSequence()) {
    CGruppo3D& group = *scene.groups_.GetAt(d.group);
    if (d.kind == kMeshKind)
      DrawMesh(*group.mesh_.GetAt(d.index), d.alpha, frame);
    else
      DrawPlane(*group.rasterPlanes_.GetAt(d.index), d.alpha, frame);
  }
  // Ends wireframe mode before the overlays; otherwise the text quad would be drawn as outlines.
  gl_->glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
  DrawAxes(frame);
  DrawTexts(frame);
  gl_->glBindVertexArray(0);
  gl_->glUseProgram(0);
  return status3d::kOk;
}

}  // namespace preview3d
