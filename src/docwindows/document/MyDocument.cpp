// The document base (see MyDocument.h).
#include "docwindows/document/MyDocument.h"

namespace {
long documentsConstructed = 0;  // user-interface thread only
}  // namespace

CMyDocument::CMyDocument() : serialNumber_(++documentsConstructed) {}

CMyDocument::~CMyDocument() = default;
