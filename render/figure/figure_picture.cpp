#include "render/figure/figure_picture.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "platform/qt/byte_text.h"
#include "render/saved_picture.h"

namespace render {

namespace {

// Sized in pixels, so that a figure comes out the same on every screen and
// in both formats.
QFont FontFor(figure::FontRole role) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(static_cast<int>(figure::FontPixels(role)));
  font.setBold(role == figure::FontRole::Title);
  if (role == figure::FontRole::Label) font.setStretch(QFont::SemiCondensed);
  return font;
}

QColor ColourOf(figure::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

// Markers get a darker outline of their own colour, so that light colours
// stand out from the white page.
QColor OutlineOf(figure::Rgb rgb) { return ColourOf(rgb).darker(170); }

// The pen and brush of a marker; a translucent one's only when they change:
// an SVG file gets a group of attributes for every change, which for many
// markers of a few colours would cost more than the markers.
class MarkerStyle {
 public:
  void Apply(QPainter& painter, const figure::Marker& marker) {
    const Key key{marker.colour, marker.filled, marker.opacity};
    if (set_ && key == last_ && marker.opacity < 255) return;
    set_ = true;
    last_ = key;
    if (marker.opacity < 255) {
      QColor fill = ColourOf(marker.colour);
      fill.setAlpha(marker.opacity);
      painter.setPen(Qt::NoPen);
      painter.setBrush(fill);
      return;
    }
    painter.setPen(QPen(OutlineOf(marker.colour), 1));
    painter.setBrush(marker.filled ? QBrush(ColourOf(marker.colour)) : QBrush(Qt::white));
  }

 private:
  struct Key {
    figure::Rgb colour;
    bool filled;
    std::uint8_t opacity;
    friend bool operator==(const Key&, const Key&) = default;
  };
  bool set_ = false;
  Key last_{};
};

void PaintMarker(QPainter& painter, const figure::Marker& marker) {
  const double r = marker.radius;
  const QPointF centre(marker.x, marker.y);
  switch (marker.shape) {
    case figure::MarkerShape::Square:
      painter.drawRect(QRectF(marker.x - r, marker.y - r, 2 * r, 2 * r));
      break;
    case figure::MarkerShape::Circle:
      painter.drawEllipse(centre, r, r);
      break;
    case figure::MarkerShape::Diamond: {
      const double d = r * 1.3;
      const QPointF corners[] = {centre + QPointF(0, -d), centre + QPointF(d, 0),
                                 centre + QPointF(0, d), centre + QPointF(-d, 0)};
      painter.drawPolygon(corners, 4);
      break;
    }
  }
}

void PaintText(QPainter& painter, const figure::Text& text) {
  painter.setFont(FontFor(text.role));
  painter.setPen(ColourOf(text.colour));
  const QRectF box(text.box.left, text.box.top, text.box.width, text.box.height);
  const QString shown = platform::qt::ToQString(text.text);
  if (!text.vertical) {
    painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
    return;
  }
  painter.save();
  painter.translate(box.center());
  painter.rotate(-90);
  painter.drawText(QRectF(-box.width() / 2, -box.height() / 2, box.width(), box.height()),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, shown);
  painter.restore();
}

void PaintFigure(QPainter& painter, const figure::Figure& figure) {
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  painter.fillRect(QRectF(0, 0, figure.width, figure.height), Qt::white);
  for (const figure::Line& line : figure.lines) {
    painter.setPen(QPen(ColourOf(line.colour), line.width));
    painter.drawLine(QPointF(line.x1, line.y1), QPointF(line.x2, line.y2));
  }
  MarkerStyle style;
  for (const figure::Marker& marker : figure.markers) {
    style.Apply(painter, marker);
    PaintMarker(painter, marker);
  }
  for (const figure::Text& text : figure.texts) PaintText(painter, text);
}

}  // namespace

figure::TextSize MeasureFigureText(figure::FontRole role, std::string_view text) {
  const QFontMetricsF metrics(FontFor(role));
  return {metrics.horizontalAdvance(platform::qt::ToQString(text)), metrics.height()};
}

std::optional<files::FileError> SaveFigurePicture(std::string_view program, const std::string& path,
                                                  PictureFormat format,
                                                  const figure::Figure& figure) {
  return SavePicture(program, path, format, QSize(figure.width, figure.height),
                     [&figure](QPainter& painter) { PaintFigure(painter, figure); });
}

}  // namespace render
