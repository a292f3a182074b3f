#!/usr/bin/env python3
"""Writes jotband's pictures (data/jotwell/folder.gif, snote.gif) from their
text grids in tools/jotband-art/: one character a pixel, "." transparent.

    tools/gen_jotband_art.py            # run from the repository root

The output is committed; run this after changing a grid or the colours."""
import os
import struct
import sys

# The colours of the grid characters.
PALETTE = {
    ".": (255, 255, 255),  # transparent
    "k": (110, 84, 24),    # folder outline
    "Y": (250, 222, 130),  # folder tab and top edge
    "y": (242, 196, 72),   # folder front
    "o": (214, 160, 40),   # folder inside
    "s": (200, 200, 200),  # shadow
    "w": (255, 255, 255),  # paper
    "g": (150, 165, 180),  # text lines
    "b": (52, 88, 135),    # note outline
    "f": (214, 222, 232),  # folded corner
}
MIN_CODE_SIZE = 8


def lzw_literal(indices):
    """GIF image data with every pixel sent as its own code: a clear code
    comes often enough that the code width never grows. Simple and valid."""
    clear, eoi = 1 << MIN_CODE_SIZE, (1 << MIN_CODE_SIZE) + 1
    width = MIN_CODE_SIZE + 1
    bits, nbits, out = 0, 0, bytearray()

    def put(code):
        nonlocal bits, nbits
        bits |= code << nbits
        nbits += width
        while nbits >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            nbits -= 8

    for i, index in enumerate(indices):
        if i % 200 == 0:
            put(clear)
        put(index)
    put(eoi)
    if nbits:
        out.append(bits & 0xFF)
    blocks = bytearray([MIN_CODE_SIZE])
    for start in range(0, len(out), 255):
        chunk = out[start:start + 255]
        blocks += bytes([len(chunk)]) + chunk
    return bytes(blocks + b"\x00")


def gif(rows):
    height, width = len(rows), len(rows[0])
    keys = list(PALETTE)
    table = bytearray()
    for key in keys:
        table += bytes(PALETTE[key])
    table += bytes(3 * (256 - len(keys)))
    indices = [keys.index(c) for row in rows for c in row]
    data = b"GIF89a" + struct.pack("<HHBBB", width, height, 0xF7, 0, 0) + bytes(table)
    data += b"\x21\xF9\x04\x01\x00\x00" + bytes([keys.index(".")]) + b"\x00"  # transparent "."
    data += b"\x2C" + struct.pack("<HHHHB", 0, 0, width, height, 0) + lzw_literal(indices)
    return data + b"\x3B"


def main():
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    for name in ("folder", "snote"):
        with open(os.path.join(root, "tools", "jotband-art", name + ".txt")) as f:
            rows = [line.rstrip("\n") for line in f if line.strip()]
        if len({len(r) for r in rows}) != 1 or any(c not in PALETTE for r in rows for c in r):
            sys.exit(name + ".txt: rows of one length and known characters only")
        with open(os.path.join(root, "data", "jotwell", name + ".gif"), "wb") as f:
            f.write(gif(rows))


if __name__ == "__main__":
    main()
