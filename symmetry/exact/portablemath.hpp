#pragma once
// Sines, cosines, arc tangents and lengths computed from +, -, *, / and
// sqrt alone, which IEEE 754 rounds the same on every machine: the C
// libraries' sin, cos, atan2 and hypot differ in the last bit between
// platforms (glibc, the web build's musl, Windows' CRT), and a numeric
// search started from such values can end on another last digit. Accurate
// to a few units in the last place for |x| up to 5e5 (beyond, the reduction
// by 2 pi loses about |x| times 1e-16).
namespace ombrivax::portable {

double Sin(double x);
double Cos(double x);
double Atan2(double y, double x);
double Acos(double x);  // x is clamped to [-1, 1]
double Asin(double x);  // x is clamped to [-1, 1]
double Hypot(double x, double y);
double Hypot(double x, double y, double z);

}  // namespace ombrivax::portable
