#pragma once

#include <filesystem>
#include <string>

#include "child_process.h"
#include "support/scratch_folder.h"

namespace fault_test {

// The folder a session runs in, with the base set and what a test adds.
class FaultFolder {
 public:
  FaultFolder();
  const std::filesystem::path& path() const { return folder_.path(); }
  void Write(const std::string& name, const std::string& bytes) const {
    folder_.Write(name, bytes);
  }
  std::string Read(const std::string& name) const { return folder_.Read(name); }
  void Folder(const std::string& name) const;
  void Fifo(const std::string& name) const;
  void Link(const std::string& name, const std::string& target) const;
  // The mode of an entry, or of the folder itself for an empty name.
  void Mode(const std::string& name, std::filesystem::perms mode) const;
  // Everything in the folder belongs to the user the child runs as, so that
  // only the modes a test sets decide what the child may do.
  void HandTo(const ChildUser& user) const;

 private:
  test_support::ScratchFolder folder_;
};

}  // namespace fault_test
