// CTaglioMesh entry points: difference, intersection and plane cut of closed triangle surfaces.
// (Being built: the routines refuse to run until their steps are in place.)
#include "wing/TaglioMesh.h"

#include <stdexcept>

int CTaglioMesh::Differenza(const CStlParte&, const CStlParte&, CArrayStlParti&, bool) {
  throw std::logic_error("not built");
}
int CTaglioMesh::Intersezione(const CStlParte&, const CStlParte&, CArrayStlParti&, bool) {
  throw std::logic_error("not built");
}
int CTaglioMesh::TaglioPiano(const CStlParte&, double, CArrayStlParti&, int, bool) {
  throw std::logic_error("not built");
}
int CreaPrismaDaProfilo(CArrayStlParti&, const CCadElement&, double, double, double) {
  throw std::logic_error("not built");
}
int CreaPrismaCerchio(CArrayStlParti&, double, double, double, double, double, double) {
  throw std::logic_error("not built");
}
