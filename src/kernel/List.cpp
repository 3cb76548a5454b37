// Doubly linked list of untyped pointers.
#include "kernel/List.h"

#include <algorithm>
#include <cstdlib>

#include "kernel/curves/Curve.h"

namespace {

// Lists and their nodes are the kernel's most frequent small blocks (every chain, crossing list
// and result list, one node per item): blocks of their one size are kept per thread, up to
// kKeepUpTo, for the next list or node instead of going back to the heap each time. Sanitizer
// builds use the heap throughout, so that a node used after its list freed it is still caught.
constexpr std::size_t kBlockSize = std::max(sizeof(VessaList), sizeof(VessaListNode));
constexpr int kKeepUpTo = 4096;

struct FreeBlock {
  FreeBlock* next;
};

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
void* TakeBlock() { return VessaAlloc(kBlockSize); }
void GiveBlock(void* block) { VessaFree(block); }
#else
// Plain data, so that it stays usable while the thread's other objects are destroyed; the
// drain below empties it at thread exit and from then on every block goes to the heap.
struct BlockCache {
  FreeBlock* top;
  int count;
  bool closed;
};
thread_local BlockCache t_cache{nullptr, 0, false};

struct CacheDrain {
  bool armed = false;  // set on use: the first use constructs it and so has it run at thread exit
  ~CacheDrain() {
    t_cache.closed = true;
    while (FreeBlock* b = t_cache.top) {
      t_cache.top = b->next;
      std::free(b);
    }
    t_cache.count = 0;
  }
};
thread_local CacheDrain t_drain;

void* TakeBlock() {
  BlockCache& c = t_cache;
  if (FreeBlock* b = c.top) {
    c.top = b->next;
    --c.count;
    return b;
  }
  t_drain.armed = true;
  return std::malloc(kBlockSize);
}

void GiveBlock(void* block) {
  if (!block) return;
  BlockCache& c = t_cache;
  if (c.closed || c.count >= kKeepUpTo) {
    std::free(block);
    return;
  }
  t_drain.armed = true;
  auto* b = static_cast<FreeBlock*>(block);
  b->next = c.top;
  c.top = b;
  ++c.count;
}
#endif

}  // namespace

VessaList* VessaListNew() {
  auto* l = static_cast<VessaList*>(TakeBlock());
  if (l) *l = {nullptr, nullptr, 0};
  return l;
}

VessaList* VessaListClear(VessaList* list) {
  if (!list) return nullptr;
  VessaListNode* n = list->first;
  while (n) {
    VessaListNode* next = n->next;
    GiveBlock(n);
    n = next;
  }
  *list = {nullptr, nullptr, 0};
  return nullptr;
}

void VessaListFree(VessaList* list) {
  if (!list) return;
  VessaListClear(list);
  GiveBlock(list);
}

void VessaListFreeAll(VessaList* list, VessaDataFn freeData) {
  if (!list) return;
  if (freeData) VessaListForEach(list, freeData);
  VessaListFree(list);
}

VessaListNode* VessaListFirst(const VessaList* list) { return list ? list->first : nullptr; }
VessaListNode* VessaListNext(const VessaListNode* node) { return node ? node->next : nullptr; }
void* VessaListData(const VessaListNode* node) { return node ? node->data : nullptr; }
void* VessaListFirstData(const VessaList* list) { return VessaListData(VessaListFirst(list)); }
void* VessaListNextData(const VessaListNode* node) { return VessaListData(VessaListNext(node)); }
void* VessaListNextData(const VessaList* list) { return list && list->last ? list->last->data : nullptr; }

void VessaListForEach(const VessaList* list, VessaDataFn fn) {
  if (!list || !fn) return;
  for (VessaListNode* n = list->first; n;) {
    VessaListNode* next = n->next;  // fn may free the datum, never the node
    fn(n->data);
    n = next;
  }
}

VessaListNode* VessaListFind(const VessaList* list, const void* data) {
  if (!list) return nullptr;
  for (VessaListNode* n = list->first; n; n = n->next)
    if (n->data == data) return n;
  return nullptr;
}

static VessaListNode* NewNode(void* data) {
  auto* n = static_cast<VessaListNode*>(TakeBlock());
  if (n) *n = {nullptr, nullptr, data};
  return n;
}

VessaListNode* VessaListInsertAfter(VessaList* list, VessaListNode* node, void* data) {
  if (!list) return nullptr;
  VessaListNode* n = NewNode(data);
  if (!n) return nullptr;
  if (!node) {  // at the front
    n->next = list->first;
    if (list->first)
      list->first->previous = n;
    else
      list->last = n;
    list->first = n;
  } else {
    n->previous = node;
    n->next = node->next;
    if (node->next)
      node->next->previous = n;
    else
      list->last = n;
    node->next = n;
  }
  ++list->count;
  return n;
}

VessaListNode* VessaListInsertBefore(VessaList* list, VessaListNode* node, void* data) {
  if (!list) return nullptr;
  if (!node) return VessaListInsertAfter(list, list->last, data);  // at the end
  return VessaListInsertAfter(list, node->previous, data);
}

VessaListNode* VessaListAppend(VessaList* list, void* data) {
  return list ? VessaListInsertAfter(list, list->last, data) : nullptr;
}

VessaListNode* VessaListAdd(VessaList* list, void* data, bool atFront) {
  return atFront ? VessaListInsertAfter(list, nullptr, data) : VessaListAppend(list, data);
}

void VessaListRemoveNode(VessaList* list, VessaListNode* node) {
  if (!list || !node) return;
  if (node->previous)
    node->previous->next = node->next;
  else
    list->first = node->next;
  if (node->next)
    node->next->previous = node->previous;
  else
    list->last = node->previous;
  --list->count;
  GiveBlock(node);
}

void VessaListRemoveFirst(VessaList* list) {
  if (list) VessaListRemoveNode(list, list->first);
}
void VessaListRemoveLast(VessaList* list) {
  if (list) VessaListRemoveNode(list, list->last);
}

bool VessaListRemoveData(VessaList* list, const void* data) {
  VessaListNode* n = VessaListFind(list, data);
  if (!n) return false;
  VessaListRemoveNode(list, n);
  return true;
}

void VessaListMoveToFront(VessaList* list, VessaListNode* node) {
  if (!list || !node || list->first == node) return;
  node->previous->next = node->next;
  if (node->next)
    node->next->previous = node->previous;
  else
    list->last = node->previous;
  node->previous = nullptr;
  node->next = list->first;
  list->first->previous = node;
  list->first = node;
}

VessaList* VessaListConcat(VessaList* list, VessaList* other) {
  if (!list) return nullptr;
  if (!other || !other->first || other == list) return list;
  if (list->last) {
    list->last->next = other->first;
    other->first->previous = list->last;
  } else {
    list->first = other->first;
  }
  list->last = other->last;
  list->count += other->count;
  *other = {nullptr, nullptr, 0};
  return list;
}

VessaList* VessaListReverse(VessaList* list) {
  if (!list || list->count < 2) return list;
  for (VessaListNode* n = list->first; n;) {
    VessaListNode* next = n->next;
    n->next = n->previous;
    n->previous = next;
    n = next;
  }
  VessaListNode* f = list->first;
  list->first = list->last;
  list->last = f;
  return list;
}

VessaList* VessaListSort(VessaList* list, VessaOrderFn inOrder) {
  if (!list || !inOrder || list->count < 2) return list;
  for (int pass = 0; pass < list->count - 1; ++pass) {
    bool exchanged = false;
    for (VessaListNode* p = list->first; p && p->next; p = p->next) {
      if (!inOrder(p->data, p->next->data)) {
        void* d = p->data;
        p->data = p->next->data;
        p->next->data = d;
        exchanged = true;
      }
    }
    if (!exchanged) break;
  }
  return list;
}

VessaList* VessaListMap(const VessaList* list, VessaMapFn fn) {
  if (!list || !fn) return nullptr;
  VessaList* out = VessaListNew();
  if (!out) return nullptr;
  for (VessaListNode* n = list->first; n; n = n->next) {
    if (!VessaListAppend(out, fn(n->data))) {
      VessaListFree(out);
      return nullptr;
    }
  }
  return out;
}
