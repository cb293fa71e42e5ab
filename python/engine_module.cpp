// aminomap._engine: the readers, the engine and the table writer of
// aminomap-cli for Python, with numpy arrays in and out.

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <atomic>
#include <chrono>
#include <future>
#include <new>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "headers/header_fields.h"
#include "proteome/entry_stream.h"
#include "proteome/fasta_parts.h"
#include "proteome/input_error.h"
#include "proteome/input_format.h"
#include "proteome/map_plan.h"
#include "proteome/map_settings.h"
#include "proteome/map_table.h"
#include "proteome/run_progress.h"
#include "python_arrays.h"
#include "scale/landmark_map.h"
#include "scale/placing.h"
#include "scale/worker_pool.h"
#include "table_writer.h"

namespace py = pybind11;

namespace {

// The entries of one read, as the Python side receives them.
py::tuple EntriesTuple(std::vector<proteome::ProteinRow>&& rows) {
  py::list ids, descriptions;
  std::vector<long long> lengths;
  std::vector<scale::Composition> compositions;
  lengths.reserve(rows.size());
  compositions.reserve(rows.size());
  for (const proteome::ProteinRow& row : rows) {
    ids.append(py::reinterpret_steal<py::str>(FromBytes(row.id)));
    descriptions.append(py::reinterpret_steal<py::str>(FromBytes(row.description)));
    lengths.push_back(row.length);
    compositions.push_back(row.fractions);
  }
  return py::make_tuple(ids, descriptions, OwnedVector(std::move(lengths)),
                        OwnedCompositions(std::move(compositions)));
}

proteome::InputError NoEntryError(const proteome::EntryStream& entries) {
  return proteome::InputError(entries.path(), entries.lines(),
                              "no sequence entry found in the file");
}

// Every entry of a file, or of a part of it; a whole file without any entry
// is refused as aminomap-cli refuses it.
// The format is named as aminomap-cli's --format names it.
py::tuple ReadSequences(const std::string& path, std::optional<proteome::ByteRange> range,
                        const std::string& format, std::size_t maxResidues) {
  std::optional<proteome::InputFormat> asked;
  if (!proteome::InputFormatNamed(format, asked))
    throw std::invalid_argument("format takes \"fasta\", \"own\", \"table\" or \"auto\", not \"" +
                                format + "\"");
  std::vector<proteome::ProteinRow> rows;
  {
    py::gil_scoped_release unlocked;
    const proteome::ResidueLimit limit{maxResidues, "max_residues"};
    proteome::EntryStream entries = range ? proteome::EntryStream(path, *range, limit)
                                          : proteome::EntryStream(path, asked, limit);
    proteome::ProteinRow row;
    while (entries.Next(row)) rows.push_back(row);
    if (rows.empty() && !range) throw NoEntryError(entries);
  }
  return EntriesTuple(std::move(rows));
}

// What aminomap-cli refuses a file for before its entries are read on: that
// it cannot be read or holds no entry. Only the first entry is read, so a
// gzip file is not expanded whole.
void CheckInput(const std::string& path, std::size_t maxResidues) {
  py::gil_scoped_release unlocked;
  proteome::EntryStream entries(path, std::nullopt, {maxResidues, "max_residues"});
  proteome::ProteinRow row;
  if (!entries.Next(row)) throw NoEntryError(entries);
}

// Sequences given as texts, counted as FASTA residues are: in either case.
// A refused one is named by its index plus first (its index where the texts
// are a part of a longer list).
py::tuple CountSequences(const std::vector<std::string>& sequences, std::size_t first) {
  std::vector<long long> lengths;
  std::vector<scale::Composition> compositions;
  lengths.reserve(sequences.size());
  compositions.reserve(sequences.size());
  proteome::ProteinRow row;
  for (std::size_t k = 0; k < sequences.size(); ++k) {
    if (!proteome::CountFastaSequence(sequences[k], row))
      throw std::invalid_argument("the sequence at " + std::to_string(first + k) +
                                  " holds none of the residues ACDEFGHIKLMNPQRSTVWY");
    lengths.push_back(row.length);
    compositions.push_back(row.fractions);
  }
  return py::make_tuple(OwnedVector(std::move(lengths)),
                        OwnedCompositions(std::move(compositions)));
}

// Runs work (which reads stop) on a thread of its own while this one looks
// for signals every 50 ms, holding the GIL only to look: Ctrl-C sets stop,
// waits for the work to end and raises KeyboardInterrupt, whatever the work
// gave. Called with the GIL held.
template <typename Work>
auto WhileSignalsAllow(std::atomic<bool>& stop, Work work) {
  std::future<decltype(work())> running;
  {
    py::gil_scoped_release unlocked;
    running = std::async(std::launch::async, work);
  }
  for (;;) {
    {
      py::gil_scoped_release unlocked;
      if (running.wait_for(std::chrono::milliseconds(50)) == std::future_status::ready) break;
    }
    if (PyErr_CheckSignals() != 0) {
      stop = true;
      {
        py::gil_scoped_release unlocked;
        running.wait();
      }
      throw py::error_already_set();
    }
  }
  return running.get();
}

// What map of aminomap-cli does with the entries it has read. The start is
// "pca", "random", a start table (read with the entries' ids) or a layout.
py::tuple MapCompositions(const py::object& values, const py::object& start, const py::list& ids,
                          int iterations, double tolerance, std::uint64_t seed, int threads,
                          std::optional<std::size_t> landmarks, bool verbose) {
  const CompositionsView compositions(values);
  proteome::MapRequest request;
  request.compositions = compositions.span();
  if (py::isinstance<py::str>(start)) {
    request.start = start.cast<std::string>();
  } else {
    request.start = LayoutFrom(start, request.compositions.size());
  }
  for (const py::handle id : ids) request.ids.push_back(ToBytes(id));
  if (const auto* name = std::get_if<std::string>(&request.start);
      name && *name != "pca" && *name != "random" &&
      request.ids.size() != request.compositions.size())
    throw std::invalid_argument("a start table needs the ids of the entries");
  request.settings.iterations = iterations;
  request.settings.tolerance = tolerance;
  request.settings.threads = threads > 0 ? threads : scale::AllThreads();
  request.seed = seed;
  request.landmarks = landmarks;
  std::atomic<bool> stop{false};
  request.settings.stop = &stop;
  const scale::MapResult result = WhileSignalsAllow(stop, [&] {
    proteome::MapProgress progress(
        program::ProgressModeOf(verbose, true), request.compositions.size(),
        proteome::LandmarkCount(request.compositions.size(), landmarks), tolerance);
    scale::MapResult mapped = proteome::RunMap(request, progress.Watch());
    progress.End(mapped);
    return mapped;
  });
  return py::make_tuple(OwnedLayout(result.layout), result.stress, result.iterations);
}

// The map settings' ranges and defaults, that the module checks its
// parameters against as aminomap-cli checks its options: name to (least,
// most, default), the default None where the run decides.
py::dict SettingRanges() {
  py::dict ranges;
  const auto add = [&ranges](const auto& setting) {
    const py::object fallback =
        setting.defaultValue ? py::cast(*setting.defaultValue) : py::object(py::none());
    ranges[py::str(setting.name.data(), setting.name.size())] =
        py::make_tuple(setting.least, setting.most, fallback);
  };
  add(proteome::kIterations);
  add(proteome::kTolerance);
  add(proteome::kSeed);
  add(proteome::kThreads);
  add(proteome::kLandmarks);
  add(proteome::kMaxResidues);
  return ranges;
}

// A finished map, held ready for placing: its compositions and positions are
// copied once, so that any number of placings share them.
class PlacingMap {
 public:
  PlacingMap(const py::object& values, const py::object& embedding)
      : compositions_(CompositionsView(values).copy()),
        layout_(LayoutFrom(embedding, compositions_.size())),
        map_(compositions_, layout_) {}

  py::array Place(const py::object& values, int threads) const {
    const CompositionsView points(values);
    std::atomic<bool> stop{false};
    const std::vector<scale::Placement> placed = WhileSignalsAllow(stop, [&] {
      return scale::PlaceAll(map_, points.span(), {}, threads > 0 ? threads : scale::AllThreads(),
                             {.stop = &stop});
    });
    return PlacementArray(placed);
  }

 private:
  std::vector<scale::Composition> compositions_;
  scale::Layout layout_;
  scale::FixedMap map_;
};

py::tuple ReadMap(const std::string& path) {
  proteome::MapTable table;
  {
    py::gil_scoped_release unlocked;
    table = proteome::ReadMapTable(path);
  }
  py::list ids;
  for (const std::string& id : table.ids) ids.append(py::reinterpret_steal<py::str>(FromBytes(id)));
  return py::make_tuple(ids, OwnedCompositions(std::move(table.compositions)),
                        OwnedLayout(table.layout));
}

// A failed input or output is an OSError where a file could not be read or
// written, and a ValueError for what it holds.
void TranslateInputError(const proteome::InputError& error) {
  const bool file = error.kind() != proteome::InputErrorKind::Content;
  PyErr_SetString(file ? PyExc_OSError : PyExc_ValueError, error.what());
}

}  // namespace

// What the descriptions tell (headers::ParseHeader), as the tool's tables hold it:
// five columns (accession, entry name, organism, taxon, gene).
std::vector<std::vector<std::string>> HeaderFields(const std::vector<std::string>& descriptions) {
  std::vector<std::vector<std::string>> columns(5);
  for (std::vector<std::string>& column : columns) column.reserve(descriptions.size());
  for (const std::string& description : descriptions) {
    const headers::HeaderFields fields = headers::ParseHeader(description);
    columns[0].push_back(fields.accession);
    columns[1].push_back(fields.entryName);
    columns[2].push_back(fields.organism);
    columns[3].push_back(fields.taxon);
    columns[4].push_back(fields.gene);
  }
  return columns;
}

PYBIND11_MODULE(_engine, module) {
  module.doc() = "The readers, the engine and the table writer of aminomap-cli.";
  py::register_exception_translator([](std::exception_ptr pointer) {
    try {
      if (pointer) std::rethrow_exception(pointer);
    } catch (const proteome::InputError& error) {
      TranslateInputError(error);
    } catch (const scale::MappingRefused& error) {
      PyErr_SetString(PyExc_ValueError, error.what());
    } catch (const std::bad_alloc&) {
      // The input limits should keep memory within bounds; this is the last
      // resort, when the system has less than they allow.
      PyErr_SetString(PyExc_MemoryError, "out of memory");
    }
  });

  py::class_<proteome::ByteRange>(module, "ByteRange")
      .def(py::init([](std::uint64_t begin, std::uint64_t end, std::size_t linesBefore) {
             return proteome::ByteRange{begin, end, linesBefore};
           }),
           py::arg("begin"), py::arg("end"), py::arg("lines_before"))
      .def_readonly("begin", &proteome::ByteRange::begin)
      .def_readonly("end", &proteome::ByteRange::end)
      .def_readonly("lines_before", &proteome::ByteRange::linesBefore)
      .def(py::pickle(
          [](const proteome::ByteRange& range) {
            return py::make_tuple(range.begin, range.end, range.linesBefore);
          },
          [](const py::tuple& state) {
            return proteome::ByteRange{state[0].cast<std::uint64_t>(),
                                       state[1].cast<std::uint64_t>(),
                                       state[2].cast<std::size_t>()};
          }));

  module.def("read_sequences", &ReadSequences, py::arg("path"), py::arg("range") = py::none(),
             py::arg("format") = "auto",
             py::arg("max_residues") = *proteome::kMaxResidues.defaultValue);
  module.def("check_input", &CheckInput, py::arg("path"),
             py::arg("max_residues") = *proteome::kMaxResidues.defaultValue);
  module.def("count_sequences", &CountSequences, py::arg("sequences"), py::arg("first") = 0);
  module.def("map_compositions", &MapCompositions, py::arg("compositions"), py::arg("start"),
             py::arg("ids"), py::arg("iterations"), py::arg("tolerance"), py::arg("seed"),
             py::arg("threads"), py::arg("landmarks"), py::arg("verbose") = false);
  module.def("setting_ranges", &SettingRanges);
  module.def("read_map", &ReadMap, py::arg("path"));
  module.def("fasta_parts", &proteome::FastaParts, py::arg("path"), py::arg("part_size"),
             py::arg("max_residues") = *proteome::kMaxResidues.defaultValue,
             py::call_guard<py::gil_scoped_release>());
  module.def("can_cut_into_parts", &proteome::CanCutIntoParts, py::arg("path"),
             py::call_guard<py::gil_scoped_release>());
  module.def("header_fields", &HeaderFields, py::arg("descriptions"));

  py::class_<PlacingMap>(module, "PlacingMap")
      .def(py::init<const py::object&, const py::object&>(), py::arg("compositions"),
           py::arg("embedding"))
      .def("place", &PlacingMap::Place, py::arg("compositions"), py::arg("threads"));

  py::class_<TableWriter>(module, "TableWriter")
      .def(py::init<const std::string&>(), py::arg("path"))
      .def("add", &TableWriter::Add, py::arg("ids"), py::arg("descriptions"), py::arg("lengths"),
           py::arg("compositions"), py::arg("embedding"))
      .def("finish", &TableWriter::Finish);
}
