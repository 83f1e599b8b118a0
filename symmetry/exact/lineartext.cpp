#include "exact/lineartext.hpp"

#include <cstdint>

#include "exact/cyclotomic.hpp"

namespace ombrivax {

namespace {

bool Whole(const Rational& r) { return r.to_string().find('/') == std::string::npos; }

}  // namespace

std::vector<Quadratic> WholeMultiple(const std::vector<Quadratic>& v) {
  Quadratic first;
  for (const Quadratic& x : v)
    if (first.is_zero()) first = x;
  if (first.is_zero()) return v;
  std::vector<Quadratic> r;
  const Quadratic sign(Sign(first));
  for (const Quadratic& x : v) r.push_back(x / first * sign);
  const auto whole = [&](std::int64_t s) {
    for (const Quadratic& x : r)
      if (!Whole(x.rational_part() * Rational(s)) || !Whole(x.sqrt3_part() * Rational(s))) return false;
    return true;
  };
  std::int64_t scale = 1;
  while (!whole(scale)) ++scale;
  for (Quadratic& x : r) x = x * Quadratic(scale);
  return r;
}

std::string LinearCombinationText(const std::vector<Quadratic>& coefficients, const std::vector<std::string>& names,
                                  bool spaced) {
  std::string text;
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < coefficients.size(); ++i) {
      const Quadratic& c = coefficients[i];
      const int sign = Sign(c);
      if (sign == 0 || (sign > 0) != (pass == 0)) continue;
      std::string magnitude = (sign > 0 ? c : -c).to_string();
      const bool mixed = !c.rational_part().is_zero() && !c.sqrt3_part().is_zero();
      if (mixed) magnitude = std::string("(").append(magnitude).append(")");
      if (magnitude == "1") magnitude.clear();
      else if (spaced) magnitude += ' ';
      else if (!c.is_rational() || magnitude.find('/') != std::string::npos) magnitude += "·";
      if (!text.empty()) text += spaced ? (sign > 0 ? " + " : " - ") : (sign > 0 ? "+" : "-");
      else if (sign < 0) text += '-';
      text += magnitude;
      text += names[i];
    }
  return text.empty() ? "0" : text;
}

}  // namespace ombrivax
