// The service that lays out and paints the RTF text of rich-text boxes. The drawing model has no
// text layout of its own: the Qt-side render library installs an engine at start-up, and without
// one a box draws its frame and background only.
#pragma once
#include <string_view>

#include "platform/canvas/Canvas.h"
#include "platform/images/Image.h"

class RichTextEngine {
 public:
  virtual ~RichTextEngine() = default;

  // Height in millimetres the text takes when its lines wrap at pageWidthMm (font sizes in
  // points, 72 to the inch); negative when the text cannot be laid out.
  virtual double Measure(std::string_view rtf, double pageWidthMm) = 0;
  // The text laid out on a page of pageWidthMm x pageHeightMm and stretched to a picture of
  // width x height pixels, transparent where there is no text; what runs past the page is cut.
  // An empty picture when a size is not positive or the text cannot be laid out.
  virtual platform::Image RenderImage(std::string_view rtf, double pageWidthMm, double pageHeightMm, int width,
                                      int height) = 0;
  // The same page stretched into rect on the canvas (device units). The plain form renders a
  // picture and draws it; engines that know the canvas may paint it directly. False when nothing
  // was drawn.
  virtual bool RenderToCanvas(std::string_view rtf, double pageWidthMm, double pageHeightMm, platform::Canvas& canvas,
                              const platform::CanvasRect& rect);
};

// The installed engine, or null. The engine is borrowed: it must outlive its installation.
RichTextEngine* GetRichTextEngine();
// Installs engine (null removes it); returns the one it replaces.
RichTextEngine* SetRichTextEngine(RichTextEngine* engine);
