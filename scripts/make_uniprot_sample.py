#!/usr/bin/env python3
"""Write samples/proteins64_uniprot.fasta from samples/proteins64.fasta.

The same 64 proteins, in the same order and with the same sequence lines,
with header lines as UniProt writes them where the sample's sources give the
entry's accession (the serine proteases and the kinase domains):

    >sp|ACCESSION|ENTRY_NAME description OS=organism OX=taxon [SV=version]

The organism and its NCBI taxonomy identifier are those of the entry name's
Swiss-Prot species code; the sources name no gene, so no header has GN=.
A kinase domain keeps its residue range in the description and its Pfam
accession's version as SV. The globins and enolases, for which the sources
give only an entry name, keep that name alone (">MYG_HORSE").

Usage: scripts/make_uniprot_sample.py [--out DIR]   (default: samples/)
"""

import argparse
import re
from pathlib import Path

SAMPLES = Path(__file__).resolve().parent.parent / "samples"

# Swiss-Prot species codes of the entries with an accession.
SPECIES = {
    "HUMAN": ("Homo sapiens", "9606"),
    "PIG": ("Sus scrofa", "9823"),
    "RAT": ("Rattus norvegicus", "10116"),
    "CANFA": ("Canis lupus familiaris", "9615"),
    "CHICK": ("Gallus gallus", "9031"),
    "GADMO": ("Gadus morhua", "8049"),
    "XENLA": ("Xenopus laevis", "8355"),
    "BOVIN": ("Bos taurus", "9913"),
    "MOUSE": ("Mus musculus", "10090"),
    "SCHPO": ("Schizosaccharomyces pombe (strain 972 / ATCC 24843)", "284812"),
    "YEAST": ("Saccharomyces cerevisiae (strain ATCC 204508 / S288c)", "559292"),
}

ACCESSION = re.compile(r"^[OPQ][0-9][A-Z0-9]{3}[0-9]$")


def uniprot_header(header):
    """The UniProt form of one header line of proteins64.fasta (without ">")."""
    words = header.split(" ")
    entry = words[1]
    if len(words) < 3:
        return entry  # the source gives no accession
    accession, version = (words[2].split(".") + [None])[:2]
    assert ACCESSION.match(accession), header
    name, _, segment = entry.partition("/")
    organism, taxon = SPECIES[name.split("_")[1]]
    description = " ".join(words[3:])
    # The source's organism text ("- Homo sapiens (Human).") goes into OS=.
    description = re.sub(r" - [A-Z][a-z]+ [a-z]+ \([^)]*\)\.$", "", description)
    if segment:
        description += f" (residues {segment})"
    line = f"sp|{accession}|{name} {description} OS={organism} OX={taxon}"
    return line + (f" SV={version}" if version else "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", type=Path, default=SAMPLES)
    out = parser.parse_args().out
    lines = (SAMPLES / "proteins64.fasta").read_text(encoding="ascii").split("\n")
    written = [">" + uniprot_header(l[1:]) if l.startswith(">") else l for l in lines]
    headers = [l for l in written if l.startswith(">")]
    assert len(headers) == 64
    names = [h[1:].split(" ")[0].split("|")[-1][:6] for h in headers]
    assert len(set(names)) == 64, "the 6-character names must stay apart"
    (out / "proteins64_uniprot.fasta").write_text("\n".join(written), encoding="ascii")


if __name__ == "__main__":
    main()
