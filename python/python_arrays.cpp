#include "python_arrays.h"

#include <cmath>
#include <stdexcept>

namespace py = pybind11;

static_assert(sizeof(scale::Composition) == scale::kFractions * sizeof(double));

PyObject* FromBytes(const std::string& bytes) {
  PyObject* text =
      PyUnicode_DecodeUTF8(bytes.data(), static_cast<Py_ssize_t>(bytes.size()), "surrogateescape");
  if (text == nullptr) throw py::error_already_set();
  return text;
}

std::string ToBytes(py::handle text) {
  if (!PyUnicode_Check(text.ptr()))
    throw std::invalid_argument("an id or description is not a str");
  PyObject* bytes = PyUnicode_AsEncodedString(text.ptr(), "utf-8", "surrogateescape");
  if (bytes == nullptr) throw py::error_already_set();
  const py::bytes owned = py::reinterpret_steal<py::bytes>(bytes);
  return owned;
}

namespace {

template <typename Vector>
py::capsule Owner(Vector* vector) {
  return py::capsule(vector, [](void* owned) { delete static_cast<Vector*>(owned); });
}

std::string Shape(const py::array& array) {
  std::string text = "(";
  for (py::ssize_t k = 0; k < array.ndim(); ++k)
    text += (k ? ", " : "") + std::to_string(array.shape(k));
  return text + (array.ndim() == 1 ? ",)" : ")");
}

}  // namespace

py::array OwnedVector(std::vector<long long>&& values) {
  auto* owned = new std::vector<long long>(std::move(values));
  return py::array_t<long long>({static_cast<py::ssize_t>(owned->size())}, owned->data(),
                                Owner(owned));
}

py::array OwnedCompositions(std::vector<scale::Composition>&& compositions) {
  auto* owned = new std::vector<scale::Composition>(std::move(compositions));
  return py::array_t<double>(
      {static_cast<py::ssize_t>(owned->size()), py::ssize_t{scale::kFractions}},
      owned->empty() ? nullptr : owned->front().data(), Owner(owned));
}

py::array OwnedLayout(const scale::Layout& layout) {
  py::array_t<double> array({static_cast<py::ssize_t>(layout.x.size()), py::ssize_t{2}});
  auto view = array.mutable_unchecked<2>();
  for (std::size_t k = 0; k < layout.x.size(); ++k) {
    view(k, 0) = layout.x[k];
    view(k, 1) = layout.y[k];
  }
  return array;
}

py::array PlacementArray(const std::vector<scale::Placement>& placed) {
  py::array_t<double> array({static_cast<py::ssize_t>(placed.size()), py::ssize_t{2}});
  auto view = array.mutable_unchecked<2>();
  for (std::size_t k = 0; k < placed.size(); ++k) {
    view(k, 0) = placed[k].x;
    view(k, 1) = placed[k].y;
  }
  return array;
}

scale::Layout LayoutFrom(const py::object& values, std::size_t count) {
  const auto array = py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values);
  if (!array) throw std::invalid_argument("a layout must be an array of numbers of shape (n, 2)");
  if (array.ndim() != 2 || array.shape(1) != 2 || static_cast<std::size_t>(array.shape(0)) != count)
    throw std::invalid_argument("a layout must have the shape (" + std::to_string(count) +
                                ", 2), not " + Shape(array));
  scale::Layout layout;
  const auto view = array.unchecked<2>();
  for (std::size_t k = 0; k < count; ++k) {
    if (!std::isfinite(view(k, 0)) || !std::isfinite(view(k, 1)))
      throw std::invalid_argument("the position of row " + std::to_string(k) +
                                  " is not a pair of finite numbers");
    layout.x.push_back(view(k, 0));
    layout.y.push_back(view(k, 1));
  }
  return layout;
}

CompositionsView::CompositionsView(const py::object& values)
    : array_(py::array_t<double, py::array::c_style | py::array::forcecast>::ensure(values)) {
  if (!array_)
    throw std::invalid_argument("compositions must be an array of numbers of shape (n, 20)");
  if (array_.ndim() != 2 || array_.shape(1) != scale::kFractions)
    throw std::invalid_argument("compositions must have the shape (n, 20), not " + Shape(array_));
  count_ = static_cast<std::size_t>(array_.shape(0));
  data_ = reinterpret_cast<const scale::Composition*>(array_.data());
  static constexpr const char* kCodes = "ACDEFGHIKLMNPQRSTVWY";
  for (std::size_t row = 0; row < count_; ++row)
    for (int k = 0; k < scale::kFractions; ++k) {
      const double value = data_[row][k];
      if (!(value >= 0 && value <= 1))
        throw std::invalid_argument("the fraction of " + std::string(1, kCodes[k]) + " in row " +
                                    std::to_string(row) + " is not within 0 and 1");
    }
}
