/*
 * Splits CSV text with a small state machine whose state outlives each call, so a quoted field
 * left open resumes with the next line.
 */
#include "text/csv_fields.h"

namespace text {

CsvFields::Taken CsvFields::Take(std::string_view line) {
  ++lines_;
  for (const char c : line) {
    switch (state_) {
      case State::FieldStart:
        if (c == '"') {
          state_ = State::Quoted;
          quoteLine_ = lines_;
          break;
        }
        // The first character is handled as unquoted text, so a comma here ends an empty field.
        state_ = State::Unquoted;
        [[fallthrough]];
      case State::Unquoted:
        if (c == ',') {
          fields_.emplace_back();
          state_ = State::FieldStart;
        } else if (c == '"' && bareQuotes_ == BareQuotes::Refused) {
          return Taken::Malformed;
        } else {
          fields_.back() += c;
        }
        break;
      case State::Quoted:
        if (c == '"')
          state_ = State::QuoteInQuoted;
        else
          fields_.back() += c;
        break;
      case State::QuoteInQuoted:
        // A second quote is a literal one: "a""b" gives a"b.
        if (c == '"') {
          fields_.back() += '"';
          state_ = State::Quoted;
        } else if (c == ',') {
          fields_.emplace_back();
          state_ = State::FieldStart;
        } else {
          return Taken::Malformed;
        }
        break;
    }
  }
  // A quote ending the line closes its field.
  return state_ == State::Quoted ? Taken::QuoteOpen : Taken::Whole;
}

}  // namespace text
