"""The files a map or a frame was made from, and aminomap-cli's refusal to
write over one of them."""

import os
import stat


def read_file(path):
    """What identifies the file at path, taken as it is read: (path, device,
    inode), links followed; None for "-" or where there is no file."""
    path = os.fspath(path)
    if path == "-":
        return None
    try:
        info = os.stat(path)
    except OSError:
        return None  # the reader gives its own message
    return (path, info.st_dev, info.st_ino)


def refuse_output_over(path, files_read):
    """Raises ValueError, before anything is written, when path is one of
    files_read (read_file's) as aminomap-cli refuses it: the same file by
    device and inode, through links or another hard link. Only a regular
    file that exists can be eaten; "-", a device or a FIFO is written in
    place."""
    path = os.fspath(path)
    if path == "-":
        return
    try:
        info = os.stat(path)
    except OSError:
        return
    if not stat.S_ISREG(info.st_mode):
        return
    for name, device, inode in files_read:
        if (info.st_dev, info.st_ino) == (device, inode):
            raise ValueError(f"{path}: the output is the input {name}: nothing was written")
