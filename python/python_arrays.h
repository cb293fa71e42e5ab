#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "scale/compositions.h"
#include "scale/placing.h"
#include "scale/sammon_run.h"

// Texts and arrays between the engine and Python. Bytes that are not UTF-8
// (a FASTA header may hold any) pass both ways unchanged, as surrogate
// escapes, the way Python's os functions pass file names.
PyObject* FromBytes(const std::string& bytes);
std::string ToBytes(pybind11::handle text);

// Arrays that own the vectors they show: no copy is made.
pybind11::array OwnedVector(std::vector<long long>&& values);
pybind11::array OwnedCompositions(std::vector<scale::Composition>&& compositions);

// Layouts and placements as arrays of shape (n, 2).
pybind11::array OwnedLayout(const scale::Layout& layout);
pybind11::array PlacementArray(const std::vector<scale::Placement>& placed);
// A layout from an array-like of shape (count, 2) of finite numbers.
scale::Layout LayoutFrom(const pybind11::object& values, std::size_t count);

// An array-like of shape (n, 20), each row the fractions of ACDEFGHIKLMNPQRSTVWY
// within 0 and 1, seen in place where it is a C-ordered array of doubles and
// converted once otherwise. Anything else throws std::invalid_argument.
class CompositionsView {
 public:
  explicit CompositionsView(const pybind11::object& values);

  std::span<const scale::Composition> span() const { return {data_, count_}; }
  std::vector<scale::Composition> copy() const { return {data_, data_ + count_}; }

 private:
  pybind11::array_t<double, pybind11::array::c_style | pybind11::array::forcecast> array_;
  const scale::Composition* data_;
  std::size_t count_;
};
