"""Sammon maps of proteins by amino-acid composition, with aminomap-cli's
readers and engine: the same inputs and options give the same numbers, to
the bit, as the command-line tool.

    ids, descriptions, lengths, fractions = aminomap.read_sequences("proteins.fasta")
    model = aminomap.SammonMap(iterations=200)
    xy = model.fit_transform(fractions, ids=ids, descriptions=descriptions, lengths=lengths)
    model.save("map.csv")        # a map aminomap-cli place reads
    new_xy = model.transform(aminomap.compositions(["MKVLAAGIVG", "MSTNPKPQRK"]))

Placing on a Dask cluster is in aminomap.dask.
"""

from aminomap.sammon_map import SammonMap
from aminomap.sequences import CODES, COLUMNS, compositions, read_sequences

__all__ = ["CODES", "COLUMNS", "SammonMap", "compositions", "read_sequences"]
