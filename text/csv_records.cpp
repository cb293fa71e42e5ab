/*
 * Builds records from lines: Next feeds one CsvFields until the record is whole, or stores a
 * fault.
 */
#include "text/csv_records.h"

#include <utility>

#include "text/csv_fields.h"

namespace text {

bool CsvRecords::Refuse(std::size_t line, std::string reason) {
  fault_ = CsvFault{line, std::move(reason)};
  return false;
}

bool CsvRecords::Next(std::vector<std::string>& fields) {
  // A fault is final: no later call reads on.
  if (fault_) return false;
  std::string_view end;
  if (!nextLine_(line_, end)) return false;
  firstLine_ = ++lines_;
  if (line_.empty()) {
    fields.clear();
    return true;
  }
  CsvFields record(bareQuotes_);
  for (;;) {
    switch (record.Take(line_)) {
      case CsvFields::Taken::Whole:
        fields = std::move(record).Fields();
        return true;
      case CsvFields::Taken::Malformed:
        return Refuse(lines_, "a quoted field is not closed as CSV closes it");
      case CsvFields::Taken::QuoteOpen:
        break;
    }
    // The line end must be added before nextLine_ overwrites it.
    record.TakeLineEnd(end);
    if (end.empty() || !nextLine_(line_, end))
      return Refuse(firstLine_ + record.quoteLine() - 1,
                    "a quoted field is not closed before the end of the file");
    ++lines_;
  }
}

}  // namespace text
