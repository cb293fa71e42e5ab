/*
 * Moves a record's fields to and from DialogValues by running one exchange callback with either of
 * two visitors. FillValues passes a Filler, which copies the fields into fresh values; StoreValues
 * passes a Storer, which copies values back into the same fields. The record therefore names its
 * fields once for both directions.
 */
#include "platform/dialog_transfer.h"

#include "platform/dialog_checks.h"

namespace platform {

namespace {

class Filler final : public resources::DataExchange {
 public:
  Filler(const resources::DialogTemplate& dialog, DialogValues& values)
      : dialog_(dialog), values_(values) {}

  void Text(int id, std::string& text) override {
    const resources::ControlTemplate* edit = FindControl(dialog_, id);
    const int limit = edit != nullptr ? edit->textLimit : 0;
    // A limit of 3 keeps "abc" of "abcde"; an unknown control or a limit of 0 keeps the whole
    // text.
    values_.texts[id] = limit > 0 ? text.substr(0, static_cast<std::size_t>(limit)) : text;
  }
  // Integers are not filled in: CheckDialog produces them from the edit texts, and Storer reads
  // them from there.
  void Integer(int, long&) override {}
  void RangeMax(int id, long max) override { values_.rangeMaxima[id] = max; }
  void Check(int id, bool& on) override { values_.checks[id] = on; }
  // There is one slot for a list, so a second List call in an exchange would replace the first.
  void List(const std::vector<std::string>& lines, int& selection) override {
    values_.listLines = lines;
    values_.listSelection = selection;
  }

 private:
  const resources::DialogTemplate& dialog_;
  DialogValues& values_;
};

class Storer final : public resources::DataExchange {
 public:
  explicit Storer(const DialogValues& values) : values_(values) {}

  void Text(int id, std::string& text) override { Take(values_.texts, id, text); }
  void Integer(int id, long& value) override { Take(values_.integers, id, value); }
  void RangeMax(int, long) override {}
  void Check(int id, bool& on) override { Take(values_.checks, id, on); }
  void List(const std::vector<std::string>&, int& selection) override {
    selection = values_.listSelection;
  }

 private:
  template <class Map, class Field>
  static void Take(const Map& map, int id, Field& field) {
    // A control without an entry leaves the record's field as it was.
    if (const auto found = map.find(id); found != map.end()) field = found->second;
  }

  const DialogValues& values_;
};

}  // namespace

DialogValues FillValues(const resources::DialogTemplate& dialog, const ExchangeFields& exchange) {
  DialogValues values;
  Filler filler(dialog, values);
  exchange(filler);
  return values;
}

void StoreValues(const DialogValues& values, const ExchangeFields& exchange) {
  Storer storer(values);
  exchange(storer);
}

}  // namespace platform
