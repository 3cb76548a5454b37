// Kernel memory, record pools and the life of a curve record: allocation, freeing and cloning.
// Pools have no cache: every take allocates and every return frees, and a live counter per pool
// lets tests prove that a sequence of operations leaks nothing.
#pragma once
#include <atomic>
#include <cstddef>

#include "kernel/Records.h"

// Memory of kernel records and the arrays they own. VessaAlloc(0) gives a 32-byte block.
void* VessaAlloc(std::size_t size);
void* VessaRealloc(void* memory, std::size_t size);
void VessaFree(void* memory);
// Zero-filled array of n pointers; null when n <= 0.
void** VessaAllocPointerArray(int n);

// Record memory from elsewhere: the drawing model gives the curves it builds while reading a
// container memory cut from the read's arena. allocate gives null when it has nothing for this
// thread (the heap is used then); owns tells its memory from the heap's, from any thread, and
// release takes it back. Only curve, line, arc and path records and path vertices are taken from
// it; VessaFree gives such memory back to it, VessaRealloc refuses it (null).
struct VessaRecordSource {
  void* (*allocate)(std::size_t bytes);
  bool (*owns)(const void* memory);
  void (*release)(void* memory);
};
// Installs source for the process (null: none); it must stay valid while memory it gave is alive.
void VessaSetRecordSource(const VessaRecordSource* source);

// A record pool of capacity 0: a live-record counter around plain allocation.
struct VessaPool {
  std::atomic<long> live{0};
};
extern VessaPool g_vessaCurvePool;
extern VessaPool g_vessaLinePool;
extern VessaPool g_vessaArcPool;
extern VessaPool g_vessaEdgePool;

void* VessaPoolAlloc(VessaPool& pool, std::size_t size);
// Calls freeGeometry on the record first when given; null record does nothing.
void VessaPoolFree(void* record, VessaPool& pool, void (*freeGeometry)(void*));

// Curve records.
VessaCurve* VessaCurveAlloc();
// Kind 0, no geometry, user word 0; null when memory runs out.
VessaCurve* VessaCurveNew();
// The one way to destroy a curve: frees its geometry and the record. Null does nothing.
void VessaCurveFree(VessaCurve* curve);
void VessaCurveFreeGeometry(VessaCurve* curve);
// Independent deep copy, or null.
VessaCurve* VessaCurveClone(const VessaCurve* curve);
// Kind, positions, extents, user word and a deep copy of the geometry; false when the copy fails
// (target then has no geometry).
bool VessaCurveCopyInto(const VessaCurve* source, VessaCurve* target);
void VessaCurveCopyUserWord(const VessaCurve* source, VessaCurve* target);
// Frees with VessaCurveFree; for VessaListFreeAll.
void VessaCurveFreeData(void* curve);

// Line records (kind 0 geometry).
VessaLine* VessaLineAlloc();
void VessaLineFree(VessaLine* line);
VessaLine* VessaLineNew(const VessaPoint& p0, const VessaPoint& p1);
void VessaLineSet(const VessaPoint& p0, const VessaPoint& p1, VessaLine* line);
VessaLine* VessaLineClone(const VessaLine* line);
void VessaLineCopy(const VessaLine* source, VessaLine* target);

// Arc records (kind 1 geometry); the arithmetic of arcs is in Arc.h.
VessaArc* VessaArcAlloc();
void VessaArcFree(VessaArc* arc);
VessaArc* VessaArcCopy(const VessaArc* arc);
void VessaArcCopyInto(const VessaArc* source, VessaArc* destination);
// The five numbers only; nothing when either is null.
void VessaArcCopyGeometry(const VessaArc* source, VessaArc* destination);

// Vertex arrays and path records (kind 2 geometry); the arithmetic of paths is in Path.h.
bool VessaVertexArrayInit(VessaVertexArray* array, int capacity, int count);
VessaVertexArray* VessaVertexArrayNew(VessaVertexArray* record, int capacity);
VessaVertexArray* VessaVertexArrayClone(const VessaVertexArray* array);
bool VessaVertexArrayCopyVertices(const VessaVertexArray* source, VessaVertexArray* target);
void VessaVertexArrayFree(VessaVertexArray* array);
void VessaVertexArrayFreeVertices(VessaVertexArray* array);
// Ensures room for n more vertices (at least count + n + 10, and at least half again the old
// capacity, so one-at-a-time appends stay linear); null when it cannot grow.
VessaVertexArray* VessaVertexArrayGrow(VessaVertexArray* array, int n);
VessaPath* VessaPathNewRecord(int capacity);
VessaPath* VessaPathCopy(const VessaPath* path);
void VessaPathFree(VessaPath* path);

// Corner records (kind 6 geometry).
VessaCorner* VessaCornerNew(const VessaPoint& point, const VessaPoint& entry, const VessaPoint& exit);
VessaCorner* VessaCornerCopy(const VessaCorner* corner);

// Spline records (kinds 3, 4, 5 geometry); evaluation is in Spline.h.
VessaSpline* VessaSplineNew(int n, int k);
VessaSpline* VessaSplineCopy(const VessaSpline* spline);
bool VessaSplineCopyExtrema(const VessaSpline* source, VessaSpline* target);
void VessaSplineFree(VessaSpline* spline);
double* VessaSplineGetPoints(const VessaSpline* spline);
int VessaSplineGetCount(const VessaSpline* spline);
int VessaSplineGetOrder(const VessaSpline* spline);
void VessaSplineSetOffset(VessaSpline* spline, double offset);
