// FormatFixed and FormatSci on arbitrary extended values, widths and
// decimals, against formats worked out here from the value's exact decimal
// expansion: reduce to 18 significant digits (halves to even), then round to
// the digits shown (a first dropped digit of 5 or more rounds up).
//
// Layout: eight bytes of significand m (its top bit set, as in every normal
// extended value; all zero bytes give 0), two of the exponent e of the value
// m 2^e (magnitudes from about 2^-200 to 2^200), one of sign, then the width
// (0 to 31) and the decimals (-1 to 19, clamped by FormatFixed).

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "checks/fuzz_check.h"
#include "core/numeric.h"
#include "numeric/number_format.h"

namespace {

using core::Extended;
using fuzz::Check;

// A whole number in base 10^9, least significant limb first.
class BigNumber {
 public:
  explicit BigNumber(std::uint64_t v) {
    do {
      limbs_.push_back(static_cast<std::uint32_t>(v % kBase));
      v /= kBase;
    } while (v != 0);
  }
  void MultiplyBy(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : limbs_) {
      const std::uint64_t product = std::uint64_t{limb} * factor + carry;
      limb = static_cast<std::uint32_t>(product % kBase);
      carry = product / kBase;
    }
    if (carry != 0) limbs_.push_back(static_cast<std::uint32_t>(carry));
  }
  std::string Digits() const {
    std::string text = std::to_string(limbs_.back());
    for (auto limb = limbs_.rbegin() + 1; limb != limbs_.rend(); ++limb) {
      const std::string part = std::to_string(*limb);
      text += std::string(9 - part.size(), '0') + part;
    }
    return text;
  }

 private:
  static constexpr std::uint64_t kBase = 1000000000;
  std::vector<std::uint32_t> limbs_;
};

// Adds one in the last place of a string of decimal digits; "99" becomes "100".
std::string Incremented(std::string digits) {
  for (auto d = digits.rbegin(); d != digits.rend(); ++d) {
    if (*d != '9') {
      ++*d;
      return digits;
    }
    *d = '0';
  }
  return "1" + digits;
}

// Keeps the first `keep` digits; rounds up when the first dropped one is 5 or
// more (halfEven: only when what is dropped exceeds a half, or is a half and
// the last kept digit is odd).
std::string Rounded(const std::string& digits, std::size_t keep, bool halfEven) {
  if (digits.size() <= keep) return digits + std::string(keep - digits.size(), '0');
  std::string kept = digits.substr(0, keep);
  const char first = digits[keep];
  const bool restZero = digits.find_first_not_of('0', keep + 1) == std::string::npos;
  bool up = first >= '5';
  if (halfEven && first == '5' && restZero) up = !kept.empty() && (kept.back() - '0') % 2 == 1;
  return up ? Incremented(kept) : kept;
}

// |v| = m 2^e as digits D and power p with |v| reduced to 18 significant
// digits: D (18 digits) times 10^p. D is "0" for zero.
struct Reduced {
  std::string digits;
  int power = 0;
};

Reduced ReduceTo18(std::uint64_t m, int e) {
  if (m == 0) return {"0", 0};
  BigNumber exact(m);  // m 2^e = m 5^-e 10^e for e < 0
  for (int i = 0; i < std::abs(e); ++i) exact.MultiplyBy(e > 0 ? 2 : 5);
  const std::string all = exact.Digits();
  int power = (e > 0 ? 0 : e) + static_cast<int>(all.size()) - 18;
  std::string digits = Rounded(all, 18, true);
  if (digits.size() == 19) {  // 99...95 became 10^18
    digits.pop_back();
    ++power;
  }
  return {digits, power};
}

std::string ExpectedSci(bool negative, const Reduced& r, int w) {
  const int n = std::clamp(w - 8, 2, 18);
  std::string digits = r.digits == "0" ? std::string(n, '0') : Rounded(r.digits, n, false);
  int exponent = r.digits == "0" ? 0 : r.power + 17;
  if (static_cast<int>(digits.size()) > n) {
    digits.pop_back();
    ++exponent;
  }
  const std::string power = std::to_string(std::abs(exponent));
  std::string text = std::string(negative ? "-" : " ") + digits[0] + "." + digits.substr(1) + "E" +
                     (exponent < 0 ? "-" : "+") + std::string(4 - power.size(), '0') + power;
  return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(text.size()))),
                     ' ') +
         text;
}

std::string ExpectedFixed(bool negative, const Reduced& r, int w, int d) {
  d = std::clamp(d, 0, 18);
  std::string text;
  if (r.digits != "0" && r.power + 17 >= 36) {
    text = ExpectedSci(negative, r, 26);
  } else {
    // The value in units of 10^-d.
    std::string units;
    if (r.digits == "0") {
      units = "0";
    } else if (r.power + d >= 0) {
      units = r.digits + std::string(static_cast<std::size_t>(r.power + d), '0');
    } else {
      const int drop = -(r.power + d);
      // Beyond 18 dropped digits the value is below a tenth of a unit.
      units = drop > 18 ? "0" : Rounded(r.digits, static_cast<std::size_t>(18 - drop), false);
      if (units.empty()) units = "0";
    }
    units.erase(0, std::min(units.find_first_not_of('0'), units.size() - 1));
    if (units.size() < static_cast<std::size_t>(d) + 1)
      units = std::string(static_cast<std::size_t>(d) + 1 - units.size(), '0') + units;
    const std::size_t integerDigits = units.size() - static_cast<std::size_t>(d);
    text = (negative ? "-" : "") + units.substr(0, integerDigits) +
           (d > 0 ? "." + units.substr(integerDigits) : "");
  }
  return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(text.size()))),
                     ' ') +
         text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* input, std::size_t size) {
  if (size < 13) return 0;
  std::uint64_t m;
  std::memcpy(&m, input, sizeof m);
  if (m != 0) m |= std::uint64_t{1} << 63;
  const int e = static_cast<std::int16_t>(input[8] | (input[9] << 8)) % 201 - 63;
  const bool negative = (input[10] & 1) != 0;
  const int w = input[11] % 32;
  const int d = input[12] % 21 - 1;
  const Extended magnitude = std::ldexp(static_cast<Extended>(m), e);
  const Extended v = negative ? -magnitude : magnitude;
  const Reduced reduced = ReduceTo18(m, e);
  // Zero has no sign in the formats: -0.0 is not negative.
  const bool shownNegative = negative && m != 0;

  Check(core::FormatSci(v, w) == ExpectedSci(shownNegative, reduced, w),
        "FormatSci gives the rounded digits of the exact value");
  Check(core::FormatFixed(v, w, d) == ExpectedFixed(shownNegative, reduced, w, d),
        "FormatFixed gives the rounded digits of the exact value");
  const std::optional<Extended> back = core::ParseDecimal(numeric::ShortestText(v));
  Check(back.has_value() && *back == v, "the shortest text reads back as the same value");
  return 0;
}
