#pragma once

#include <QMessageBox>
#include <QString>
#include <QTimer>
#include <functional>
#include <vector>

namespace platform_test {

// Runs the event loop until the condition holds or the time is up; tells
// whether it held.
bool ProcessEventsUntil(const std::function<bool()>& condition, int milliseconds = 5000);

struct SeenMessage {
  QString caption;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
};

// While it lives, answers every modal message box with its default button
// and keeps what the box said.
class MessageBoxAnswerer {
 public:
  MessageBoxAnswerer();
  const std::vector<SeenMessage>& seen() const { return seen_; }

 private:
  QTimer poll_;
  std::vector<SeenMessage> seen_;
};

}  // namespace platform_test
