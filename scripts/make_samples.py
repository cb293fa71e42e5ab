#!/usr/bin/env python3
"""Rebuild samples/proteins64.seq, samples/new_sequences.seq and samples/proteins64.fasta.

Every sequence comes from a file shipped in a Debian package: the packages
are fetched with `apt-get download` (pinned versions, so the output is
reproducible) and unpacked with `dpkg-deb -x` into a temporary folder.
Nothing is installed. Needs the apt package lists (`apt-get update`).

Usage: scripts/make_samples.py [--out DIR]   (default: samples/ of this repo)
"""

import argparse
import gzip
import re
import subprocess
import sys
import tempfile
from pathlib import Path

PACKAGES = {
    "hmmer-doc": "3.3.2+dfsg-1",
    "t-coffee-examples": "13.45.0.4846264+really13.41.0.28bdc39+dfsg-1",
    "dialign-tx-data": "1.0.2-14",
}

GLOBINS = "hmmer-doc", "usr/share/doc/hmmer/tutorial/globins45.fa"
HBB_HUMAN = "hmmer-doc", "usr/share/doc/hmmer/tutorial/HBB_HUMAN"
PROTEASES = "t-coffee-examples", "usr/share/doc/t-coffee/examples/proteases_large.fasta.gz"
KINASES = "hmmer-doc", "usr/share/doc/hmmer/tutorial/Pkinase.sto"
ENOLASES = "dialign-tx-data", "usr/share/dialign-tx/BB30028.tfa"

# Names on the map: a 3-letter protein code and the first 3 letters of the
# Swiss-Prot species mnemonic, e.g. HBA_MACFA -> HBAMAC.

# Slots 0-18, all-alpha: globins.
ALPHA = [
    ("MYG_HORSE", "MYGHOR"), ("MYG_MOUSE", "MYGMOU"), ("MYG_ESCGI", "MYGESC"),
    ("MYG_PROGU", "MYGPRO"), ("MYG_LYCPI", "MYGLYC"), ("HBA_MACFA", "HBAMAC"),
    ("HBA_PONPY", "HBAPON"), ("HBA_AILME", "HBAAIL"), ("HBA_ERIEU", "HBAERI"),
    ("HBA_COLLI", "HBACOL"), ("HBA_ANSSE", "HBAANS"), ("HBAZ_HORSE", "HBZHOR"),
    ("HBB_RABIT", "HBBRAB"), ("HBB_COLLI", "HBBCOL"), ("HBB_URSMA", "HBBURS"),
    ("HBB_SUNMU", "HBBSUN"), ("HBE_PONPY", "HBEPON"), ("HBB2_XENTR", "HBBXEN"),
    ("HBB1_VAREX", "HBBVAR"),
]

# Slots 19-33, all-beta: trypsin-like serine proteases (full precursors).
BETA = [
    ("TRY1_HUMAN", "TRYHUM"), ("TRYP_PIG", "TRYPIG"), ("TRY1_RAT", "TRYRAT"),
    ("TRY2_CANFA", "TRYCAN"), ("TRY1_CHICK", "TRYCHI"), ("TRY1_GADMO", "TRYGAD"),
    ("TRY2_XENLA", "TRYXEN"), ("CATG_HUMAN", "CTGHUM"), ("GRAB_HUMAN", "GZBHUM"),
    ("GRAA_HUMAN", "GZAHUM"), ("MCPT1_HUMAN", "CMAHUM"), ("PRTN3_HUMAN", "PR3HUM"),
    ("CFAD_HUMAN", "CFDHUM"), ("KLK13_HUMAN", "K13HUM"), ("DDN1_BOVIN", "DDNBOV"),
]

# Slots 34-47, alpha+beta: protein kinase catalytic domains (Pfam seed).
ALPHA_BETA = [
    ("AKT1_HUMAN/150-408", "AKTHUM"), ("ARBK1_BOVIN/191-453", "ARKBOV"),
    ("CSK21_CHICK/39-324", "CK2CHI"), ("GSK3A_RAT/119-403", "GSKRAT"),
    ("KCC4_MOUSE/42-296", "CK4MOU"), ("KS6A1_MOUSE/407-664", "RSKMOU"),
    ("MK04_HUMAN/20-312", "MK4HUM"), ("PHKG2_RAT/24-291", "PHKRAT"),
    ("PIM1_HUMAN/129-381", "PIMHUM"), ("TTK_HUMAN/525-791", "TTKHUM"),
    ("WEE1_HUMAN/299-569", "WEEHUM"), ("MYLK_CHICK/1453-1708", "MLKCHI"),
    ("CHK1_SCHPO/10-272", "CHKSCH"), ("STE20_YEAST/620-871", "STEYEA"),
]

# Slots 48-63, alpha/beta: enolases (TIM barrel), 6 eukaryotes, 3 archaea, 7 bacteria.
ALPHA_SLASH_BETA = [
    ("ENO1_CANAL", "ENOCAN"), ("ENO_DROME", "ENODRO"), ("ENO_LOLPE", "ENOLOL"),
    ("ENO1_HEVBR", "ENOHEV"), ("ENO_PLAFA", "ENOPLA"), ("ENO1_ENTHI", "ENOENT"),
    ("ENO_METJA", "ENOMET"), ("ENO_SULTO", "ENOSUL"), ("ENO_PYRAB", "ENOPYR"),
    ("ENO_SYNY3", "ENOSYN"), ("ENO_STAAM", "ENOSTA"), ("ENO_AQUAE", "ENOAQU"),
    ("ENO_THEMA", "ENOTHE"), ("ENO_BORBU", "ENOBOR"), ("ENO_NEIMA", "ENONEI"),
    ("ENO_CHLTR", "ENOCHL"),
]

CLASS_SIZES = [("alpha", 19), ("beta", 15), ("alpha+beta", 14), ("alpha/beta", 16)]

STANDARD_RESIDUES = set("ACDEFGHIKLMNPQRSTVWY")
MAX_SEQUENCE = 4000  # the reader keeps no more of an entry's sequence text
MAX_LINE = 256  # the reader skips the rest of a longer line
LINE_WIDTH = 60
EOL = "\r\n"


def fail(message):
    sys.exit(f"make_samples: {message}")


def fetch_packages(work):
    roots = {}
    for package, version in PACKAGES.items():
        try:
            subprocess.run(["apt-get", "download", f"{package}={version}"], cwd=work, check=True)
        except (OSError, subprocess.CalledProcessError) as error:
            fail(f"cannot download {package} {version} ({error}); run 'apt-get update' first")
        debs = list(work.glob(f"{package}_*.deb"))
        if len(debs) != 1:
            fail(f"expected one downloaded .deb for {package}, found {len(debs)}")
        root = work / package
        subprocess.run(["dpkg-deb", "-x", str(debs[0]), str(root)], check=True)
        roots[package] = root
    return roots


def read_text(roots, source):
    package, path = source
    data = (roots[package] / path).read_bytes()
    if path.endswith(".gz"):
        data = gzip.decompress(data)
    return data.decode("ascii")


def parse_fasta(text):
    """identifier -> (description, sequence); 'sp|ACC|NAME' is keyed by NAME."""
    entries = {}
    ident = None
    for line in text.splitlines():
        if line.startswith(">"):
            words = line[1:].split(None, 1)
            ident = words[0]
            description = words[1] if len(words) > 1 else ""
            parts = ident.split("|")
            if len(parts) == 3 and parts[0] == "sp":
                ident = parts[2]
                description = f"{parts[1]} {description}"
            entries[ident] = [" ".join(description.split()), ""]
        elif ident is not None:
            entries[ident][1] += line.strip()
    return {k: (d, s) for k, (d, s) in entries.items()}


def parse_stockholm(text):
    """Gaps removed; lower-case insert columns are residues too, so upper-cased."""
    rows, accessions, family = {}, {}, ""
    for line in text.splitlines():
        if line.startswith("#=GF DE "):
            family = line[8:].strip()
        elif line.startswith("#=GS "):
            words = line.split()
            if len(words) >= 4 and words[2] == "AC":
                accessions[words[1]] = words[3]
        elif line and not line.startswith("#") and line != "//":
            name, row = line.split()
            rows[name] = rows.get(name, "") + row
    entries = {}
    for name, row in rows.items():
        sequence = re.sub(r"[.\-]", "", row).upper()
        first, last = map(int, name.rsplit("/", 1)[1].split("-"))
        if len(sequence) != last - first + 1:
            fail(f"{name}: {len(sequence)} residues do not fill its range")
        entries[name] = (f"{accessions.get(name, '')} {family}", sequence)
    return entries


def pick(entries, wanted, source):
    picked = []
    for ident, name in wanted:
        if ident not in entries:
            fail(f"{ident} not found in {source[0]}:{source[1]}")
        description, sequence = entries[ident]
        picked.append((ident, description, name, sequence))
    return picked


def check_entries(entries):
    names = [name for _, _, name, _ in entries]
    for ident, description, name, sequence in entries:
        if len(name) != 6:
            fail(f"name {name!r} of {ident} is not 6 characters")
        odd = set(sequence) - STANDARD_RESIDUES
        if odd:
            fail(f"{ident} holds non-standard residues {sorted(odd)}")
        if not 0 < len(sequence) < MAX_SEQUENCE:
            fail(f"{ident} has {len(sequence)} residues")
        if len(format_entry(ident, description, name, "").splitlines()[0]) > MAX_LINE:
            fail(f"header line of {ident} is longer than {MAX_LINE} characters")
    duplicates = {n for n in names if names.count(n) > 1}
    if duplicates:
        fail(f"names used twice: {sorted(duplicates)}")


def format_entry(ident, description, name, sequence):
    header = f">{ident} {description}".rstrip()
    text = sequence + "*"
    lines = [header, name] + [text[i:i + LINE_WIDTH] for i in range(0, len(text), LINE_WIDTH)]
    return "".join(line + EOL for line in lines)


def read_back(path):
    """Splits the written file the way the program's reader does and checks its shape."""
    data = path.read_bytes()
    if b"\n" in data.replace(b"\r\n", b""):
        fail(f"{path}: a line does not end with CR LF")
    lines = data.decode("ascii").split("\r\n")[:-1]
    entries, i = [], 0
    while i < len(lines):
        if ">" not in lines[i]:
            fail(f"{path}: line {i + 1} is not a header line")
        name, i = (lines + [""])[i + 1], i + 2
        sequence = ""
        while True:
            if i >= len(lines):
                fail(f"{path}: the entry {name!r} has no line with '*'")
            line = lines[i]
            i += 1
            if not re.fullmatch(r"[A-Z]+\*?|\*", line) or len(line) > LINE_WIDTH:
                fail(f"{path}: bad sequence line {i}: {line!r}")
            sequence += line
            if line.endswith("*"):
                break
        entries.append((name, sequence[:-1]))
    return entries


def write_samples(path, entries):
    check_entries(entries)
    path.write_bytes("".join(format_entry(*entry) for entry in entries).encode("ascii"))
    if read_back(path) != [(name, sequence) for _, _, name, sequence in entries]:
        fail(f"{path}: read back differs from what was written")


def format_fasta_entry(ident, description, name, sequence):
    """The map's name first, so that it is the name the FASTA reader takes."""
    header = f">{name} {ident} {description}".rstrip()
    lines = [header] + [sequence[i:i + LINE_WIDTH] for i in range(0, len(sequence), LINE_WIDTH)]
    return "".join(line + "\n" for line in lines)


def write_fasta(path, entries):
    path.write_bytes("".join(format_fasta_entry(*entry) for entry in entries).encode("ascii"))
    read, lines = [], path.read_bytes().decode("ascii").split("\n")[:-1]
    for line in lines:
        if line.startswith(">"):
            read.append([line[1:].split()[0], ""])
        elif re.fullmatch(r"[A-Z]+", line) and len(line) <= LINE_WIDTH and read:
            read[-1][1] += line
        else:
            fail(f"{path}: bad line {line!r}")
    if [tuple(entry) for entry in read] != [(name, sequence) for _, _, name, sequence in entries]:
        fail(f"{path}: read back differs from what was written")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=Path(__file__).resolve().parent.parent / "samples")
    out = parser.parse_args().out

    with tempfile.TemporaryDirectory(prefix="make_samples.") as tmp:
        roots = fetch_packages(Path(tmp))
        globins = parse_fasta(read_text(roots, GLOBINS))
        globins.update(parse_fasta(read_text(roots, HBB_HUMAN)))
        proteases = parse_fasta(read_text(roots, PROTEASES))
        kinases = parse_stockholm(read_text(roots, KINASES))
        enolases = parse_fasta(read_text(roots, ENOLASES))

        groups = [pick(globins, ALPHA, GLOBINS), pick(proteases, BETA, PROTEASES),
                  pick(kinases, ALPHA_BETA, KINASES),
                  pick(enolases, ALPHA_SLASH_BETA, ENOLASES)]
        for (label, size), group in zip(CLASS_SIZES, groups):
            if len(group) != size:
                fail(f"class {label} has {len(group)} proteins, the map expects {size}")
        set64 = [entry for group in groups for entry in group]

        # Not in the 64: one globin, one protease, one enolase to place later.
        extra = (pick(globins, [("HBB_HUMAN", "HBBHUM")], HBB_HUMAN)
                 + pick(proteases, [("GRAB_MOUSE", "GZBMOU")], PROTEASES)
                 + pick(enolases, [("ENO_CAUCR", "ENOCAU")], ENOLASES))
        check_entries(set64 + extra)

        out.mkdir(parents=True, exist_ok=True)
        write_samples(out / "proteins64.seq", set64)
        write_samples(out / "new_sequences.seq", extra)
        write_fasta(out / "proteins64.fasta", set64)
    print(f"make_samples: wrote {len(set64)} + {len(extra)} entries to {out}")


if __name__ == "__main__":
    main()
