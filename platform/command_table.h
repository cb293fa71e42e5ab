#pragma once

#include <functional>
#include <map>

namespace platform {

// Failed: a file could not be read or written, or a dialog refused a value.
// The user has been told; scripts use it for their exit status.
enum class Outcome { Done, Failed };

// A window's menu commands by identifier, each working on what Session holds.
template <typename Session>
using CommandHandler = std::function<Outcome(Session&)>;
template <typename Session>
using CommandTable = std::map<int, CommandHandler<Session>>;

// Runs the command of that identifier; identifiers without a handler do
// nothing and are Done.
template <typename Session>
Outcome RunCommand(const CommandTable<Session>& table, int id, Session& session) {
  const auto handler = table.find(id);
  if (handler == table.end()) return Outcome::Done;
  return handler->second(session);
}

}  // namespace platform
