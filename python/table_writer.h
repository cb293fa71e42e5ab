#pragma once

#include <pybind11/pybind11.h>

#include <string>

#include "proteome/table_output.h"

// A table in aminomap-cli's CSV format, written as aminomap-cli writes it:
// rows added in batches, the file put in place only when Finish is called.
class TableWriter {
 public:
  explicit TableWriter(const std::string& path);

  // One row per id; embedding None leaves x and y empty.
  void Add(const pybind11::list& ids, const pybind11::list& descriptions,
           const pybind11::object& lengths, const pybind11::object& compositions,
           const pybind11::object& embedding);
  void Finish();

 private:
  proteome::TableOutput output_;
};
