#include "platform/qt/byte_text.h"

#include <QStringDecoder>

namespace platform::qt {

QString ToQString(std::string_view bytes) {
  const QByteArrayView view(bytes.data(), static_cast<qsizetype>(bytes.size()));
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(view);
  if (utf8.hasError()) return QString::fromLatin1(view);
  return text;
}

std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace platform::qt
