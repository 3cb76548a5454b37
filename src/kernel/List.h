// VessaList: the kernel's one container, a doubly linked list of untyped data pointers.
// The list never owns its data; VessaListFreeAll frees the data with the caller's function.
// Every operation on a null list or node does nothing and returns null, 0 or false.
#pragma once
#include "kernel/Records.h"

using VessaDataFn = void (*)(void*);
using VessaMapFn = void* (*)(void*);
using VessaOrderFn = bool (*)(void* a, void* b);

VessaList* VessaListNew();
VessaList* VessaListClear(VessaList* list);  // frees the nodes; returns null
void VessaListFree(VessaList* list);
void VessaListFreeAll(VessaList* list, VessaDataFn freeData);

VessaListNode* VessaListFirst(const VessaList* list);
VessaListNode* VessaListNext(const VessaListNode* node);
void* VessaListData(const VessaListNode* node);
void* VessaListFirstData(const VessaList* list);
void* VessaListNextData(const VessaListNode* node);
// Applied to a list header this yields its last datum (the header's "next" is its last node).
void* VessaListNextData(const VessaList* list);
void VessaListForEach(const VessaList* list, VessaDataFn fn);
VessaListNode* VessaListFind(const VessaList* list, const void* data);

VessaListNode* VessaListAppend(VessaList* list, void* data);
VessaListNode* VessaListInsertAfter(VessaList* list, VessaListNode* node, void* data);
VessaListNode* VessaListInsertBefore(VessaList* list, VessaListNode* node, void* data);
VessaListNode* VessaListAdd(VessaList* list, void* data, bool atFront);

void VessaListRemoveNode(VessaList* list, VessaListNode* node);
void VessaListRemoveFirst(VessaList* list);
void VessaListRemoveLast(VessaList* list);
bool VessaListRemoveData(VessaList* list, const void* data);

void VessaListMoveToFront(VessaList* list, VessaListNode* node);
VessaList* VessaListConcat(VessaList* list, VessaList* other);
VessaList* VessaListReverse(VessaList* list);
// Bubble sort exchanging data between neighbours; inOrder(a, b) true keeps a before b.
VessaList* VessaListSort(VessaList* list, VessaOrderFn inOrder);
VessaList* VessaListMap(const VessaList* list, VessaMapFn fn);

// Number of items; 0 for a null list.
inline int VessaListCount(const VessaList* list) { return list ? list->count : 0; }
