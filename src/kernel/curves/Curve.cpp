// Kernel allocation, pools and curve record life: new, free, clone and deep copy by kind.
#include "kernel/curves/Curve.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "kernel/List.h"

// Gives out and takes back the memory of curve records and their geometry, and copies them by
// kind. A request goes to the installed record source or the heap, and VessaFree asks the source
// about ownership to send a block back the right way. Curve, line and arc records also pass
// through a pool counter, while paths, corners and splines are allocated without one. A curve's
// kind selects both the routine that frees its geometry and the one that copies it, so kind and
// geometry have to be changed together. Copies that fail part way release what they had built and
// return null.
VessaPool g_vessaCurvePool;
VessaPool g_vessaLinePool;
VessaPool g_vessaArcPool;
VessaPool g_vessaEdgePool;

namespace {

std::atomic<const VessaRecordSource*> g_recordSource{nullptr};

// A null source or null memory counts as heap memory, so owns is not asked about either.
bool IsSourceMemory(const VessaRecordSource* source, const void* memory) {
  return source && memory && source->owns(memory);
}

// Memory of a record: from the installed source when it has some for this thread, else the heap.
void* VessaRecordAlloc(std::size_t size) {
  // The zero-size substitute matches VessaAlloc, so a record request means the same whether the
  // source or the heap serves it.
  if (const VessaRecordSource* source = g_recordSource.load(std::memory_order_acquire))
    if (void* memory = source->allocate(size == 0 ? 32 : size)) return memory;
  return VessaAlloc(size);
}

}  // namespace

// The release store pairs with the acquire loads, so a thread that sees the pointer also sees the
// struct filled in before it was installed. Ownership is asked only of the source installed now:
// blocks from an earlier source would be taken for heap memory, so give them back before changing
// it.
void VessaSetRecordSource(const VessaRecordSource* source) { g_recordSource.store(source, std::memory_order_release); }

void* VessaAlloc(std::size_t size) { return std::malloc(size == 0 ? 32 : size); }
void* VessaRealloc(void* memory, std::size_t size) {
  // A source's blocks have no size the heap knows: they cannot be resized here.
  if (IsSourceMemory(g_recordSource.load(std::memory_order_acquire), memory)) return nullptr;
  return std::realloc(memory, size);
}
void VessaFree(void* memory) {
  // Loaded once, so the ownership test and the release use the same source even if another thread
  // installs a new one in between.
  const VessaRecordSource* source = g_recordSource.load(std::memory_order_acquire);
  if (IsSourceMemory(source, memory))
    source->release(memory);
  else
    std::free(memory);
}

void** VessaAllocPointerArray(int n) {
  if (n <= 0) return nullptr;
  return static_cast<void**>(std::calloc(static_cast<std::size_t>(n), sizeof(void*)));
}

void* VessaPoolAlloc(VessaPool& pool, std::size_t size) {
  void* r = VessaRecordAlloc(size);
  // Only a successful allocation is counted, which keeps the counter matched with VessaPoolFree,
  // where a null record returns before the decrement.
  if (r) ++pool.live;
  return r;
}

void VessaPoolFree(void* record, VessaPool& pool, void (*freeGeometry)(void*)) {
  if (!record) return;
  // Runs while the record is still intact, because the callback reads the geometry pointer and
  // kind out of it.
  if (freeGeometry) freeGeometry(record);
  --pool.live;
  VessaFree(record);
}

// The record comes back uninitialised. Its geometry must be set, at least to null, before
// VessaCurveFree sees it, or a garbage pointer would be freed.
VessaCurve* VessaCurveAlloc() { return static_cast<VessaCurve*>(VessaPoolAlloc(g_vessaCurvePool, sizeof(VessaCurve))); }

VessaCurve* VessaCurveNew() {
  VessaCurve* c = VessaCurveAlloc();
  if (!c) return nullptr;
  *c = VessaCurve{};
  c->kind = kVessaLine;
  c->geometry = nullptr;
  c->userWord = 0;
  return c;
}

void VessaCurveFreeGeometry(VessaCurve* c) {
  if (!c || !c->geometry) return;
  // The kind decides how the geometry pointer is interpreted, so it must not change while geometry
  // of the old kind is still attached.
  switch (c->kind) {
    case kVessaLine:
      VessaLineFree(VessaCurveLine(c));
      break;
    case kVessaArc:
      VessaArcFree(VessaCurveArc(c));
      break;
    case kVessaPath:
      VessaPathFree(VessaCurvePath(c));
      break;
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      VessaSplineFree(VessaCurveSpline(c));
      break;
    case kVessaCorner:
      VessaFree(c->geometry);
      break;
    // A kind without its own case is released as one flat block; anything that block owned would
    // have to be freed by a case added here. CopyGeometry has no such fallback and returns null,
    // so a curve of such a kind cannot be cloned while it has geometry.
    default:
      VessaFree(c->geometry);
      break;
  }
  // Clearing the pointer lets the curve live on without geometry, and a later VessaCurveFree will
  // not free the same block twice.
  c->geometry = nullptr;
}

void VessaCurveFree(VessaCurve* c) {
  VessaPoolFree(c, g_vessaCurvePool, [](void* r) { VessaCurveFreeGeometry(static_cast<VessaCurve*>(r)); });
}

void VessaCurveFreeData(void* c) { VessaCurveFree(static_cast<VessaCurve*>(c)); }

// Dispatches to the deep copy for the kind. Null can mean no geometry, an unhandled kind or a
// failed allocation; VessaCurveCopyInto tells the first from the others by looking at the source.
// A new kind needs a case both here and in VessaCurveFreeGeometry.
static void* CopyGeometry(const VessaCurve* s) {
  if (!s->geometry) return nullptr;
  switch (s->kind) {
    case kVessaLine:
      return VessaLineClone(VessaCurveLine(s));
    case kVessaArc:
      return VessaArcCopy(VessaCurveArc(s));
    case kVessaPath:
      return VessaPathCopy(VessaCurvePath(s));
    case kVessaRationalSpline:
    case kVessaBSpline:
    case kVessaSplineVariant:
      return VessaSplineCopy(VessaCurveSpline(s));
    case kVessaCorner:
      return VessaCornerCopy(VessaCurveCorner(s));
    default:
      return nullptr;
  }
}

bool VessaCurveCopyInto(const VessaCurve* s, VessaCurve* t) {
  if (!s || !t) return false;
  t->kind = s->kind;
  t->start = s->start;
  t->end = s->end;
  t->extents = s->extents;
  t->userWord = s->userWord;
  // The target's previous geometry pointer is overwritten without being freed, so the target must
  // not own geometry on entry. That also lets VessaCurveClone pass a record fresh from
  // VessaCurveAlloc.
  t->geometry = CopyGeometry(s);
  // A null result is a success only when the source had no geometry to copy.
  return t->geometry != nullptr || s->geometry == nullptr;
}

VessaCurve* VessaCurveClone(const VessaCurve* s) {
  if (!s) return nullptr;
  VessaCurve* c = VessaCurveAlloc();
  if (!c) return nullptr;
  if (!VessaCurveCopyInto(s, c)) {
    c->geometry = nullptr;
    // Freeing through the pool also takes back the live count added by VessaCurveAlloc.
    VessaCurveFree(c);
    return nullptr;
  }
  return c;
}

void VessaCurveCopyUserWord(const VessaCurve* s, VessaCurve* t) {
  if (s && t) t->userWord = s->userWord;
}

// Lines.
VessaLine* VessaLineAlloc() { return static_cast<VessaLine*>(VessaPoolAlloc(g_vessaLinePool, sizeof(VessaLine))); }
void VessaLineFree(VessaLine* l) { VessaPoolFree(l, g_vessaLinePool, nullptr); }
void VessaLineSet(const VessaPoint& p0, const VessaPoint& p1, VessaLine* l) {
  if (l) *l = {p0.x, p0.y, p1.x, p1.y};
}
VessaLine* VessaLineNew(const VessaPoint& p0, const VessaPoint& p1) {
  VessaLine* l = VessaLineAlloc();
  // VessaLineSet ignores a null target, so a failed allocation simply comes back as null.
  VessaLineSet(p0, p1, l);
  return l;
}
VessaLine* VessaLineClone(const VessaLine* s) {
  if (!s) return nullptr;
  VessaLine* l = VessaLineAlloc();
  if (l) *l = *s;
  return l;
}
void VessaLineCopy(const VessaLine* s, VessaLine* t) {
  if (s && t) *t = *s;
}

// Arcs.
VessaArc* VessaArcAlloc() {
  auto* a = static_cast<VessaArc*>(VessaPoolAlloc(g_vessaArcPool, sizeof(VessaArc)));
  // Arcs start from their default values, unlike line records, which VessaLineAlloc leaves unset.
  if (a) *a = VessaArc{};
  return a;
}
void VessaArcFree(VessaArc* a) { VessaPoolFree(a, g_vessaArcPool, nullptr); }
VessaArc* VessaArcCopy(const VessaArc* s) {
  if (!s) return nullptr;
  VessaArc* a = VessaArcAlloc();
  if (a) *a = *s;
  return a;
}
void VessaArcCopyInto(const VessaArc* s, VessaArc* d) {
  if (s && d) *d = *s;
}
void VessaArcCopyGeometry(const VessaArc* s, VessaArc* d) {
  if (!s || !d) return;
  // Copied field by field so that anything else stored in the destination record keeps its value,
  // unlike the whole assignment in VessaArcCopyInto.
  d->start = s->start;
  d->bulge = s->bulge;
  d->end = s->end;
}

// Vertex arrays and paths.
// Spare vertices a growing array takes beyond what was asked for.
constexpr int kVertexGrowSlack = 10;

// Three doubles per vertex, less the bulge the last one does not have: capacity 4 needs 4 * 3 - 1
// = 11. The capacity must be at least 1, since 0 would wrap round to a huge unsigned size; callers
// test for that first.
static std::size_t VertexDoubles(int capacity) { return static_cast<std::size_t>(capacity) * 3 - 1; }

bool VessaVertexArrayInit(VessaVertexArray* a, int capacity, int count) {
  if (!a) return false;
  a->capacity = capacity;
  a->count = count;
  a->vertices = nullptr;
  if (capacity <= 0) return true;
  a->vertices = static_cast<double*>(VessaRecordAlloc(VertexDoubles(capacity) * sizeof(double)));
  if (!a->vertices) {
    // Zeroed so that a failed array never claims room it has no storage for.
    a->capacity = a->count = 0;
    return false;
  }
  return true;
}

VessaVertexArray* VessaVertexArrayNew(VessaVertexArray* record, int capacity) {
  VessaVertexArray* a = record;
  if (!a) a = static_cast<VessaVertexArray*>(VessaAlloc(sizeof(VessaVertexArray)));
  if (!a) return nullptr;
  if (!VessaVertexArrayInit(a, capacity, 0)) {
    // Only a record allocated here is freed; one passed in still belongs to the caller.
    if (!record) VessaFree(a);
    return nullptr;
  }
  return a;
}

bool VessaVertexArrayCopyVertices(const VessaVertexArray* s, VessaVertexArray* t) {
  if (!s || !t || s->count > t->capacity) return false;
  // The bulge slot after the last copied vertex is not transferred, as no segment starts there
  // yet. An empty source skips the copy because VertexDoubles(0) is not a valid size.
  if (s->count > 0) std::memcpy(t->vertices, s->vertices, VertexDoubles(s->count) * sizeof(double));
  t->count = s->count;
  return true;
}

VessaVertexArray* VessaVertexArrayClone(const VessaVertexArray* s) {
  if (!s) return nullptr;
  // Takes the source's capacity rather than its count, so the clone has the same spare room and
  // the vertex copy always fits.
  VessaVertexArray* a = VessaVertexArrayNew(nullptr, s->capacity);
  if (!a) return nullptr;
  VessaVertexArrayCopyVertices(s, a);
  return a;
}

void VessaVertexArrayFreeVertices(VessaVertexArray* a) {
  if (!a) return;
  VessaFree(a->vertices);
  a->vertices = nullptr;
  a->capacity = a->count = 0;
}

void VessaVertexArrayFree(VessaVertexArray* a) {
  if (!a) return;
  VessaFree(a->vertices);
  // Frees the array record itself, so this is only for separately allocated arrays such as
  // subpaths. A path's main array is embedded in the path record and goes through
  // VessaVertexArrayFreeVertices.
  VessaFree(a);
}

// Vertices from a record source cannot be resized where they are: they move to the heap.
static double* ResizeVertices(double* vertices, int oldCapacity, int capacity) {
  const std::size_t bytes = VertexDoubles(capacity) * sizeof(double);
  // Null vertices of an empty array count as heap memory, and realloc of null then acts as a first
  // allocation.
  if (!IsSourceMemory(g_recordSource.load(std::memory_order_acquire), vertices))
    return static_cast<double*>(VessaRealloc(vertices, bytes));
  auto* moved = static_cast<double*>(VessaAlloc(bytes));
  if (!moved) return nullptr;
  if (oldCapacity > 0) std::memcpy(moved, vertices, VertexDoubles(oldCapacity) * sizeof(double));
  // Released only after the copy; if the new block cannot be had, the old vertices stay valid and
  // owned by the array.
  VessaFree(vertices);
  return moved;
}

VessaVertexArray* VessaVertexArrayGrow(VessaVertexArray* a, int n) {
  if (!a || n < 0) return nullptr;
  if (n <= a->capacity - a->count) return a;
  // Keeps the int sum count + n + slack below from overflowing.
  if (n > std::numeric_limits<int>::max() - kVertexGrowSlack - a->count) return nullptr;
  // At least ten spare vertices, and at least half again the old capacity: a path built one
  // vertex at a time (tessellation, sampling) then reallocates a logarithmic number of times
  // instead of once every ten vertices.
  const long long wanted =
      std::max<long long>(a->count + n + kVertexGrowSlack, a->capacity + static_cast<long long>(a->capacity) / 2);
  // With a full array and n = 1, capacity 10 grows to max(21, 15) = 21 and capacity 100 to
  // max(111, 150) = 150. The half-again term can pass the int range for huge arrays, hence the
  // long long arithmetic and the clamp.
  const int capacity = static_cast<int>(std::min<long long>(wanted, std::numeric_limits<int>::max()));
  double* v = ResizeVertices(a->vertices, a->capacity, capacity);
  // The array is still untouched here, so the caller keeps a usable outline after a failed growth.
  if (!v) return nullptr;
  a->vertices = v;
  a->capacity = capacity;
  return a;
}

VessaPath* VessaPathNewRecord(int capacity) {
  auto* p = static_cast<VessaPath*>(VessaRecordAlloc(sizeof(VessaPath)));
  if (!p) return nullptr;
  p->subpaths = nullptr;
  if (!VessaVertexArrayInit(&p->main, capacity, 0)) {
    VessaFree(p);
    return nullptr;
  }
  return p;
}

void VessaPathFree(VessaPath* p) {
  if (!p) return;
  VessaVertexArrayFreeVertices(&p->main);
  VessaListFreeAll(p->subpaths, [](void* a) { VessaVertexArrayFree(static_cast<VessaVertexArray*>(a)); });
  VessaFree(p);
}

VessaPath* VessaPathCopy(const VessaPath* s) {
  if (!s) return nullptr;
  VessaPath* p = VessaPathNewRecord(s->main.capacity);
  if (!p) return nullptr;
  VessaVertexArrayCopyVertices(&s->main, &p->main);
  if (s->subpaths) {
    p->subpaths = VessaListNew();
    if (!p->subpaths) {
      VessaPathFree(p);
      return nullptr;
    }
    for (VessaListNode* n = s->subpaths->first; n; n = n->next) {
      VessaVertexArray* a = VessaVertexArrayClone(static_cast<const VessaVertexArray*>(n->data));
      if (!a || !VessaListAppend(p->subpaths, a)) {
        // This outline is not in the list yet, so VessaPathFree would miss it; the ones appended
        // earlier are freed with the path.
        VessaVertexArrayFree(a);
        VessaPathFree(p);
        return nullptr;
      }
    }
  }
  return p;
}

// Corners.
VessaCorner* VessaCornerNew(const VessaPoint& point, const VessaPoint& entry, const VessaPoint& exit) {
  auto* c = static_cast<VessaCorner*>(VessaAlloc(sizeof(VessaCorner)));
  if (c) *c = {point, entry, exit};
  return c;
}
VessaCorner* VessaCornerCopy(const VessaCorner* s) { return s ? VessaCornerNew(s->point, s->entry, s->exit) : nullptr; }

// Spline records.
VessaSpline* VessaSplineNew(int n, int k) {
  if (n <= 0 || k <= 0) return nullptr;
  auto* s = static_cast<VessaSpline*>(VessaAlloc(sizeof(VessaSpline)));
  if (!s) return nullptr;
  s->points = static_cast<double*>(VessaAlloc(sizeof(double) * 3 * static_cast<std::size_t>(n)));
  s->knots = static_cast<double*>(VessaAlloc(sizeof(double) * static_cast<std::size_t>(n + k)));
  s->extrema = nullptr;
  s->offset = 0;
  s->count = n;
  s->order = k;
  s->extremaCount = -1;
  // Tested only after all fields are set, so VessaSplineFree finds either a valid block or null in
  // each pointer. For n = 4 and k = 4 the arrays hold 12 and 8 doubles, whose contents the caller
  // must fill.
  if (!s->points || !s->knots) {
    VessaSplineFree(s);
    return nullptr;
  }
  return s;
}

bool VessaSplineCopyExtrema(const VessaSpline* s, VessaSpline* t) {
  if (!s || !t) return false;
  // The target's old table goes first, so source and target must be different records.
  VessaFree(t->extrema);
  t->extrema = nullptr;
  t->extremaCount = s->extremaCount;
  if (s->extremaCount < 0) return true;
  if (s->extremaCount == 0 || !s->extrema) return true;
  std::size_t bytes = sizeof(VessaCurvatureExtremum) * static_cast<std::size_t>(s->extremaCount);
  t->extrema = static_cast<VessaCurvatureExtremum*>(VessaAlloc(bytes));
  if (!t->extrema) {
    // The count goes back to -1 so that it does not promise entries that could not be allocated.
    t->extremaCount = -1;
    return false;
  }
  std::memcpy(t->extrema, s->extrema, bytes);
  return true;
}

VessaSpline* VessaSplineCopy(const VessaSpline* s) {
  if (!s) return nullptr;
  // VessaSplineNew refuses a count or order below 1, so copying such a spline yields null.
  VessaSpline* c = VessaSplineNew(s->count, s->order);
  if (!c) return nullptr;
  std::memcpy(c->points, s->points, sizeof(double) * 3 * static_cast<std::size_t>(s->count));
  std::memcpy(c->knots, s->knots, sizeof(double) * static_cast<std::size_t>(s->count + s->order));
  c->offset = s->offset;
  if (!VessaSplineCopyExtrema(s, c)) {
    VessaSplineFree(c);
    return nullptr;
  }
  return c;
}

void VessaSplineFree(VessaSpline* s) {
  if (!s) return;
  VessaFree(s->points);
  VessaFree(s->knots);
  VessaFree(s->extrema);
  VessaFree(s);
}

double* VessaSplineGetPoints(const VessaSpline* s) { return s ? s->points : nullptr; }
int VessaSplineGetCount(const VessaSpline* s) { return s ? s->count : 0; }
int VessaSplineGetOrder(const VessaSpline* s) { return s ? s->order : 0; }
void VessaSplineSetOffset(VessaSpline* s, double offset) {
  if (s) s->offset = offset;
}
