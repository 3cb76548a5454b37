// GLU's polygon tessellator behind CTassellatore3D: contours in, triangles, strips and fans back
// as triangles facing along the outline's normal. All state of a run lives in one session object
// that GLU hands back to every callback, so runs on different threads never meet.
#include <GL/glu.h>

#include <array>
#include <deque>
#include <memory>
#include <vector>

#include "drawing/values/Tolerances3D.h"
#include "wing/geometry3d/Poligono3D.h"
#include "wing/geometry3d/Vector3D.h"
#include "wing/tessellation/Tessellate.h"

namespace {

struct GluSession {
  GluSession(CArrayOggetti3D& t, CArrayPoligoni3D& l) : triangles(t), loops(l) {}
  CArrayOggetti3D& triangles;
  CArrayPoligoni3D& loops;
  GLenum primitive = 0;
  std::vector<CPunto3D> vertices;  // reported since the current primitive began
  // Input and combined vertices; a deque never moves them, and GLU keeps their addresses until
  // the polygon ends.
  std::deque<std::array<GLdouble, 3>> records;
  bool failed = false;
};

GluSession& SessionOf(void* data) { return *static_cast<GluSession*>(data); }

// GLU calls these from C: nothing may be thrown through it, so a failure is only recorded.
void GLAPIENTRY OnBegin(GLenum type, void* data) {
  GluSession& s = SessionOf(data);
  s.primitive = type;
  s.vertices.clear();
}

void GLAPIENTRY OnVertex(void* vertex, void* data) {
  GluSession& s = SessionOf(data);
  const GLdouble* xyz = static_cast<const GLdouble*>(vertex);
  try {
    s.vertices.emplace_back(xyz[0], xyz[1], xyz[2]);
  } catch (...) {
    s.failed = true;
  }
}

void GLAPIENTRY OnEnd(void* data) {
  GluSession& s = SessionOf(data);
  try {
    wing::ConvertGluPrimitive(s.primitive, s.vertices, s.triangles, s.loops);
  } catch (...) {
    s.failed = true;
  }
  s.vertices.clear();
}

void GLAPIENTRY OnError(GLenum /*code: every error fails the run alike*/, void* data) { SessionOf(data).failed = true; }

void GLAPIENTRY OnCombine(GLdouble coords[3], void* /*neighbours*/[4], GLfloat /*weights*/[4], void** out, void* data) {
  GluSession& s = SessionOf(data);
  try {
    s.records.push_back({coords[0], coords[1], coords[2]});
    *out = s.records.back().data();
  } catch (...) {
    s.failed = true;
    *out = nullptr;
  }
}

struct TessDeleter {
  void operator()(GLUtesselator* t) const { gluDeleteTess(t); }
};

void SetCallbacks(GLUtesselator* tess) {
  // GLU takes every callback as void (*)(void) and calls it with the signature its kind implies.
  gluTessCallback(tess, GLU_TESS_BEGIN_DATA, reinterpret_cast<_GLUfuncptr>(&OnBegin));
  gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<_GLUfuncptr>(&OnVertex));
  gluTessCallback(tess, GLU_TESS_END_DATA, reinterpret_cast<_GLUfuncptr>(&OnEnd));
  gluTessCallback(tess, GLU_TESS_ERROR_DATA, reinterpret_cast<_GLUfuncptr>(&OnError));
  gluTessCallback(tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<_GLUfuncptr>(&OnCombine));
}

// Every point of a contour but its closing one (a repeat of the first).
int ContourPointCount(const CPoligono3D& p) {
  const int count = p.GetSize();
  if (count >= 2 && p.GetAt(count - 1)->DistanzaManhattan(*p.GetAt(0)) < wing3d::kPointEqual) return count - 1;
  return count;
}

// GLU's triangles face along the normal it is given; any that does not is turned round, so the
// output agrees with the outline whatever GLU did.
void FaceAlong(CArrayOggetti3D& triangles, const CPunto3D& normal) {
  for (int i = 0; i < triangles.GetSize(); ++i) {
    CTriangolo3D& t = *triangles.GetAt(i);
    if (wing::Dot3D(t.GetNormale(), normal) >= 0.0) continue;
    std::swap(t.v[1], t.v[2]);
    t.Invalida();
  }
}

void AddTriangle(CArrayOggetti3D& triangles, const CPunto3D& a, const CPunto3D& b, const CPunto3D& c) {
  auto t = std::make_unique<CTriangolo3D>();
  t->v[0] = a;
  t->v[1] = b;
  t->v[2] = c;
  if (!t->HaVerticiCoincidenti()) triangles.Aggiungi(std::move(t));
}

}  // namespace

void wing::ConvertGluPrimitive(unsigned type, const std::vector<CPunto3D>& v, CArrayOggetti3D& triangles,
                               CArrayPoligoni3D& loops) {
  const std::size_t n = v.size();
  switch (type) {
    case GL_TRIANGLES:
      for (std::size_t i = 0; i + 2 < n; i += 3) AddTriangle(triangles, v[i], v[i + 1], v[i + 2]);
      break;
    case GL_TRIANGLE_STRIP:
      // Every second triangle of a strip runs backwards; swapping its first two vertices keeps
      // all of them turning the same way.
      for (std::size_t i = 2; i < n; ++i) {
        if (i % 2 == 0)
          AddTriangle(triangles, v[i - 2], v[i - 1], v[i]);
        else
          AddTriangle(triangles, v[i - 1], v[i - 2], v[i]);
      }
      break;
    case GL_TRIANGLE_FAN:
      for (std::size_t i = 2; i < n; ++i) AddTriangle(triangles, v[0], v[i - 1], v[i]);
      break;
    case GL_LINE_LOOP:
      if (n >= 3) {
        CPoligono3D* loop = loops.AggiungiNuovo();
        for (const CPunto3D& p : v) loop->Aggiungi(p);
        loop->Aggiungi(v[0]);
      }
      break;
    default:
      break;
  }
}

bool CTassellatore3D::RunGlu(const std::vector<const CPoligono3D*>& contours, Winding rule, const CPunto3D& normal) {
  Azzera();
  std::unique_ptr<GLUtesselator, TessDeleter> tess(gluNewTess());
  if (!tess) return false;
  GluSession session(triangles_, polygons_);
  SetCallbacks(tess.get());
  gluTessProperty(tess.get(), GLU_TESS_WINDING_RULE,
                  rule == Winding::kNonZero ? GLU_TESS_WINDING_NONZERO : GLU_TESS_WINDING_POSITIVE);
  // The outline's own normal fixes the plane and the sense of the winding numbers: an outline
  // counter-clockwise about it winds +1, a reversed hole inside it back to 0.
  gluTessNormal(tess.get(), normal.x, normal.y, normal.z);
  gluTessBeginPolygon(tess.get(), &session);
  for (const CPoligono3D* contour : contours) {
    gluTessBeginContour(tess.get());
    for (int i = 0; i < ContourPointCount(*contour); ++i) {
      const CPunto3D& p = *contour->GetAt(i);
      session.records.push_back({p.x, p.y, p.z});
      gluTessVertex(tess.get(), session.records.back().data(), session.records.back().data());
    }
    gluTessEndContour(tess.get());
  }
  gluTessEndPolygon(tess.get());
  if (session.failed) {
    Azzera();
    return false;
  }
  FaceAlong(triangles_, normal);
  triangles_.EliminaTriangoliPiatti();
  return true;
}
