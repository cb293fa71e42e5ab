// The decimal-text grammar of the dialogs and files on arbitrary text, against
// a recogniser written from the grammar and the C library's conversion; and
// the number formats on every value it gives, read back where the digits they
// show are enough to hold a Real6.

#include <cerrno>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include <locale.h>

#include "checks/data_set_checks.h"
#include "checks/fuzz_check.h"
#include "core/numeric.h"

namespace {

using core::Extended;
using core::Real6;
using fuzz::Check;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Leading spaces, a sign, digits with at most one point and at least one
// digit, then "e" or "E", a sign and at least one digit, nothing after.
// Gives where the number starts after the spaces, or nothing.
std::optional<std::size_t> Recognise(std::string_view text) {
  enum State { Spaces, Sign, Integer, Point, Fraction, E, ExponentSign, Exponent };
  State state = Spaces;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    switch (state) {
      case Spaces:
        if (c == ' ') continue;
        start = i;
        [[fallthrough]];
      case Sign:
        if (state == Spaces && (c == '+' || c == '-'))
          state = Sign;
        else if (IsDigit(c))
          state = Integer;
        else if (c == '.')
          state = Point;
        else
          return std::nullopt;
        break;
      case Integer:
        if (IsDigit(c)) break;
        if (c == '.')
          state = Fraction;
        else if (c == 'e' || c == 'E')
          state = E;
        else
          return std::nullopt;
        break;
      case Point:  // a point with no digit before it needs one after it
        if (!IsDigit(c)) return std::nullopt;
        state = Fraction;
        break;
      case Fraction:
        if (IsDigit(c)) break;
        if (c == 'e' || c == 'E')
          state = E;
        else
          return std::nullopt;
        break;
      case E:
        if (c == '+' || c == '-')
          state = ExponentSign;
        else if (IsDigit(c))
          state = Exponent;
        else
          return std::nullopt;
        break;
      case ExponentSign:
      case Exponent:
        if (!IsDigit(c)) return std::nullopt;
        state = Exponent;
        break;
    }
  }
  if (state == Integer || state == Fraction || state == Exponent) return start;
  return std::nullopt;
}

// What the text should read as: the C library's correctly rounded value,
// nothing beyond the extended range, 0 below its normal range (of either
// sign: a stored zero has none).
std::optional<Extended> Expected(const std::string& number) {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  errno = 0;
  char* end = nullptr;
  const Extended value = strtold_l(number.c_str(), &end, c);
  Check(end == number.c_str() + number.size(), "the C library reads the whole number");
  if (std::isinf(value)) return std::nullopt;
  if (std::fabs(value) < LDBL_MIN) return Extended{0};
  return value;
}

// Formats a stored real and reads the text back.
void CheckReadsBack(Real6 value) {
  const std::string sci = core::FormatSci(value, 26);  // 18 significant digits
  Check(sci.size() == 26, "FormatSci of width 26 is 26 characters");
  const std::optional<Extended> sciBack = core::ParseDecimal(sci);
  Check(sciBack.has_value() && Real6(*sciBack) == value, "FormatSci reads back as the same Real6");
  Check(core::FormatSci(value, 23).size() == 23, "FormatSci of width 23 is 23 characters");

  // Eighteen decimals give the 14 significant digits a Real6 needs from 1e-4 on.
  const double magnitude = std::fabs(value.value());
  if (magnitude < 1e-4) return;
  const std::string fixed = core::FormatFixed(value, 0, 18);
  const std::optional<Extended> fixedBack = core::ParseDecimal(fixed);
  Check(fixedBack.has_value() && Real6(*fixedBack) == value,
        "FormatFixed with 18 decimals reads back as the same Real6");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(input), size);
  const std::optional<Extended> parsed = core::ParseDecimal(text);
  const std::optional<std::size_t> start = Recognise(text);
  if (!start) {
    Check(!parsed.has_value(), "text outside the grammar is refused");
    return 0;
  }
  const std::optional<Extended> expected = Expected(text.substr(*start));
  Check(parsed.has_value() == expected.has_value(), "refused exactly beyond the extended range");
  if (!parsed) return 0;
  Check(*parsed == *expected, "the nearest extended value");
  Check(std::isfinite(*parsed), "a value read is finite");
  const std::optional<Extended> spaced = core::ParseDecimal(" " + text);
  Check(spaced.has_value() && *spaced == *parsed, "a leading space changes nothing");

  const std::optional<Real6> real6 = core::ParseReal6(text);
  Check(real6.has_value() == (std::fabs(*parsed) <= Real6::kLargest) ||
            (real6 && std::fabs(*parsed) <= 2 * Real6::kLargest),
        "a Real6 is read when the value can be held");
  Check(!real6 || *real6 == Real6(*parsed), "a Real6 read is the value rounded");
  const Real6 stored = *parsed;
  Check(fuzz::IsStoredReal(stored), "a value read is stored as a Real6");
  CheckReadsBack(stored);
  return 0;
}
