#include <gtest/gtest.h>

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/palette.h"
#include "platform/qt/default_font.h"
#include "platform/qt/qt_canvas.h"

namespace {

using platform::BrushSpec;
using platform::Canvas;
using platform::PenSpec;

constexpr QRgb kBackdrop = 0x123456;  // neither white nor any palette colour
constexpr QRgb kWhite = 0xffffff;
constexpr QRgb kLightGrey = 0xc0c0c0;
constexpr QRgb kRed = 0xff0000;
constexpr QRgb kBlue = 0x0000ff;

struct Pixel {
  int x, y;
  QRgb colour;
};

class QtCanvasTest : public ::testing::Test {
 protected:
  QtCanvasTest() { image.fill(kBackdrop); }

  void Draw(const std::function<void(Canvas&)>& draw, QPoint origin = {}) {
    QPainter painter(&image);
    platform::qt::QtCanvas canvas(painter, origin);
    draw(canvas);
  }

  QRgb At(int x, int y) const { return image.pixel(x, y) & 0xffffff; }

  void ExpectPixels(const std::vector<Pixel>& pixels) const {
    for (const Pixel& pixel : pixels) {
      EXPECT_EQ(At(pixel.x, pixel.y), pixel.colour) << "at " << pixel.x << ", " << pixel.y;
    }
  }

  QImage image{160, 100, QImage::Format_RGB32};
};

TEST_F(QtCanvasTest, OnePixelPenOutlinesWithRightAndBottomExclusive) {
  Draw([](Canvas& canvas) {
    canvas.SelectPen(PenSpec::Palette(platform::kRed, 1));
    canvas.SelectBrush(BrushSpec::LightGrey);
    canvas.Rectangle(10, 10, 20, 20);
  });
  ExpectPixels({{10, 10, kRed},
                {19, 10, kRed},
                {10, 19, kRed},
                {19, 19, kRed},
                {11, 11, kLightGrey},
                {18, 18, kLightGrey},
                {20, 15, kBackdrop},
                {15, 20, kBackdrop},
                {9, 15, kBackdrop},
                {15, 9, kBackdrop}});
}

TEST_F(QtCanvasTest, WidePenIsCentredOnTheOutline) {
  // The marker shape: half side 4, pen 4 wide.
  Draw([](Canvas& canvas) {
    canvas.SelectPen(PenSpec::Palette(platform::kBlue, 4));
    canvas.Rectangle(40, 20, 48, 28);
  });
  ExpectPixels({{38, 18, kBlue},
                {49, 29, kBlue},
                {41, 24, kBlue},
                {46, 24, kBlue},
                {42, 22, kWhite},
                {45, 25, kWhite},
                {37, 24, kBackdrop},
                {50, 24, kBackdrop},
                {44, 17, kBackdrop},
                {44, 30, kBackdrop}});
}

TEST_F(QtCanvasTest, CornersInEitherOrderGiveTheSamePicture) {
  Draw([](Canvas& canvas) { canvas.Rectangle(10, 40, 20, 50); });
  const QImage forwards = image;
  image.fill(kBackdrop);
  Draw([](Canvas& canvas) { canvas.Rectangle(20, 50, 10, 40); });
  EXPECT_EQ(image, forwards);
  EXPECT_EQ(At(10, 40), 0u);  // the default pen is black
}

TEST_F(QtCanvasTest, OriginShiftsTheCanvas) {
  Draw(
      [](Canvas& canvas) {
        canvas.SelectPen(PenSpec::Palette(platform::kRed, 1));
        canvas.Rectangle(40, 30, 50, 40);
      },
      QPoint(30, 20));
  ExpectPixels({{10, 10, kRed}, {19, 19, kRed}, {40, 30, kBackdrop}});
}

TEST_F(QtCanvasTest, NullPenFillsOnePixelLessRightAndBottom) {
  Draw([](Canvas& canvas) {
    canvas.SelectPen(PenSpec::Null());
    canvas.SelectBrush(BrushSpec::LightGrey);
    canvas.Rectangle(60, 40, 70, 50);
  });
  ExpectPixels(
      {{60, 40, kLightGrey}, {68, 48, kLightGrey}, {69, 45, kBackdrop}, {65, 49, kBackdrop}});
}

TEST_F(QtCanvasTest, EllipseIsOutlinedInsideItsBox) {
  Draw([](Canvas& canvas) { canvas.Ellipse(80, 10, 91, 21); });
  EXPECT_EQ(At(85, 15), kWhite);
  EXPECT_EQ(At(80, 10), kBackdrop);
  EXPECT_EQ(At(90, 20), kBackdrop);
  EXPECT_LT(qGray(image.pixel(85, 10)), 100);
  EXPECT_LT(qGray(image.pixel(80, 15)), 100);
  EXPECT_EQ(At(85, 9), kBackdrop);
}

TEST_F(QtCanvasTest, TextIsBlackOnAnOpaqueWhiteBoxFromItsTopLeftCorner) {
  Draw([](Canvas& canvas) { canvas.TextOut(105, 30, "Hg 09"); });
  const QFontMetrics metrics(platform::qt::DefaultFont(), &image);
  const int width = metrics.horizontalAdvance("Hg 09");
  ASSERT_GT(width, 20);
  EXPECT_EQ(metrics.height(), 16);  // the line of the old system font
  int dark = 0;
  for (int y = 30; y < 30 + metrics.height(); ++y) {
    for (int x = 105; x < 105 + width; ++x) {
      const QRgb pixel = At(x, y);
      EXPECT_EQ(qRed(pixel), qBlue(pixel)) << "grey only, at " << x << ", " << y;
      if (qGray(pixel) < 80) ++dark;
    }
  }
  EXPECT_GT(dark, 20);  // a missing font draws nothing
  ExpectPixels({{105, 30, kWhite},
                {105 + width - 1, 30 + metrics.height() - 1, kWhite},
                {104, 35, kBackdrop},
                {110, 29, kBackdrop},
                {105 + width, 35, kBackdrop},
                {110, 30 + metrics.height(), kBackdrop}});
}

}  // namespace

// A name's control bytes are drawn as their escapes, on one line, and bytes
// that are not UTF-8 as their Windows-1252 characters.
TEST_F(QtCanvasTest, TextShowsBytesAsTheNamesAreShownEverywhere) {
  const std::vector<std::pair<std::string, std::string>> same = {
      {"a\nb\r", "a\\nb\\r"},
      {"N\x01", "N\\x01"},
      {"\x80 \xe9t\xe9", "\xe2\x82\xac \xc3\xa9t\xc3\xa9"}};
  for (const auto& [bytes, shown] : same) {
    SCOPED_TRACE(shown);
    image.fill(kBackdrop);
    Draw([&bytes](Canvas& canvas) { canvas.TextOut(5, 5, bytes); });
    const QImage drawn = image;
    image.fill(kBackdrop);
    Draw([&shown](Canvas& canvas) { canvas.TextOut(5, 5, shown); });
    EXPECT_EQ(drawn, image);
  }
}
