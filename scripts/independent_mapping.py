#!/usr/bin/env python3
"""An independent calculation of aminomap-batch sessions.

Works out, from the formulas alone and with exact rational arithmetic, what
the sessions of the golden folders tests/golden/three_proteins/,
tests/golden/sample_session/, tests/golden/placing/ and tests/golden/saved_map/
must give (status text, messages, CSV, error.txt, results files, contour map
files and their listings), writes
those folders with --write, and prints the stored bits of the result as
hexadecimal doubles (tests/core/independent_mapping_test.cpp holds those of
three_proteins).

Nothing here shares code with the program. Every value is a Fraction; each
operation of the extended format is rounded to a 64-bit significand, to
nearest with ties to even; each stored real (Real6) is rounded to a 40-bit
significand, to nearest with halves away from zero, with magnitudes below
2**-128 (judged before rounding) becoming 0.

Run it from the project folder:
    python3 scripts/independent_mapping.py three_proteins [--write]
The sample session takes some minutes.
"""

import sys
from decimal import Decimal
from fractions import Fraction
from math import isqrt
from pathlib import Path

ALPHABET = "ACDEFGHIKLMNPQRSTVWY"
SLOTS = 241


# ---------------------------------------------------------------- rounding


def round_bits(v, bits, halves_away):
    """v rounded to `bits` significant bits: to nearest, halves away from zero
    or to even."""
    if v == 0:
        return Fraction(0)
    n, d = abs(v.numerator), v.denominator
    # Find e with 2**(bits-1) <= n / d / 2**e < 2**bits.
    e = n.bit_length() - d.bit_length() - bits
    while True:
        num, den = (n, d << e) if e >= 0 else (n << -e, d)
        q, r = divmod(num, den)
        if q >= 1 << bits:
            e += 1
        elif q < 1 << (bits - 1):
            e -= 1
        else:
            break
    if 2 * r > den or (2 * r == den and (halves_away or q % 2 == 1)):
        q += 1
    magnitude = Fraction(q << e) if e >= 0 else Fraction(q, 1 << -e)
    return magnitude if v > 0 else -magnitude


def X(v):
    """One operation of the extended format: 64 bits, ties to even."""
    return round_bits(Fraction(v), 64, halves_away=False)


REAL6_SMALLEST = Fraction(2) ** -128
REAL6_LARGEST = (2 - Fraction(2) ** -39) * Fraction(2) ** 126


def R6(v):
    """Storing as a Real6: 40 bits, halves away from zero."""
    v = Fraction(v)
    if abs(v) < REAL6_SMALLEST:
        return Fraction(0)
    r = round_bits(v, 40, halves_away=True)
    if abs(r) > REAL6_LARGEST:
        return REAL6_LARGEST if r > 0 else -REAL6_LARGEST
    return r


def X_sqrt(v):
    """The extended square root, correctly rounded (a tie cannot occur)."""
    if v == 0:
        return Fraction(0)
    # Find e with v / 4**e in [2**126, 2**128): its root is then a 64-bit integer part.
    e = (v.numerator.bit_length() - v.denominator.bit_length() - 127) // 2
    while v / Fraction(4) ** e >= Fraction(2) ** 128:
        e += 1
    while v / Fraction(4) ** e < Fraction(2) ** 126:
        e -= 1
    t = v / Fraction(4) ** e
    q = isqrt(t.numerator // t.denominator)  # floor of the root of t
    if t > (q + Fraction(1, 2)) ** 2:
        q += 1
    return q * Fraction(2) ** e


def nearest_extended_of_decimal(text):
    return X(Fraction(Decimal(text)))


# --------------------------------------------------------- number formats


def eighteen_digits(v):
    """|v| as an 18-digit integer m and exponent p: |v| ~ m * 10**p, ties to even."""
    a = abs(Fraction(v))
    p = 0
    while a >= Fraction(10) ** (17 + p + 1):
        p += 1
    while a < Fraction(10) ** (17 + p):
        p -= 1
    scaled = a / Fraction(10) ** p
    m, r = divmod(scaled.numerator, scaled.denominator)
    rem = Fraction(r, scaled.denominator)
    if rem > Fraction(1, 2) or (rem == Fraction(1, 2) and m % 2 == 1):
        m += 1
    return m, p


def round_half_up_digits(m, drop):
    """Drops `drop` digits of the integer m, the kept ones growing when the first dropped is 5 or more."""
    if drop <= 0:
        return m * 10 ** (-drop)
    kept, dropped = divmod(m, 10 ** drop)
    if dropped >= 5 * 10 ** (drop - 1):
        kept += 1
    return kept


def format_fixed(v, w, d):
    v = Fraction(v)
    negative = v < 0
    if v == 0:
        units = 0
    else:
        m, p = eighteen_digits(v)
        # m * 10**p to d decimals: the integer m * 10**(p + d), rounded half up.
        units = round_half_up_digits(m, -(p + d))
    digits = str(units).rjust(d + 1, "0")
    text = digits[: len(digits) - d] + ("." + digits[len(digits) - d :] if d > 0 else "")
    text = ("-" if negative else "") + text
    return text.rjust(w)


def format_sci(v, w):
    v = Fraction(v)
    n = min(max(w - 8, 2), 18)
    sign = "-" if v < 0 else " "
    if v == 0:
        mantissa, exponent = "0" * n, 0
    else:
        m, p = eighteen_digits(v)
        kept = round_half_up_digits(m, 18 - n)
        exponent = p + 17
        if kept >= 10 ** n:  # 9.99... became 10.0...
            kept //= 10
            exponent += 1
        mantissa = str(kept)
    text = sign + mantissa[0] + "." + mantissa[1:] + "E" + ("-" if exponent < 0 else "+")
    text += str(abs(exponent)).rjust(4, "0")
    return text.rjust(w)


def int16_bytes(v):
    return (v % 2**16).to_bytes(2, "little")


def int16_value(b):
    v = int.from_bytes(b, "little")
    return v - 2**16 if v >= 2**15 else v


def binary_exponent(v):
    """The e with 2**e <= |v| < 2**(e + 1), v not 0."""
    a = abs(Fraction(v))
    e = a.numerator.bit_length() - a.denominator.bit_length()
    while a / Fraction(2) ** e >= 2:
        e += 1
    while a / Fraction(2) ** e < 1:
        e -= 1
    return e


def real6_bytes(v):
    """The six bytes of a Real6: biased exponent e (0 for zero), then the 39
    mantissa bits below the implied one, least significant first, the sign
    in the top bit of the last byte; value (1 + m / 2**39) * 2**(e - 129)."""
    v = Fraction(v)
    if v == 0:
        return bytes(6)
    k = binary_exponent(v)
    mantissa = (abs(v) / Fraction(2) ** k - 1) * 2**39
    assert mantissa.denominator == 1 and 1 <= k + 129 <= 255, "not a Real6 value"
    word = int(mantissa) | ((1 << 39) if v < 0 else 0)
    return bytes([k + 129]) + word.to_bytes(5, "little")


def real6_value(b):
    if b[0] == 0:
        return Fraction(0)
    word = int.from_bytes(b[1:6], "little")
    magnitude = (1 + Fraction(word & ((1 << 39) - 1), 2**39)) * Fraction(2) ** (b[0] - 129)
    return -magnitude if word >> 39 else magnitude


def format_int(v, w):
    return str(v).rjust(w)


def shortest_text(v):
    """The shortest decimal text that reads back as the same double, written
    fixed or with an exponent, whichever is shorter (fixed on a tie)."""
    x = float(v)
    assert Fraction(x) == Fraction(v), "every stored real is a double"
    if x == 0:
        return "-0" if str(x).startswith("-") else "0"
    d = Decimal(repr(x)).normalize()
    sign, digits, exp = d.as_tuple()
    digits = "".join(map(str, digits))
    # Fixed: the digits with the point placed by exp.
    if exp >= 0:
        fixed = digits + "0" * exp
    elif -exp >= len(digits):
        fixed = "0." + "0" * (-exp - len(digits)) + digits
    else:
        fixed = digits[: len(digits) + exp] + "." + digits[len(digits) + exp :]
    e10 = len(digits) - 1 + exp
    sci = digits[0] + ("." + digits[1:] if len(digits) > 1 else "")
    sci += "e" + ("-" if e10 < 0 else "+") + str(abs(e10)).rjust(2, "0")
    text = fixed if len(fixed) <= len(sci) else sci
    return ("-" if sign else "") + text


# ------------------------------------------------------------ the program


def gradient_term(D, d, offset):
    return X(X(X(D - d) * offset) / X(d * D))


def curvature_term(D, d, offset):
    inverse = X(1 / X(D * d))
    mismatch = X(D - d)
    growth = X(1 + X(mismatch / d))
    q = X(X(X(offset * offset) * growth) / d)
    return X(inverse * X(mismatch - q))


def entries(text):
    """(header, name, sequence text) of each entry of a sequence file with
    CR LF line ends: a header line holding ">" with a line after it, the
    name line, the sequence lines up to the first one holding "*"."""
    lines = text.split("\r\n")
    if lines and lines[-1] == "":
        lines.pop()
    i = 0
    while True:
        while i < len(lines) and ">" not in lines[i]:
            i += 1
        if i + 1 >= len(lines):
            return
        header, name = lines[i], lines[i + 1][:6]
        seq = ""
        i += 2
        while i < len(lines):
            seq += lines[i]
            i += 1
            if "*" in lines[i - 1]:
                break
        yield header, name, seq[:4000]


class Session:
    def __init__(self):
        self.seed = 0
        self.names = [""] * SLOTS
        self.identifiers = [""] * SLOTS  # the header's first word after its ">"
        self.comp = [[Fraction(0)] * 21 for _ in range(SLOTS)]
        self.x = [Fraction(0)] * SLOTS
        self.y = [Fraction(0)] * SLOTS
        self.count = 0
        self.iteration_count = 0
        self.error = Fraction(0)
        self.previous_error = Fraction(0)
        self.c = Fraction(0)
        self.iterations = 50
        self.learning = R6(nearest_extended_of_decimal("0.3"))
        self.history = []
        self.distances = {}
        self.scatter(0, 240)  # the main window's construction

    # The position generator: seed := seed * 134775813 + 1 mod 2**32; the
    # value is the seed read as signed, plus 2**31, over 2**32.
    def next_value(self):
        self.seed = (self.seed * 134775813 + 1) % 2 ** 32
        signed = self.seed - 2 ** 32 if self.seed >= 2 ** 31 else self.seed
        return X(Fraction(signed + 2 ** 31, 2 ** 32))

    def scatter(self, first, last):
        for slot in range(first, last + 1):
            self.x[slot] = R6(self.next_value())
            self.y[slot] = R6(self.next_value())

    def open_seq(self, text):
        self.scatter(0, 240)
        self.count = 0
        for header, name, seq in entries(text):
            self.count_composition(seq, self.count)
            self.names[self.count] = name
            words = header[header.index(">") + 1 :].replace("\t", " ").split(" ")
            self.identifiers[self.count] = next((w for w in words if w), "")
            self.count += 1
        self.error = Fraction(0)

    def place(self, text, results_name):
        """Places every entry alone into slot n after the map; gives the
        message the command shows and the results file's text."""
        self.iteration_count = 0
        n = self.count
        message = f'Please Remember!: Results of the Projection will be saved to "{results_name}" file.\n'
        results = ""
        for number, (header, name, seq) in enumerate(entries(text), 1):
            self.names[n] = name
            self.iteration_count = 0
            self.count_composition(seq, n)
            self.normalising_sum(n + 1)
            self.run_mapping(n + 1, n + 1)
            x = format_fixed(self.x[n], 2, 4)[:18]
            y = format_fixed(self.y[n], 2, 4)[:18]
            results += f"{number}\t{header[:10]}\t{name}\t\t{x}\t;{y}\r\n"
        return message, results

    def count_composition(self, seq, slot):
        self.distances = {key: d for key, d in self.distances.items() if slot not in key}
        counts = [Fraction(0)] * 20
        residues = Fraction(0)
        for ch in seq:
            k = ALPHABET.find(ch)
            if k < 0:
                continue
            counts[k] = R6(X(counts[k] + 1))
            residues = R6(X(residues + 1))
        for k in range(20):
            self.comp[slot][k] = R6(X(counts[k] / residues)) if residues else Fraction(0)
        self.comp[slot][20] = residues

    # Distances ------------------------------------------------------------
    def composition_distance(self, i, j):
        # Compositions do not change while the session maps, so each pair's
        # distance is worked out once (the value is the same at every use).
        key = (i, j)
        if key not in self.distances:
            self.distances[key] = self._composition_distance(i, j)
        return self.distances[key]

    def _composition_distance(self, i, j):
        s = Fraction(0)
        if i != j:
            for k in range(19):
                diff = X(self.comp[i][k] - self.comp[j][k])
                s = X(s + X(diff * diff))
        if s == 0:
            s = X(Fraction(1, 10 ** 30))
        return R6(X_sqrt(s))

    def map_distance(self, i, j):
        dx = X(self.x[i] - self.x[j])
        dy = X(self.y[i] - self.y[j])
        squared = R6(X(X(dx * dx) + X(dy * dy)))
        if not squared > 0:
            squared = R6(X(Fraction(1, 10 ** 10)))
        return R6(X_sqrt(squared))

    def normalising_sum(self, count):
        s = Fraction(0)
        for i in range(count):
            for j in range(i):
                s = R6(X(s + self.composition_distance(i, j)))
        self.c = s

    # Error and derivatives ------------------------------------------------
    def mapping_error(self, m):
        s = Fraction(0)
        for i in range(m + 1):
            for j in range(i):
                D = self.composition_distance(i, j)
                d = self.map_distance(i, j)
                mismatch = X(D - d)
                term = X(X(mismatch * mismatch) / D)
                s = R6(X(s + term))
        self.error = R6(X(s * X(1 / self.c)))

    def coordinate(self, axis, slot):
        return self.x[slot] if axis == "x" else self.y[slot]

    def derivative(self, term, axis, p, count):
        """A first or second partial derivative: the sum of term over the
        other slots, scaled by -2 / c."""
        s = Fraction(0)
        for k in range(count):
            if k == p:
                continue
            D = self.composition_distance(p, k)
            d = self.map_distance(p, k)
            offset = X(self.coordinate(axis, p) - self.coordinate(axis, k))
            s = R6(X(s + term(D, d, offset)))
        return R6(X(X(s * -2) / self.c))

    def run_mapping(self, first, count):
        if first > 1:  # placing: the moving slot starts from a fresh position
            self.scatter(count - 1, count - 1)
        self.previous_error = self.error
        self.history = []
        for _ in range(self.iterations):
            self.mapping_error(count - 1)
            self.history.append(self.error)
            self.iteration_count += 1
            for p in range(first - 1, count):
                g = self.derivative(gradient_term, "x", p, count)
                c = self.derivative(curvature_term, "x", p, count)
                self.x[p] = R6(X(self.x[p] - X(X(self.learning * g) / abs(c))))
                g = self.derivative(gradient_term, "y", p, count)
                c = self.derivative(curvature_term, "y", p, count)
                self.y[p] = R6(X(self.y[p] - X(X(self.learning * g) / abs(c))))
        self.mapping_error(count - 1)

    def continue_mapping(self):
        self.normalising_sum(self.count)
        self.run_mapping(1, self.count)

    def new(self):
        self.iteration_count = 0
        self.error = Fraction(0)
        self.previous_error = Fraction(0)
        self.count = 0
        self.scatter(0, 240)

    # Contour map files ------------------------------------------------------
    MAP_ENTRY = 151
    MAP_HEADER = 10

    def contour_map(self):
        """The 36250 bytes of the map file: count, error, iteration count,
        then 240 entries of x, y, 21 composition values, the next slot's
        first composition value and the name field."""
        out = int16_bytes(self.count) + real6_bytes(self.error) + int16_bytes(self.iteration_count)
        for slot in range(240):
            out += real6_bytes(self.x[slot]) + real6_bytes(self.y[slot])
            out += b"".join(real6_bytes(v) for v in self.comp[slot])
            out += real6_bytes(self.comp[slot + 1][0])
            out += self.names[slot].encode("latin-1").ljust(7, b"\0")
        return out

    def map_listing(self):
        out = ""
        for slot in range(self.count):
            x = format_fixed(self.x[slot], 2, 6)[:8]
            y = format_fixed(self.y[slot], 2, 6)[:8]
            out += f"{format_int(slot + 1, 0)}\t{self.names[slot]}\t{x}\t{y}\r\n"
            out += format_fixed(self.comp[slot][20], 3, 0)
            out += "".join(format_fixed(X(100 * self.comp[slot][k]), 6, 2) for k in range(20))
            out += ";\r\n"
        return out

    def open_map(self, data):
        self.iteration_count = 0
        self.count = int16_value(data[0:2])
        self.error = real6_value(data[2:8])
        self.iteration_count = int16_value(data[8:10])
        for slot in range(self.count):
            entry = data[self.MAP_HEADER + slot * self.MAP_ENTRY :][: self.MAP_ENTRY]
            values = [real6_value(entry[6 * k : 6 * k + 6]) for k in range(23)]
            self.x[slot], self.y[slot] = values[0], values[1]
            self.comp[slot] = values[2:23]
            name = entry[138 + 6 :].split(b"\0")[0].decode("latin-1")
            self.names[slot] = " #" + format_int(slot + 1, 0) if "emp" in name else name
            self.identifiers[slot] = ""  # a map holds no header lines
        self.distances = {}

    # Outputs ----------------------------------------------------------------
    def status(self):
        return (
            f"count: {self.count}\nshown: {self.count}\niterations: {self.iteration_count}\n"
            f"previous-error: {format_sci(self.previous_error, 23)}\n"
            f"error: {format_sci(self.error, 23)}\n"
        )

    def csv(self):
        out = "number,name,residues," + ",".join(ALPHABET) + ",x,y,description"
        out += ",accession,entry_name,organism,taxon,gene,id\n"
        for slot in range(self.count):
            row = [str(slot + 1), '"' + self.names[slot].replace('"', '""') + '"']
            row.append(shortest_text(self.comp[slot][20]))
            row += [shortest_text(self.comp[slot][k]) for k in range(20)]
            row += [shortest_text(self.x[slot]), shortest_text(self.y[slot])]
            # description and the UniProt fields: only entries read from FASTA
            # files have them
            row += [""] * 6
            ident = self.identifiers[slot]
            row.append('"' + ident.replace('"', '""') + '"' if ident else "")
            out += ",".join(row) + "\n"
        return out

    def error_file(self):
        lines = [format_int(len(self.history), 3)] + [format_fixed(e, 10, 6) for e in self.history]
        return "".join(line + "\r\n" for line in lines)


THREE_PROTEINS = (
    ">first test protein\r\n"
    "ALPHA\r\n"
    "MKVLAAGIVALLLAAGCSSAKE\r\n"
    "TLDK*\r\n"
    ">second\r\n"
    "BETA\r\n"
    "GGSWWYHHPPQRNDEEKKLL*\r\n"
    ">third\r\n"
    "GAMMA\r\n"
    "CCCCMMMMFFFFYYYYTTTTIIIIAAAA*\r\n"
)


def hex_bits(v):
    return float(v).hex()


SAMPLE = Path("samples/proteins64.seq")
NEW = Path("samples/new_sequences.seq")

# Each case: its input files and its aminomap-batch words.
CASES = {
    "three_proteins": (
        lambda: {"three.seq": THREE_PROTEINS.encode("ascii")},
        "open-seq three.seq\nsettings 2 0.3\ncontinue\nstatus\nexport-csv mapped.csv\n",
    ),
    "placing": (
        lambda: {"proteins64.seq": SAMPLE.read_bytes(), "new_sequences.seq": NEW.read_bytes()},
        "open-seq proteins64.seq\nsettings 10 0.3\ncontinue\nplace new_sequences.seq\nstatus\n",
    ),
    "sample_session": (
        lambda: {"proteins64.seq": SAMPLE.read_bytes()},
        "open-seq proteins64.seq\nsettings 20 0.3\ncontinue\ncontinue\nstatus\n"
        "export-csv mapped.csv\n",
    ),
    "saved_map": (
        lambda: {"proteins64.seq": SAMPLE.read_bytes()},
        "open-seq proteins64.seq\nsettings 20 0.3\ncontinue\nsave-map mapped.map\nnew\n"
        "open-map mapped.map\nstatus\nexport-csv mapped.csv\n",
    ),
}


def run(inputs, commands):
    """The session's outputs: stdout, and the files it writes, by name."""
    session = Session()
    stdout = ""
    stderr = ""
    files = {}
    words = commands.split()
    while words:
        word = words.pop(0)
        if word == "open-seq":
            session.open_seq(inputs[words.pop(0)].decode("latin-1"))
        elif word == "settings":
            session.iterations = int(words.pop(0))
            session.learning = R6(nearest_extended_of_decimal(words.pop(0)))
        elif word == "continue":
            session.continue_mapping()
            files["error.txt"] = session.error_file()
        elif word == "status":
            stdout += session.status()
        elif word == "place":
            path = words.pop(0)
            results_name = path[:-3] + "txt"
            message, files[results_name] = session.place(inputs[path].decode("latin-1"), results_name)
            stderr += message
            files["error.txt"] = session.error_file()
        elif word == "new":
            session.new()
        elif word == "save-map":
            path = words.pop(0)
            files[path] = session.contour_map()
            files[path[:-3] + "txt"] = session.map_listing()
        elif word == "open-map":
            session.open_map(files[words.pop(0)])
        elif word == "export-csv":
            files[words.pop(0)] = session.csv()
        else:
            raise ValueError("no such command here: " + word)
    return session, stdout, stderr, files


def main():
    if len(sys.argv) < 2 or sys.argv[1] not in CASES:
        sys.exit("usage: independent_mapping.py CASE [--write]; cases: " + ", ".join(CASES))
    name = sys.argv[1]
    make_inputs, commands = CASES[name]
    inputs = make_inputs()
    session, stdout, stderr, files = run(inputs, commands)

    outputs = dict(inputs)
    outputs["commands"] = commands.encode("ascii")
    outputs["expected/stdout"] = stdout.encode("ascii")
    outputs["expected/stderr"] = stderr.encode("ascii")
    outputs["expected/exit"] = b"0\n"
    for file, content in files.items():
        outputs["expected/" + file] = content if isinstance(content, bytes) else content.encode("ascii")
    if "--write" in sys.argv:
        folder = Path("tests/golden") / name
        for file, data in outputs.items():
            path = folder / file
            if path.is_symlink():  # an input kept where it lives, such as the sample
                continue
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_bytes(data)
    print(stdout, end="")
    print("--- bits")
    print("normalisingSum", hex_bits(session.c))
    print("previousError", hex_bits(session.previous_error))
    print("error", hex_bits(session.error))
    for it, e in enumerate(session.history, 1):
        print(f"history[{it}]", hex_bits(e))
    for slot in range(session.count):
        print(f"slot {slot}", hex_bits(session.x[slot]), hex_bits(session.y[slot]))


if __name__ == "__main__":
    main()
