// What the dimension sheet tests share: drawing a container through the render context onto a
// white picture (one world millimetre = pixelsPerMm pixels, y upward, the sheet's lower-left corner
// at the picture's), and the fixture that installs the dimension payloads and draws texts at the
// height they are given whatever font-size cache another test left installed.
#pragma once
#include <gtest/gtest.h>

#include <QImage>

#include "ReferenceImage.h"
#include "TestSupport.h"
#include "annotation/dimensions/frame/DimensionFrame.h"
#include "annotation/render/CadDC.h"
#include "drawing/container/VessaCurves.h"
#include "drawing/text/TextData.h"
#include "render/QtCanvas.h"

namespace dimension_sheet {

inline QImage Render(CVessaCurves& sheet, int width, int height, double pixelsPerMm) {
  QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  render::QtCanvas canvas(&image);
  CScalaVideo mapping;
  mapping.scaleX = pixelsPerMm;
  mapping.scaleY = -pixelsPerMm;
  mapping.originX = 0;
  mapping.originY = height / pixelsPerMm;
  CCadDC dc;
  dc.m_pDC = &canvas;
  dc.m_pScala = &mapping;
  EXPECT_EQ(dc.Begin(), 1);
  sheet.DrawAll(dc);
  dc.End();
  return image;
}

class SheetTest : public testing::Test {
 protected:
  static void SetUpTestSuite() { reference_image::EnsureGuiApp(); }
  void SetUp() override {
    testsupport::TempHome();
    SetNewDimensionPayloadHook(&annotation::NewDimensionPayload);
    savedRatio_ = GetFontHeightRatioProvider();
    SetFontHeightRatioProvider(nullptr);
  }
  void TearDown() override {
    SetNewDimensionPayloadHook(nullptr);
    SetFontHeightRatioProvider(savedRatio_);
  }

 private:
  FontHeightRatioProvider savedRatio_ = nullptr;
};

}  // namespace dimension_sheet
