// The rich-text engine of the drawing model over QTextDocument: RTF is read by the program's own
// reader, laid out on a page in millimetres and painted into pictures or straight onto a
// QPainter canvas. Needs a QGuiApplication (fonts); without one it renders nothing.
#pragma once
#include "drawing/text/RichTextEngine.h"

class QTextDocument;

namespace render {

class RichTextRenderer : public RichTextEngine {
 public:
  double Measure(std::string_view rtf, double pageWidthMm) override;
  platform::Image RenderImage(std::string_view rtf, double pageWidthMm, double pageHeightMm, int width,
                              int height) override;
  bool RenderToCanvas(std::string_view rtf, double pageWidthMm, double pageHeightMm, platform::Canvas& canvas,
                      const platform::CanvasRect& rect) override;
};

// Installs one process-wide renderer as the drawing model's rich-text engine (start-up, tests).
void InstallRichTextRenderer();

}  // namespace render
