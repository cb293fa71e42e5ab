#pragma once

#include <concepts>
#include <functional>

#include "platform/shell.h"
#include "resources/resource_types.h"

namespace platform {

// A dialog's transfer record: its fields, its template, and the one place
// that names each field by control identifier.
template <class Record>
concept TransferRecord = requires(Record& record, resources::DataExchange& exchange) {
  { Record::Template() } -> std::same_as<const resources::DialogTemplate&>;
  record.Exchange(exchange);
};

using ExchangeFields = std::function<void(resources::DataExchange&)>;

// The values a dialog opens with; each edit text is cut to its control's
// limit, as a buffer of that size holds it.
DialogValues FillValues(const resources::DialogTemplate& dialog, const ExchangeFields& exchange);

// Back into the record after OK.
void StoreValues(const DialogValues& values, const ExchangeFields& exchange);

// Shows the record's dialog filled from it; OK writes the controls back into
// it, anything else leaves it as it was.
template <TransferRecord Record>
DialogResult ShowDialog(Shell& shell, Record& record) {
  const ExchangeFields exchange = [&record](resources::DataExchange& e) { record.Exchange(e); };
  DialogValues values = FillValues(Record::Template(), exchange);
  if (shell.RunDialog(Record::Template(), values) != DialogResult::Ok) return DialogResult::Cancel;
  StoreValues(values, exchange);
  return DialogResult::Ok;
}

}  // namespace platform
