#!/usr/bin/env python3
"""An independent calculation of coilview-batch Start sessions.

Works out, from the formulas alone, what a Start (and a placing of the
left-out point) must give: the status lines and the exported layout of the
golden folders tests/golden/helix_start/ and tests/golden/helix_start_placed/,
and writes those folders with --write.

Every value is a Fraction and each operation of the extended format is
rounded to a 64-bit significand, to nearest with ties to even (the rounding
helpers are those of independent_mapping.py, which shares nothing with the
program either). The helix needs cos t and sin t: they are summed here as
exact rational series far beyond 64 bits and then rounded, so they are the
correctly rounded extended values. The program takes them from the C
library, whose extended cos and sin are off by one unit in the last place
for three of the 102 values; those three library values are pinned below as
inputs (LIBRARY_TRIG), each checked to lie one unit from the correctly
rounded value, so that the golden folders hold what the program must give
on this platform. --correctly-rounded leaves them out and prints what a
correctly rounded library would give instead (it is not written).

Run it from the project folder:
    python3 scripts/independent_helix.py helix_start [--write]
"""

import sys
from fractions import Fraction
from pathlib import Path

from independent_mapping import X, X_sqrt, binary_exponent, curvature_term, format_fixed, gradient_term, nearest_extended_of_decimal, R6

POINTS = 51
SPARE = 51
CENTRE_SLOT = 24

# ------------------------------------------------------------ elementary


def cos_sin(t):
    """cos t and sin t of the rational t, each correctly rounded to 64 bits.
    The series are summed until a term is below 2**-300 (after the terms
    have started to shrink), far below half a unit of the last place of
    either result, which is never below 2**-72 here."""
    c = s = Fraction(0)
    term = Fraction(1)  # t**n / n!
    n = 0
    bound = Fraction(1, 2**300)
    while n < 2 * t + 4 or abs(term) >= bound:
        if n % 4 == 0:
            c += term
        elif n % 4 == 1:
            s += term
        elif n % 4 == 2:
            c -= term
        else:
            s -= term
        n += 1
        term = term * t / n
    return X(c), X(s)


def shortest_text(v):
    """The shortest decimal text that reads back (nearest, ties to even) as
    the same extended value; of several such texts the nearest to v. Written
    fixed or with an exponent of at least two digits, whichever is shorter,
    fixed on a tie."""
    v = Fraction(v)
    if v == 0:
        return "0"
    a = abs(v)
    # 10**e10 <= a < 10**(e10 + 1)
    e10 = len(str(a.numerator)) - len(str(a.denominator))
    while Fraction(10) ** e10 > a:
        e10 -= 1
    while Fraction(10) ** (e10 + 1) <= a:
        e10 += 1
    for n in range(1, 40):
        scale = Fraction(10) ** (n - 1 - e10)
        scaled = a * scale
        q, r = divmod(scaled.numerator, scaled.denominator)
        rem = Fraction(r, scaled.denominator)
        if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and q % 2 == 1):
            q += 1
        if X(q / scale) == a:
            break
    digits = str(q)
    exponent = e10
    if len(digits) > n:  # 9.99... went up to 10.0...
        digits, exponent = digits[:n], exponent + 1
    digits = digits.rstrip("0") or "0"
    point = exponent + 1  # digits before the point
    if point <= 0:
        fixed = "0." + "0" * -point + digits
    elif point >= len(digits):
        fixed = digits + "0" * (point - len(digits))
    else:
        fixed = digits[:point] + "." + digits[point:]
    sci = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    sci += "e" + ("-" if exponent < 0 else "+") + str(abs(exponent)).rjust(2, "0")
    text = fixed if len(fixed) <= len(sci) else sci
    return ("-" if v < 0 else "") + text


def from_hex(text):
    """A value written as C's %La writes it: 0x<significand>p<exponent>."""
    negative = text.startswith("-")
    significand, exponent = text.lstrip("-")[2:].split("p")
    v = int(significand, 16) * Fraction(2) ** int(exponent)
    return -v if negative else v


# The C library's extended values where they are not correctly rounded, by
# helix point and coordinate (0 cos, 1 sin); as the library printed them.
LIBRARY_TRIG = {
    (14, 1): "-0xea0745da5ad021e2p-65",  # the exact value is ...e2 + 0.508 units: ...e3
    (42, 0): "-0x95a093bf66983427p-66",  # the exact value is ...26 + 0.343 units: ...26
    (49, 1): "-0xb986955f624cbf0ep-67",  # the exact value is ...0e + 0.756 units: ...0f
}
USE_LIBRARY_TRIG = "--correctly-rounded" not in sys.argv


def library_value(i, k, correct):
    if not USE_LIBRARY_TRIG or (i, k) not in LIBRARY_TRIG:
        return correct
    pinned = from_hex(LIBRARY_TRIG[(i, k)])
    assert abs(pinned - correct) == unit_in_last_place(correct), "a pinned value is not one unit off"
    return pinned


def unit_in_last_place(v):
    return Fraction(2) ** (binary_exponent(v) - 63)


# ------------------------------------------------------------ the program


class Helix:
    def __init__(self):
        self.seed = 0
        self.iterations = 50
        self.learning = Fraction(1)
        self.create_missing = 0
        self.missing = 27
        self.helix = [(Fraction(0),) * 3 for _ in range(SPARE + 1)]
        self.distance = [[Fraction(0)] * POINTS for _ in range(POINTS)]
        self.distance_sum = Fraction(0)
        self.error = Fraction(0)
        self.build_helix()
        self.initial = []
        for _ in range(POINTS):
            x = self.next_random()
            y = self.next_random()
            self.initial.append((x, y))
        self.x = [p[0] for p in self.initial]
        self.y = [p[1] for p in self.initial]

    def next_random(self):
        self.seed = (self.seed * 134775813 + 1) % 2**32
        signed = self.seed - 2**32 if self.seed >= 2**31 else self.seed
        return X(Fraction(signed + 2**31, 2**32))

    def last_active(self):
        return 50 - self.create_missing

    def build_helix(self):
        root = X_sqrt(Fraction(2))
        for i in range(POINTS):
            t = X(X(i * root) / 2)
            c, s = cos_sin(t)
            self.helix[i] = (library_value(i, 0, c), library_value(i, 1, s), t)

    def move_missing_to_end(self, m):
        self.helix[SPARE] = self.helix[m]
        self.build_helix()
        for k in range(m, 51):
            self.helix[k] = self.helix[k + 1]

    def helix_distance(self, i, j):
        a, b = self.helix[i], self.helix[j]
        dx, dy, dz = (X(a[k] - b[k]) for k in range(3))
        return X_sqrt(X(X(X(dx * dx) + X(dy * dy)) + X(dz * dz)))

    def plane_distance(self, i, j):
        dx = X(self.x[i] - self.x[j])
        dy = X(self.y[i] - self.y[j])
        return X_sqrt(X(X(dx * dx) + X(dy * dy)))

    def input_distances(self):
        last = self.last_active()
        self.distance_sum = Fraction(0)
        maximum = Fraction(0)
        for i in range(last + 1):
            for j in range(last + 1):
                self.distance[i][j] = self.helix_distance(i, j)
                if self.distance[i][j] > maximum:
                    maximum = self.distance[i][j]
        for i in range(last + 1):
            for j in range(last + 1):
                self.distance[i][j] = X(self.distance[i][j] / maximum)
        for i in range(last + 1):
            for j in range(i):
                self.distance_sum = X(self.distance_sum + self.distance[i][j])

    def derivative(self, term, coordinates, p):
        s = Fraction(0)
        for j in range(self.last_active() + 1):
            if j == p:
                continue
            D = self.distance[p][j]
            d = self.plane_distance(p, j)
            s = X(s + term(D, d, X(coordinates[p] - coordinates[j])))
        return X(X(s * -2) / self.distance_sum)

    def iterate(self, first, last):
        for _ in range(self.iterations + 1):
            for p in range(first, last - self.create_missing + 1):
                g = self.derivative(gradient_term, self.y, p)
                c = self.derivative(curvature_term, self.y, p)
                self.y[p] = X(self.y[p] - X(X(self.learning * g) / abs(c)))
                g = self.derivative(gradient_term, self.x, p)
                c = self.derivative(curvature_term, self.x, p)
                self.x[p] = X(self.x[p] - X(X(self.learning * g) / abs(c)))

    def compute_error(self):
        s = Fraction(0)
        for i in range(self.last_active() + 1):
            for j in range(i):
                D = self.distance[i][j]
                mismatch = X(D - self.plane_distance(i, j))
                s = X(s + X(X(mismatch * mismatch) / D))
        self.error = X(s / self.distance_sum)

    def centre_on(self, k):
        cx = X(self.x[k - 1] - Fraction(1, 2))
        cy = X(self.y[k - 1] - Fraction(1, 2))
        for i in range(self.last_active() + 1):
            self.x[i] = X(self.x[i] - cx)
            self.y[i] = X(self.y[i] - cy)

    def start(self):
        self.build_helix()
        self.x = [p[0] for p in self.initial]
        self.y = [p[1] for p in self.initial]
        if self.create_missing:
            self.move_missing_to_end(self.missing)
        self.input_distances()
        self.iterate(0, 50)
        self.compute_error()
        self.centre_on(CENTRE_SLOT + 1)

    def project(self):
        if not self.create_missing:
            return
        self.create_missing = 0
        self.x[50] = self.next_random()
        self.y[50] = self.next_random()
        self.input_distances()
        self.iterate(50, 50)
        self.compute_error()
        self.create_missing = 1

    # Outputs ------------------------------------------------------------
    def status(self):
        return (
            f"error: {format_fixed(self.error, 1, 6)}\n"
            f"error-exact: {shortest_text(self.error)}\n"
            f"distance-sum: {shortest_text(self.distance_sum)}\n"
            f"active: {self.last_active() + 1}\n"
            f"missing: {'on' if self.create_missing else 'off'} {self.missing}\n"
        )

    def csv(self):
        rows = [f"{slot},{shortest_text(self.x[slot])},{shortest_text(self.y[slot])}" for slot in range(POINTS)]
        return "slot,x,y\n" + "".join(row + "\n" for row in rows)


CASES = {
    "helix_start": "settings 2 1.00 27 off\nstart\nstatus\nexport-csv helix.csv\n",
    "helix_start_placed": "settings 2 1.00 27 on\nstart\nproject\nstatus\nexport-csv helix.csv\n",
}


def run(commands):
    model = Helix()
    stdout = ""
    files = {}
    words = commands.split()
    while words:
        word = words.pop(0)
        if word == "settings":
            model.iterations = int(words.pop(0))
            model.learning = R6(nearest_extended_of_decimal(words.pop(0)))
            model.missing = int(words.pop(0))
            model.create_missing = 1 if words.pop(0) == "on" else 0
        elif word == "start":
            model.start()
        elif word == "project":
            model.project()
        elif word == "status":
            stdout += model.status()
        elif word == "export-csv":
            files[words.pop(0)] = model.csv()
        else:
            raise ValueError("no such command here: " + word)
    return model, stdout, files


def exact_hex(v):
    """v as a 64-bit significand in hexadecimal and a power of two, as C's %La prints it."""
    if v == 0:
        return "0x0p+0"
    unit = unit_in_last_place(v)
    significand = abs(v) / unit
    assert significand.denominator == 1
    exponent = unit.numerator.bit_length() - unit.denominator.bit_length()
    return ("-" if v < 0 else "") + f"0x{int(significand):x}p{exponent:+d}"


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in CASES:
        sys.exit("usage: independent_helix.py CASE [--write]; cases: " + ", ".join(CASES))
    name = sys.argv[1]
    commands = CASES[name]
    model, stdout, files = run(commands)
    outputs = {
        "commands": commands,
        "program": "coilview-batch\n",
        "expected/stdout": stdout,
        "expected/stderr": "",
        "expected/exit": "0\n",
    }
    for file, text in files.items():
        outputs["expected/" + file] = text
    if "--write" in sys.argv and USE_LIBRARY_TRIG:
        folder = Path("tests/golden") / name
        for file, text in outputs.items():
            path = folder / file
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(text.encode("ascii"))
    print(stdout, end="")
    print("--- helix")
    for i in range(POINTS):
        print(f"helix {i}", *(exact_hex(v) for v in model.helix[i]))


if __name__ == "__main__":
    main()
