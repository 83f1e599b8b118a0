"""Point-group symmetry for crystallography, from Python.

The same library as the command-line tool ombrivax-cli: exact tensor forms
under Neumann's principle (ordinary and magnetic point groups), groups,
character tables, subgroups and phase-transition descents. Every report has
to_dict(), equal to what ``ombrivax-cli ... --json`` prints for the same
arguments; arrays are NumPy arrays.

    >>> import ombrivax
    >>> form = ombrivax.tensor("piezoelectric", "32")
    >>> form.free
    ['d11', 'd14']
"""

from ._ombrivax import *  # noqa: F401,F403
from ._ombrivax import Error, __version__  # noqa: F401


class Sqrt3Number:
    """An exact number a + b*sqrt(3), a and b fractions.Fraction (hexagonal axes bring sqrt(3))."""

    __slots__ = ("rational", "sqrt3")

    def __init__(self, rational, sqrt3):
        from fractions import Fraction  # imported when first needed: it takes a while

        self.rational = Fraction(rational)
        self.sqrt3 = Fraction(sqrt3)

    def __float__(self):
        return float(self.rational) + float(self.sqrt3) * 3.0 ** 0.5

    def __eq__(self, other):
        if isinstance(other, Sqrt3Number):
            return self.rational == other.rational and self.sqrt3 == other.sqrt3
        if isinstance(other, int) or type(other).__name__ == "Fraction":
            return self.sqrt3 == 0 and self.rational == other
        return NotImplemented

    def __hash__(self):
        return hash((self.rational, self.sqrt3))

    def __neg__(self):
        return Sqrt3Number(-self.rational, -self.sqrt3)

    def __repr__(self):
        return f"Sqrt3Number({self.rational!s}, {self.sqrt3!s})"

    def __str__(self):
        def part(f):
            return str(f.numerator) if f.denominator == 1 else f"{f.numerator}/{f.denominator}"
        b = self.sqrt3
        root = ("" if abs(b.numerator) == 1 else f"{abs(b.numerator)}*") + "sqrt(3)"
        root += "" if b.denominator == 1 else f"/{b.denominator}"
        if self.rational == 0:
            return ("-" if b < 0 else "") + root
        return part(self.rational) + ("-" if b < 0 else "+") + root
