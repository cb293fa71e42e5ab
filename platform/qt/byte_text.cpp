#include "platform/qt/byte_text.h"
#include "text/shown_text.h"

namespace platform::qt {

QString ToQString(std::string_view bytes) {
  return QString::fromStdString(text::TextOfBytes(bytes));
}

std::string ToBytes(const QString& text) { return text.toUtf8().toStdString(); }

}  // namespace platform::qt
