#include "table_writer.h"

#include <pybind11/numpy.h>

#include <optional>
#include <stdexcept>

#include "proteome/table_csv.h"
#include "python_arrays.h"

namespace py = pybind11;

TableWriter::TableWriter(const std::string& path) : output_(path) {
  output_.Add(proteome::TableHeader());
}

void TableWriter::Add(const py::list& ids, const py::list& descriptions, const py::object& lengths,
                      const py::object& compositions, const py::object& embedding) {
  const CompositionsView fractions(compositions);
  const std::size_t count = fractions.span().size();
  const auto counted = py::array_t<long long, py::array::forcecast>::ensure(lengths);
  if (!counted || counted.ndim() != 1 || static_cast<std::size_t>(counted.shape(0)) != count ||
      ids.size() != count || descriptions.size() != count)
    throw std::invalid_argument("ids, descriptions, lengths and compositions differ in length");
  std::optional<scale::Layout> layout;
  if (!embedding.is_none()) layout = LayoutFrom(embedding, count);
  std::string rows;
  proteome::ProteinRow row;
  const auto length = counted.unchecked<1>();
  for (std::size_t k = 0; k < count; ++k) {
    row.id = ToBytes(ids[k]);
    row.description = ToBytes(descriptions[k]);
    row.length = length(k);
    row.fractions = fractions.span()[k];
    rows += layout ? proteome::TableRow(row, layout->x[k], layout->y[k])
                   : proteome::TableRow(row, std::nullopt, std::nullopt);
  }
  py::gil_scoped_release unlocked;
  output_.Add(rows);
}

void TableWriter::Finish() {
  py::gil_scoped_release unlocked;
  output_.Finish();
}
