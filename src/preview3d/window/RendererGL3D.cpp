// The GL renderer's programs and objects: the three shader programs (lit surfaces, flat lines,
// textured quads), and the buffers and textures made from the scene's vertex data (see
// RendererGL3D.h). Drawing a frame is in RendererGL3DFrame.cpp.
#include "preview3d/window/RendererGL3D.h"

#include <QOpenGLContext>
#include <QOpenGLVersionFunctionsFactory>
#include <QOpenGLWidget>

#include "platform/messages/Message.h"

namespace preview3d {

namespace {

// Surfaces lit as the preview's fixed lighting model does: the material's glow and ambient part,
// the vertex's diffuse colour under one directional light, and a highlight of the material's
// specular colour seen from the eye (all in world space; the view is rigid, so angles agree).
constexpr const char* kLightVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aDiffuse;
uniform mat4 uWorld;
uniform mat4 uViewProj;
out vec3 vPos;
out vec3 vNormal;
out vec4 vDiffuse;
void main() {
  vec4 world = uWorld * vec4(aPos, 1.0);
  vPos = world.xyz;
  vNormal = mat3(uWorld) * aNormal;
  vDiffuse = aDiffuse.bgra;
  gl_Position = uViewProj * world;
}
)";
constexpr const char* kLightFragment = R"(#version 330 core
in vec3 vPos;
in vec3 vNormal;
in vec4 vDiffuse;
uniform vec3 uToLight;
uniform vec3 uEye;
uniform vec3 uAmbient;
uniform vec4 uMatAmbient;
uniform vec4 uMatEmissive;
uniform vec4 uMatSpecular;
uniform float uPower;
out vec4 fragColour;
void main() {
  vec3 n = length(vNormal) > 0.0 ? normalize(vNormal) : vec3(0.0);
  float lambert = max(dot(n, uToLight), 0.0);
  vec3 colour = uMatEmissive.rgb + uAmbient * uMatAmbient.rgb + vDiffuse.rgb * lambert;
  vec3 highlight = vec3(0.0);
  if (lambert > 0.0) {
    vec3 h = normalize(normalize(uEye - vPos) + uToLight);
    highlight = uMatSpecular.rgb * pow(max(dot(n, h), 0.0), uPower);
  }
  fragColour = vec4(clamp(colour, 0.0, 1.0) + highlight, vDiffuse.a);
}
)";
// Lines (axes, sharp edges) in one colour.
constexpr const char* kVertexFlat = R"(#version 330 core
layout(location = 0) in vec3 aPos;
uniform mat4 uWorld;
uniform mat4 uViewProj;
void main() { gl_Position = uViewProj * uWorld * vec4(aPos, 1.0); }
)";
constexpr const char* kFragmentFlat = R"(#version 330 core
uniform vec4 uColour;
out vec4 fragColour;
void main() { fragColour = uColour; }
)";
// Picture tiles (their glowing white material shows the texture as it is, the vertex alpha gives
// the transparency) and the text layer (its own alpha).
constexpr const char* kVertexTexture = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aDiffuse;
layout(location = 2) in vec2 aUv;
uniform mat4 uWorld;
uniform mat4 uViewProj;
out vec2 vUv;
out float vAlpha;
void main() {
  vUv = aUv;
  vAlpha = aDiffuse.a;
  gl_Position = uViewProj * uWorld * vec4(aPos, 1.0);
}
)";
constexpr const char* kFragmentTexture = R"(#version 330 core
in vec2 vUv;
in float vAlpha;
uniform sampler2D uTexture;
uniform bool uTextureAlpha;
out vec4 fragColour;
void main() {
  vec4 texel = texture(uTexture, vUv);
  fragColour = vec4(texel.rgb, uTextureAlpha ? texel.a : vAlpha);
}
)";

bool& TextureWarningShown() {
  static bool shown = false;
  return shown;
}
constexpr const char* kTextureWarning = "This graphic card cannot Handle 1024x1024 raster textures";

}  // namespace

void RendererGL3D::ForgetTextureWarning() { TextureWarningShown() = false; }

RendererGL3D::RendererGL3D(QOpenGLWidget& widget) : widget_(widget) {}

// The owner makes the context current before destroying the renderer.
RendererGL3D::~RendererGL3D() {
  QObject::disconnect(contextCheck_);
  if (gl_ == nullptr || QOpenGLContext::currentContext() == nullptr) return;
  for (auto& [mesh, objects] : mesh_) FreeBuffer(objects.surface), FreeBuffer(objects.edges);
  for (auto& [tile, objects] : tiles_) {
    FreeBuffer(objects.quad);
    gl_->glDeleteTextures(1, &objects.texture);
  }
  FreeBuffer(axes_);
  FreeBuffer(screen_);
  gl_->glDeleteTextures(1, &textTexture_);
  for (GLuint program : {lightProgram_, progFlat_, progTexture_}) gl_->glDeleteProgram(program);
}

GLuint RendererGL3D::Compile(const char* vertexSource, const char* fragmentSource) {
  const GLuint program = gl_->glCreateProgram();
  for (const auto& [kind, source] : {std::pair{GL_VERTEX_SHADER, vertexSource}, {GL_FRAGMENT_SHADER, fragmentSource}}) {
    const GLuint shader = gl_->glCreateShader(kind);
    gl_->glShaderSource(shader, 1, &source, nullptr);
    gl_->glCompileShader(shader);
    gl_->glAttachShader(program, shader);
    gl_->glDeleteShader(shader);  // freed with the program
  }
  gl_->glLinkProgram(program);
  GLint linked = GL_FALSE;
  gl_->glGetProgramiv(program, GL_LINK_STATUS, &linked);
  if (linked != GL_TRUE) {
    gl_->glDeleteProgram(program);
    return 0;
  }
  return program;
}

void RendererGL3D::ForgetContext() {
  QObject::disconnect(contextCheck_);
  gl_ = nullptr;
  lightProgram_ = progFlat_ = progTexture_ = textTexture_ = 0;
  axes_ = screen_ = Buffer();
  mesh_.clear();
  tiles_.clear();
  hasAxes_ = false;
}

// The programs and the screen quad, once per context; false when GL 3.3 core is not there.
bool RendererGL3D::Prepare() {
  QOpenGLContext* context = QOpenGLContext::currentContext();
  if (context == nullptr) return false;
  if (gl_ == nullptr) {
    gl_ = QOpenGLVersionFunctionsFactory::get<QOpenGLFunctions_3_3_Core>(context);
    if (gl_ == nullptr || !gl_->initializeOpenGLFunctions()) return gl_ = nullptr, false;
    // Qt replaces a widget's context when it changes window; the objects made here go with it.
    contextCheck_ = QObject::connect(context, &QOpenGLContext::aboutToBeDestroyed, [this] { ForgetContext(); });
  }
  if (lightProgram_ != 0) return true;
  lightProgram_ = Compile(kLightVertex, kLightFragment);
  progFlat_ = Compile(kVertexFlat, kFragmentFlat);
  progTexture_ = Compile(kVertexTexture, kFragmentTexture);
  // The text layer: a quad over the whole picture, texture rows top-down.
  const std::vector<TileVertex3D> screen = {{-1, -1, 0, 0, 0, 1}, {1, -1, 0, 0, 1, 1}, {1, 1, 0, 0, 1, 0},
                                            {-1, -1, 0, 0, 0, 1}, {1, 1, 0, 0, 1, 0},  {-1, 1, 0, 0, 0, 0}};
  Carica(screen_, screen);
  gl_->glGenTextures(1, &textTexture_);
  return lightProgram_ != 0 && progFlat_ != 0 && progTexture_ != 0;
}

void RendererGL3D::FreeBuffer(Buffer& buffer) {
  if (buffer.vbo != 0) gl_->glDeleteBuffers(1, &buffer.vbo);
  if (buffer.vao != 0) gl_->glDeleteVertexArrays(1, &buffer.vao);
  buffer = Buffer();
}

namespace {
template <typename Vertex>
void SetAttributes(QOpenGLFunctions_3_3_Core& gl);

template <>
void SetAttributes<MeshVertex3D>(QOpenGLFunctions_3_3_Core& gl) {
  constexpr GLsizei stride = sizeof(MeshVertex3D);
  gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex3D, x)));
  gl.glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(MeshVertex3D, nx)));
  gl.glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(MeshVertex3D, diffuse)));
  for (GLuint a : {0u, 1u, 2u}) gl.glEnableVertexAttribArray(a);
}

template <>
void SetAttributes<LineVertex3D>(QOpenGLFunctions_3_3_Core& gl) {
  gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex3D), nullptr);
  gl.glEnableVertexAttribArray(0);
}

template <>
void SetAttributes<TileVertex3D>(QOpenGLFunctions_3_3_Core& gl) {
  constexpr GLsizei stride = sizeof(TileVertex3D);
  gl.glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TileVertex3D, x)));
  gl.glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                           reinterpret_cast<void*>(offsetof(TileVertex3D, diffuse)));
  gl.glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(TileVertex3D, u)));
  for (GLuint a : {0u, 1u, 2u}) gl.glEnableVertexAttribArray(a);
}
}  // namespace

// Fills the buffer with data (made on first use; the same size updates in place).
template <typename Vertex>
void RendererGL3D::Carica(Buffer& buffer, const std::vector<Vertex>& data) {
  const auto bytes = static_cast<GLsizeiptr>(data.size() * sizeof(Vertex));
  if (buffer.vao == 0) {
    gl_->glGenVertexArrays(1, &buffer.vao);
    gl_->glGenBuffers(1, &buffer.vbo);
    gl_->glBindVertexArray(buffer.vao);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    SetAttributes<Vertex>(*gl_);
    gl_->glBufferData(GL_ARRAY_BUFFER, bytes, data.data(), GL_STATIC_DRAW);
  } else {
    gl_->glBindVertexArray(buffer.vao);
    gl_->glBindBuffer(GL_ARRAY_BUFFER, buffer.vbo);
    if (static_cast<GLsizei>(data.size()) == buffer.vertices)
      gl_->glBufferSubData(GL_ARRAY_BUFFER, 0, bytes, data.data());
    else
      gl_->glBufferData(GL_ARRAY_BUFFER, bytes, data.data(), GL_STATIC_DRAW);
  }
  buffer.vertices = static_cast<GLsizei>(data.size());
  gl_->glBindVertexArray(0);
}

void RendererGL3D::CreateMesh(CMesh3D& mesh, int alpha) {
  MeshObjects& objects = mesh_[&mesh];
  // The vertex data stays built between restores; only its alpha is written anew.
  if (mesh.GetVertexArray().empty())
    mesh.BuildVertices(alpha);
  else
    mesh.ImpostaTrasparenza(alpha);
  Carica(objects.surface, mesh.GetVertexArray());
  if (mesh.edges_) {
    if (mesh.GetEdgeLines().empty()) mesh.BuildEdgeLines();
    Carica(objects.edges, mesh.GetEdgeLines());
  }
}

void RendererGL3D::CreatePlane(CPianoRaster& plane, int alpha) {
  GLint maxSide = 0;
  gl_->glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSide);
  for (int i = 0; i < plane.GetSize(); ++i) {
    CTesseraRaster& tile = *plane.GetAt(i);
    if (tile.vertexCount_ == 0) continue;
    if (maxSide < kTileSide) {
      if (!TextureWarningShown())
        platform::ShowMessage(kTextureWarning, platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                              platform::MessageIcon::Information);
      TextureWarningShown() = true;
      continue;
    }
    tile.BuildVertices(alpha);
    if (tile.GetVertexArray().empty()) continue;
    TileObjects& objects = tiles_[&tile];
    Carica(objects.quad, tile.GetVertexArray());
    if (objects.texture == 0) gl_->glGenTextures(1, &objects.texture);
    gl_->glBindTexture(GL_TEXTURE_2D, objects.texture);
    // 0xAARRGGBB words are B, G, R, A bytes in memory.
    gl_->glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, tile.image_->width, tile.image_->height, 0, GL_BGRA, GL_UNSIGNED_BYTE,
                      tile.image_->pixel.data());
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl_->glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  }
}

bool RendererGL3D::CreateObjects(CScena3D& scene) {
  widget_.makeCurrent();
  if (!Prepare()) return false;
  scene.BuildAxes();
  Carica(axes_, scene.GetAxisVertices());
  hasAxes_ = true;
  for (int g = 0; g < scene.groups_.GetSize(); ++g) {
    CGruppo3D& group = *scene.groups_.GetAt(g);
    for (const auto& plane : group.rasterPlanes_) CreatePlane(*plane, scene.PlanesAlpha());
    for (const auto& mesh : group.mesh_) CreateMesh(*mesh, scene.SolidsAlpha());
  }
  transparencyChanged_ = false;
  return true;
}

void RendererGL3D::ReleaseObjects(CScena3D&) {
  widget_.makeCurrent();
  if (gl_ == nullptr) return;
  for (auto& [mesh, objects] : mesh_) FreeBuffer(objects.surface), FreeBuffer(objects.edges);
  for (auto& [tile, objects] : tiles_) {
    FreeBuffer(objects.quad);
    gl_->glDeleteTextures(1, &objects.texture);
  }
  mesh_.clear();
  tiles_.clear();
  FreeBuffer(axes_);
  hasAxes_ = false;
}

// New alpha in the vertex colours the scene already wrote into its objects' data.
void RendererGL3D::LoadColours(CScena3D& scene) {
  for (int g = 0; g < scene.groups_.GetSize(); ++g) {
    CGruppo3D& group = *scene.groups_.GetAt(g);
    for (const auto& mesh : group.mesh_)
      if (auto it = mesh_.find(mesh.get()); it != mesh_.end()) Carica(it->second.surface, mesh->GetVertexArray());
    for (const auto& plane : group.rasterPlanes_)
      for (int i = 0; i < plane->GetSize(); ++i)
        if (auto it = tiles_.find(plane->GetAt(i)); it != tiles_.end())
          Carica(it->second.quad, plane->GetAt(i)->GetVertexArray());
  }
  transparencyChanged_ = false;
}

}  // namespace preview3d
