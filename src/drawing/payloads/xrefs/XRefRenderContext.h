// The render context external references draw with: the plain element drawing plus what a drawing
// lends for one paint (tables, palette, scales), the print-area display switch and the depth of
// references being drawn. The document pass adapts it to what CDisegno::Draw calls.
#pragma once
#include <cstdint>
#include <optional>

#include "drawing/element/RenderContext.h"
#include "drawing/services/Services.h"

class XRefRenderContext : public RenderContext {
 public:
  // References nested deeper than this are not drawn: loading refuses cycles, and this keeps a
  // drawing put together by hand from recursing without end all the same.
  static constexpr int kMaxDepth = 50;

  XRefRenderContext() : document_(*this) {}

  // What CDisegno::Draw draws through: lends its resources here, then draws with this context.
  IDocumentRenderContext& DocumentContext() { return document_; }
  const DocumentDrawResources& GetResources() const { return resources_; }
  void SetResources(const DocumentDrawResources& resources) { resources_ = resources; }
  // The COLORREF of palette index 0..255 of the lent palette; 0 for another index or no palette.
  std::uint32_t GetColour(int index) const;

  // Type 27 draws its loaded drawing (CCadElement::DrawXRef) instead of its frame.
  void DrawElement(CCadElement& element) override;

  std::optional<CRettangolo> clipRect;  // world units
  bool showPrintAreas = true;
  int xrefDepth = 0;  // references being drawn around the current element

 private:
  class DocumentPass : public IDocumentRenderContext {
   public:
    explicit DocumentPass(XRefRenderContext& owner) : owner_(owner) {}
    bool GetClipRect(CRettangolo& clip) const override;
    void Lend(const DocumentDrawResources& resources) override { owner_.resources_ = resources; }
    void Begin() override {}
    void DrawAll(CVessaCurves& container) override;
    int End() override { return 1; }

   private:
    XRefRenderContext& owner_;
  };

  DocumentPass document_;
  DocumentDrawResources resources_;
};
