"""File names as the engine takes them."""

import os


def path_text(name, path):
    """path (str, bytes or path-like) for the engine, which takes a name up to
    its first NUL byte: a name holding one is refused, not cut short. name is
    the parameter's, for the message."""
    try:
        path = os.fspath(path)
    except TypeError:
        raise TypeError(f"{name} takes a path (str, bytes or os.PathLike), "
                        f"not {type(path).__name__}") from None
    if ("\0" if isinstance(path, str) else b"\0") in path:
        raise ValueError(f"{name} holds a NUL byte: {path!r}")
    return path
