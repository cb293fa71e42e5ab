#include "figure/number_text.h"

#include <cstdio>
#include <cstdlib>
#include <string>

namespace figure {

namespace {

std::string Digits(std::int64_t units) {
  // The magnitude of the most negative value does not fit: go through unsigned.
  const std::uint64_t magnitude =
      units < 0 ? ~static_cast<std::uint64_t>(units) + 1 : static_cast<std::uint64_t>(units);
  return std::to_string(magnitude);
}

std::string TrimmedFraction(std::string text) {
  if (text.find('.') == std::string::npos) return text;
  while (text.back() == '0') text.pop_back();
  if (text.back() == '.') text.pop_back();
  return text;
}

std::string PrecisionText(double value, int digits) {
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
  const std::string text = buffer;
  const std::size_t e = text.find('e');
  if (e == std::string::npos) return text;
  return text.substr(0, e) + " × " + PowerOfTenText(std::stoi(text.substr(e + 1)));
}

}  // namespace

std::string DecimalText(std::int64_t units, int exponent, int decimals) {
  std::string digits = Digits(units);
  if (units != 0 && exponent > 0) digits.append(static_cast<std::size_t>(exponent), '0');
  // Places after the point the digits already stand for, then the padding.
  const int shift = exponent < 0 ? -exponent : 0;
  if (units == 0) digits = "0";
  const int width = shift + 1;
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<std::size_t>(width) - digits.size(), '0');
  std::string text = digits.substr(0, digits.size() - static_cast<std::size_t>(shift));
  if (decimals > 0) {
    std::string fraction = digits.substr(digits.size() - static_cast<std::size_t>(shift));
    fraction.append(static_cast<std::size_t>(decimals - shift), '0');
    text += '.' + fraction;
  }
  return units < 0 ? '-' + text : text;
}

std::string ExactText(std::int64_t units, int exponent) {
  if (units == 0) return "0";
  const std::string digits = Digits(units);
  const int power = static_cast<int>(digits.size()) - 1 + exponent;
  if (power >= -4 && power <= 5)
    return TrimmedFraction(DecimalText(units, exponent, exponent < 0 ? -exponent : 0));
  std::string mantissa = digits.substr(0, 1);
  if (digits.size() > 1) mantissa = TrimmedFraction(mantissa + '.' + digits.substr(1));
  return (units < 0 ? "-" : "") + mantissa + " × " + PowerOfTenText(power);
}

std::string PowerOfTenText(int exponent) {
  static const char* const kSuperscripts[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string text = "10";
  if (exponent < 0) text += "⁻";
  for (const char digit : std::to_string(std::abs(exponent))) text += kSuperscripts[digit - '0'];
  return text;
}

std::string ValueText(double value) { return PrecisionText(value, 6); }

std::pair<std::string, std::string> DistinctTexts(double a, double b) {
  int digits = 6;
  while (a != b && digits < 17 && PrecisionText(a, digits) == PrecisionText(b, digits)) ++digits;
  return {PrecisionText(a, digits), PrecisionText(b, digits)};
}

}  // namespace figure
