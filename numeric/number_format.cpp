#include "numeric/number_format.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

namespace numeric {

namespace {

constexpr int kReducedDigits = 18;

// Every finite extended value lies between 10^-4951 and 10^4933, so a decimal
// exponent always fits the four digits of the scientific form.
constexpr int kExponentDigits = 4;

// From 10^36 on, fixed point would need more than 36 integer digits.
constexpr int kFirstScientificExponent = 36;

// A nonnegative integer in base 10^9, least significant limb first. It holds
// the exact decimal value of any extended magnitude m * 2^e (m odd, below 2^64,
// e at least -16445): m * 5^-e has at most 11514 digits, m * 2^e at most 4933.
class ExactInteger {
 public:
  explicit ExactInteger(std::uint64_t v) {
    do {
      limbs_[size_++] = static_cast<std::uint32_t>(v % kBase);
      v /= kBase;
    } while (v != 0);
  }

  void MultiplyByPowerOfTwo(int k) {
    for (; k >= 32; k -= 32) MultiplyBy(std::uint64_t{1} << 32);
    if (k > 0) MultiplyBy(std::uint64_t{1} << k);
  }

  void MultiplyByPowerOfFive(int k) {
    constexpr std::uint64_t kFiveToThe13 = 1220703125;
    for (; k >= 13; k -= 13) MultiplyBy(kFiveToThe13);
    std::uint64_t factor = 1;
    for (; k > 0; --k) factor *= 5;
    if (factor > 1) MultiplyBy(factor);
  }

  int DigitCount() const {
    int top = 0;
    for (std::uint32_t t = limbs_[size_ - 1]; t != 0; t /= 10) ++top;
    return (size_ - 1) * kLimbDigits + std::max(top, 1);
  }

  // Copies the first `count` digits, most significant first, to `out` (fewer
  // when the integer is shorter; the number copied is returned) and tells
  // whether any digit after them is nonzero.
  int LeadingDigits(char* out, int count, bool& restNonZero) const {
    const int topDigits = DigitCount() - (size_ - 1) * kLimbDigits;
    int copied = 0;
    restNonZero = false;
    for (int i = size_ - 1; i >= 0; --i) {
      std::array<char, kLimbDigits> limb{};
      std::uint32_t value = limbs_[i];
      for (int k = kLimbDigits - 1; k >= 0; --k, value /= 10) limb[k] = char('0' + value % 10);
      const int first = i == size_ - 1 ? kLimbDigits - topDigits : 0;
      for (int k = first; k < kLimbDigits; ++k) {
        if (copied < count) {
          out[copied++] = limb[k];
        } else if (limb[k] != '0') {
          restNonZero = true;
        }
      }
      if (copied == count) {
        for (int j = i - 1; j >= 0 && !restNonZero; --j) restNonZero = limbs_[j] != 0;
        break;
      }
    }
    return copied;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  static constexpr int kLimbDigits = 9;
  static constexpr int kCapacity = 1280;

  // factor < 2^33 keeps limb * factor + carry below 2^64.
  void MultiplyBy(std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < size_; ++i) {
      const std::uint64_t product = limbs_[i] * factor + carry;
      limbs_[i] = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    while (carry != 0) {
      limbs_[size_++] = static_cast<std::uint32_t>(carry % kBase);
      carry /= kBase;
    }
  }

  std::array<std::uint32_t, kCapacity> limbs_;
  int size_ = 0;
};

// A magnitude as 18 significant decimal digits: digits[0] is worth
// 10^exponent. Zero has all digits '0' and exponent 0.
struct ReducedDecimal {
  std::array<char, kReducedDigits> digits;
  int exponent = 0;
};

// Adds one in the last place of the digits; true when they were all nines
// (and are now all zeros).
bool IncrementDigits(char* digits, std::size_t count) {
  for (std::size_t i = count; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

// Integer part of magnitude * 10^k with 18 digits, to nearest, halves to even,
// computed on the exact binary value.
ReducedDecimal Reduce(Extended magnitude) {
  ReducedDecimal reduced;
  reduced.digits.fill('0');
  if (magnitude == 0) return reduced;

  int binaryExponent = 0;
  const Extended fraction = std::frexp(magnitude, &binaryExponent);  // [0.5, 1)
  std::uint64_t significand = static_cast<std::uint64_t>(std::ldexp(fraction, 64));
  binaryExponent -= 64;
  const int trailingZeros = std::countr_zero(significand);
  significand >>= trailingZeros;
  binaryExponent += trailingZeros;

  // magnitude = n * 10^decimalShift exactly, as m * 2^-k = m * 5^k * 10^-k.
  ExactInteger n(significand);
  int decimalShift = 0;
  if (binaryExponent >= 0) {
    n.MultiplyByPowerOfTwo(binaryExponent);
  } else {
    n.MultiplyByPowerOfFive(-binaryExponent);
    decimalShift = binaryExponent;
  }
  reduced.exponent = n.DigitCount() - 1 + decimalShift;

  std::array<char, kReducedDigits + 1> leading{};
  bool restNonZero = false;
  const int copied = n.LeadingDigits(leading.data(), kReducedDigits + 1, restNonZero);
  std::copy_n(leading.begin(), std::min(copied, kReducedDigits), reduced.digits.begin());
  if (copied <= kReducedDigits) return reduced;

  const char dropped = leading[kReducedDigits];
  const bool lastOdd = (reduced.digits[kReducedDigits - 1] - '0') % 2 == 1;
  const bool up = dropped > '5' || (dropped == '5' && (restNonZero || lastOdd));
  if (up && IncrementDigits(reduced.digits.data(), kReducedDigits)) {
    reduced.digits[0] = '1';
    ++reduced.exponent;
  }
  return reduced;
}

std::string PadFront(std::string text, int w) {
  if (w > 0 && text.size() < static_cast<std::size_t>(w)) text.insert(0, w - text.size(), ' ');
  return text;
}

// The program never holds these (Real6 stores neither); they are written as
// words rather than as digits that would look like a value.
std::string NonFiniteText(Extended v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

// The scientific text of n significant digits (2..18), n + 8 characters.
std::string ScientificText(const ReducedDecimal& reduced, bool negative, int n) {
  std::array<char, kReducedDigits> digits = reduced.digits;
  int exponent = reduced.exponent;
  if (n < kReducedDigits && digits[n] >= '5' && IncrementDigits(digits.data(), n)) {
    digits[0] = '1';
    ++exponent;
  }
  std::string text;
  text.reserve(n + 8);
  text += negative ? '-' : ' ';
  text += digits[0];
  text += '.';
  text.append(digits.data() + 1, n - 1);
  text += 'E';
  text += exponent < 0 ? '-' : '+';
  int magnitude = std::abs(exponent);
  std::array<char, kExponentDigits> exponentDigits{};
  for (int k = kExponentDigits - 1; k >= 0; --k, magnitude /= 10) {
    exponentDigits[k] = char('0' + magnitude % 10);
  }
  text.append(exponentDigits.data(), kExponentDigits);
  return text;
}

}  // namespace

std::string FormatInt(std::int32_t v, int w) {
  std::array<char, 12> buffer{};
  char* end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr;
  return PadFront(std::string(buffer.data(), end), w);
}

std::string FormatFixed(Extended v, int w, int d) {
  d = std::clamp(d, 0, kReducedDigits);
  if (!std::isfinite(v)) return PadFront(NonFiniteText(v), w);
  const bool negative = v < 0;
  const ReducedDecimal reduced = Reduce(std::fabs(v));
  if (reduced.exponent >= kFirstScientificExponent) {
    return PadFront(ScientificText(reduced, negative, kReducedDigits), w);
  }

  // The digits of |v| * 10^d taken to an integer: those of the reduced form
  // worth 10^-d or more. kept < 0 means the first dropped digit is a leading 0.
  const int kept = reduced.exponent + d + 1;
  std::string units;
  if (kept > 0) {
    units.assign(reduced.digits.data(), std::min(kept, kReducedDigits));
    if (kept > kReducedDigits) units.append(kept - kReducedDigits, '0');
  }
  const bool up = kept >= 0 && kept < kReducedDigits && reduced.digits[kept] >= '5';
  if (up && IncrementDigits(units.data(), units.size())) units.insert(0, 1, '1');

  // At least one integer digit; only a zero value has leading zeros to drop.
  const std::size_t minimum = static_cast<std::size_t>(d) + 1;
  if (units.size() < minimum) units.insert(0, minimum - units.size(), '0');
  const std::size_t leadingZeros = std::min(units.find_first_not_of('0'), units.size() - minimum);
  const std::size_t integerDigits = units.size() - d - leadingZeros;

  std::string text;
  text.reserve(units.size() + 2);
  if (negative) text += '-';
  text.append(units, leadingZeros, integerDigits);
  if (d > 0) {
    text += '.';
    text.append(units, units.size() - d, d);
  }
  return PadFront(std::move(text), w);
}

std::string FormatSci(Extended v, int w) {
  const int n = std::clamp(w - 8, 2, kReducedDigits);
  if (!std::isfinite(v)) return PadFront(NonFiniteText(v), std::max(w, n + 8));
  return PadFront(ScientificText(Reduce(std::fabs(v)), v < 0, n), w);
}

std::optional<Extended> ParseDecimal(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  if (i == std::string_view::npos) return std::nullopt;
  const bool negative = text[i] == '-';
  if (text[i] == '+' || text[i] == '-') ++i;
  const std::size_t start = i;

  auto isDigit = [&](std::size_t k) { return k < text.size() && text[k] >= '0' && text[k] <= '9'; };
  // Where the first nonzero digit stands, to tell an overflow from an
  // underflow when the conversion finds the value out of range.
  std::int64_t significantIntegerDigits = 0;
  std::int64_t leadingFractionZeros = 0;
  bool nonZeroSeen = false;
  std::size_t mantissaDigits = 0;
  for (; isDigit(i); ++i, ++mantissaDigits) {
    nonZeroSeen = nonZeroSeen || text[i] != '0';
    if (nonZeroSeen) ++significantIntegerDigits;
  }
  if (i < text.size() && text[i] == '.') {
    for (++i; isDigit(i); ++i, ++mantissaDigits) {
      nonZeroSeen = nonZeroSeen || text[i] != '0';
      if (!nonZeroSeen) ++leadingFractionZeros;
    }
  }
  std::int64_t leadExponent =
      significantIntegerDigits > 0 ? significantIntegerDigits - 1 : -(leadingFractionZeros + 1);
  if (mantissaDigits == 0) return std::nullopt;

  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    const bool exponentNegative = i < text.size() && text[i] == '-';
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    if (!isDigit(i)) return std::nullopt;
    constexpr std::int64_t kSaturated = 1000000;  // far beyond the extended range
    std::int64_t exponent = 0;
    for (; isDigit(i); ++i) exponent = std::min(exponent * 10 + (text[i] - '0'), kSaturated);
    leadExponent += exponentNegative ? -exponent : exponent;
  }
  if (i != text.size()) return std::nullopt;

  // The grammar is checked above; from_chars rounds correctly and ignores the
  // process locale (a "," decimal point would make strtold misread the text).
  Extended value = 0;
  const auto [end, error] = std::from_chars(text.data() + start, text.data() + text.size(), value);
  if (error == std::errc::result_out_of_range) {
    if (leadExponent > 0) return std::nullopt;  // beyond the largest extended value
    return Extended{0};                         // below the normal extended range
  }
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return negative ? -value : value;
}

namespace {

template <typename Real>
std::string ShortestTextOf(Real v) {
  std::array<char, 64> buffer{};
  const std::to_chars_result result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), v);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string ShortestText(Extended v) { return ShortestTextOf(v); }

std::string ShortestText(double v) { return ShortestTextOf(v); }

std::optional<Real6> ParseReal6(std::string_view text) {
  const std::optional<Extended> value = ParseDecimal(text);
  if (!value || std::fabs(*value) > Real6::kLargest) return std::nullopt;
  return Real6(*value);
}

}  // namespace numeric
