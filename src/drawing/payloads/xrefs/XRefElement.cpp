// The element operations of external references: finding and loading the referenced file (with
// the guard that refuses a drawing referencing itself), the frame, layer states and drawing.
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "drawing/document/Disegno.h"
#include "drawing/document/files/FileHelpers.h"
#include "drawing/element/CadElement.h"
#include "drawing/payloads/xrefs/XRefRenderContext.h"
#include "drawing/values/Matrice.h"
#include "kernel/construction/Construct.h"
#include "platform/messages/Message.h"
#include "platform/strings/StringTable.h"

namespace fs = std::filesystem;

namespace {

using platform::kStrCircularReference;
using platform::kStrDrawingFileFilter;
using platform::kStrReferenceDenied;
using platform::kStrReferenceNotFound;

// The files being loaded as references on this thread, outermost first, in canonical form: two
// spellings of one file ("a/../b.kw1", a symbolic link, a Windows-written name) are one entry.
thread_local std::vector<std::string> referenceLoads;

std::string CanonicalPath(const std::string& path) {
  if (path.empty()) return {};
  std::error_code ec;
  fs::path p = fs::weakly_canonical(fs::absolute(fs::path(path), ec), ec);
  if (ec) p = fs::absolute(fs::path(path), ec).lexically_normal();
  return p.string();
}

// Holds the drawing that owns the reference and the referenced file on the stack for the time of
// the load, so that a reference further down that leads back to either is recognised.
class ReferenceLoadScope {
 public:
  ReferenceLoadScope(const std::string& owner, const std::string& target) {
    if (!owner.empty()) Push(owner);
    Push(target);
  }
  ~ReferenceLoadScope() { referenceLoads.resize(referenceLoads.size() - pushed_); }
  ReferenceLoadScope(const ReferenceLoadScope&) = delete;
  ReferenceLoadScope& operator=(const ReferenceLoadScope&) = delete;

 private:
  void Push(const std::string& path) {
    referenceLoads.push_back(path);
    ++pushed_;
  }
  std::size_t pushed_ = 0;
};

bool IsBeingLoaded(const std::string& canonical, const std::string& owner) {
  if (canonical.empty()) return false;
  if (canonical == owner) return true;
  return std::find(referenceLoads.begin(), referenceLoads.end(), canonical) != referenceLoads.end();
}

// The path the stored name stands for. A relative name (pathKind 1) resolves beside the owning
// drawing. Names used as they stand are taken beside it too when they cannot name a file here:
// relative names (the working folder means nothing to a desktop program) and Windows-written
// names with a drive letter, a share or backslashes.
std::string ResolveStoredName(const CXRefData& x, const std::string& base) {
  std::string resolved = x.fileName;
  if (x.pathKind == 1 || !fs::path(x.fileName).is_absolute()) ResolveRelativePath(x.fileName, resolved, base);
  return resolved;
}

// Loads the reference's drawing, names resolving beside base; with keepUnloaded a reference
// marked unloaded stays unloaded.
void LoadReferencedDrawing(CCadElement& element, const std::string& base, bool keepUnloaded);

ActiveCadDocumentPathHook activeDocumentHook = nullptr;
BrowseOpenFileHook browseHook = nullptr;

}  // namespace

void SetActiveCadDocumentPathHook(ActiveCadDocumentPathHook hook) { activeDocumentHook = hook; }
ActiveCadDocumentPathHook GetActiveCadDocumentPathHook() { return activeDocumentHook; }
std::string ActiveCadDocumentPath() { return activeDocumentHook ? activeDocumentHook() : std::string(); }
void SetBrowseOpenFileHook(BrowseOpenFileHook hook) { browseHook = hook; }
BrowseOpenFileHook GetBrowseOpenFileHook() { return browseHook; }

bool ConfirmReferencedFile(std::string& path, bool& changed) {
  changed = false;
  std::string tested = path;
  bool cancelled = false;
  auto exists = [&] { return !tested.empty() && ::access(tested.c_str(), F_OK) == 0; };
  auto readable = [&] { return !tested.empty() && ::access(tested.c_str(), R_OK) == 0; };
  while ((!exists() || !readable()) && !cancelled) {
    const int id = exists() ? kStrReferenceDenied : kStrReferenceNotFound;
    const platform::MessageAnswer answer =
        platform::ShowMessage(platform::FormatString(id, {tested}), platform::MessageButtons::YesNo,
                              platform::MessageAnswer::No, platform::MessageIcon::Error);
    if (answer != platform::MessageAnswer::Yes) {
      cancelled = true;
      break;
    }
    std::string chosen = tested;
    if (!browseHook || !browseHook(chosen, platform::LoadString(kStrDrawingFileFilter))) {
      cancelled = true;
      break;
    }
    tested = chosen;
  }
  // A file that cannot be read is no better than a missing one: nothing is loaded from it.
  if (cancelled || !exists() || !readable()) return false;
  changed = tested != path;
  path = tested;
  return true;
}

void CCadElement::LoadXRef(const std::string& basePath) {
  LoadReferencedDrawing(*this, basePath.empty() ? ActiveCadDocumentPath() : basePath, !basePath.empty());
}

void LoadXRefFromRecord(CCadElement& element, const std::string& filePath, bool referenceLoad) {
  LoadReferencedDrawing(element, filePath.empty() ? ActiveCadDocumentPath() : filePath, referenceLoad);
}

namespace {

void LoadReferencedDrawing(CCadElement& element, const std::string& base, bool keepUnloaded) {
  CXRefData* x = element.GetXRefData();
  if (!x) return;
  element.ClearXRef();
  if (x->fileName.empty()) return;
  if (keepUnloaded && x->unloaded == 1) return;
  if (x->resolvedPath.empty()) x->resolvedPath = ResolveStoredName(*x, base);

  const std::string owner = CanonicalPath(base);
  const std::string target = CanonicalPath(x->resolvedPath);
  if (IsBeingLoaded(target, owner)) {
    // Loading it again would nest without end: the reference stays as it was stored.
    platform::ShowMessage(platform::FormatString(kStrCircularReference, {x->resolvedPath}),
                          platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                          platform::MessageIcon::Information);
  } else {
    bool changed = false;
    if (ConfirmReferencedFile(x->resolvedPath, changed)) {
      if (changed) {
        x->unloaded = 0;
        x->fileName = x->resolvedPath;
      }
      const std::string chosen = CanonicalPath(x->resolvedPath);
      if (changed && IsBeingLoaded(chosen, owner)) {
        platform::ShowMessage(platform::FormatString(kStrCircularReference, {x->resolvedPath}),
                              platform::MessageButtons::Ok, platform::MessageAnswer::Ok,
                              platform::MessageIcon::Information);
      } else {
        ReferenceLoadScope scope(owner, chosen);
        if (!x->drawing) x->drawing = std::make_unique<CDisegno>();
        x->loaded = x->drawing->Load(x->resolvedPath, false, true) ? 1 : 0;
        if (x->loaded) {
          element.ApplyXRefLayerStates();
          std::int64_t time = 0;
          if (GetFileModifiedTime(x->resolvedPath, time)) x->fileTime = static_cast<std::int32_t>(time);
        }
      }
    }
  }
  // A reference that could not be loaded keeps the frame it was stored with: it still shows where
  // the drawing belongs, and the stream keeps it instead of dropping it as empty.
  if (!x->loaded && element.GetCurve()) return;
  if (CVessaCurves* c = x->GetContainer()) c->TransformAll(x->GetTransform());
  element.UpdateXRefFrame();
}

}  // namespace

void CCadElement::ClearXRef() {
  CXRefData* x = GetXRefData();
  if (!x) return;
  if (CVessaCurves* c = x->GetContainer()) {
    c->RemoveAll();
    if (CLayerTable* layers = c->GetLayerTable()) layers->ResetToDefault();
  }
  x->loaded = 0;
}

void CCadElement::UpdateXRefFrame() {
  CXRefData* x = GetXRefData();
  if (!x) return;
  CRettangolo r;
  if (CVessaCurves* c = x->GetContainer()) {
    c->RecomputeExtents(false);
    r = c->GetExtents(false);
  }
  const VessaPoint corners[] = {
      {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}, {r.left, r.bottom}};
  SetCurve(VessaCurvePtr(VessaCurveNewPathFromVertices(corners, 5)), -1);
  SetModifiedFlag(true);
}

int CCadElement::DrawXRef(RenderContext& context) {
  CXRefData* x = GetXRefData();
  CVessaCurves* c = x ? x->GetContainer() : nullptr;
  if (!c) return 0;
  auto* xc = dynamic_cast<XRefRenderContext*>(&context);
  if (xc && xc->xrefDepth > 0 && x->unloaded == 1) return 0;
  if (xc && xc->xrefDepth >= XRefRenderContext::kMaxDepth) return 0;
  if (!xc) {
    c->DrawAll(context);
    return 1;
  }
  // The referenced drawing's tables, palette and scales for the time of its drawing.
  const DocumentDrawResources saved = xc->GetResources();
  xc->SetResources(x->drawing->Content().DrawResources());
  ++xc->xrefDepth;
  c->DrawAll(context);
  --xc->xrefDepth;
  xc->SetResources(saved);
  return 1;
}

CVessaCurves* CCadElement::GetXRefCurves() const {
  const CXRefData* x = GetXRefData();
  return x ? x->GetContainer() : nullptr;
}

CMatrice2D CCadElement::GetXRefTransform() const {
  const CXRefData* x = GetXRefData();
  return x ? x->GetTransform() : CMatrice2D();
}

CPunto2D CCadElement::GetXRefInsertionPoint() const {
  CPunto2D p;
  p.flag = 1;
  const CXRefData* x = GetXRefData();
  if (!x) return p;
  if (x->drawing) p = x->drawing->GetParams().basePoint;
  x->GetTransform().TransformPoint(p);
  return p;
}

double CCadElement::GetXRefRotation() const {
  double angle = 0.0;
  if (const CXRefData* x = GetXRefData()) x->GetTransform().TransformAngle(angle);
  return angle;
}

void CCadElement::StoreXRefLayerStates() {
  CXRefData* x = GetXRefData();
  const CVessaCurves* c = x ? x->GetContainer() : nullptr;
  if (!c || !c->GetLayerTable()) return;
  if (!x->layerStates) x->layerStates = std::make_unique<CLayerTable>();
  x->layerStates->CopyFrom(*c->GetLayerTable());
}

void CCadElement::ApplyXRefLayerStates() {
  CXRefData* x = GetXRefData();
  CVessaCurves* c = x ? x->GetContainer() : nullptr;
  CLayerTable* loadedLayers = c ? c->GetLayerTable() : nullptr;
  if (!loadedLayers || !x->layerStates) return;
  for (int i = 0; i < x->layerStates->GetSize(); ++i) {
    const CLayer* state = x->layerStates->LayerAt(i);
    if (!state || state->name.empty()) continue;
    if (CLayer* layer = loadedLayers->GetByName(state->name)) {
      layer->On = state->On;
      layer->Snap = state->Snap;
      layer->Print = state->Print;
    }
  }
}
