#!/usr/bin/env python3
"""Writes the PE checksum into a Windows program, as Windows' image tools compute it, so that the
program can tell a whole, undamaged copy of itself from a damaged one. Run after every link and
after signing (the signature's hash leaves the checksum out).
    pe_checksum.py FILE"""
import struct
import sys


def checksum(image: bytes) -> int:
    """The image's checksum; its own checksum field must hold zero."""
    total = 0
    padded = image + (b"\0" if len(image) % 2 else b"")
    for (word,) in struct.iter_unpack("<H", padded):
        total += word
        total = (total & 0xFFFF) + (total >> 16)
    total = (total & 0xFFFF) + (total >> 16)
    return (total + len(image)) & 0xFFFFFFFF


def main(path: str) -> None:
    with open(path, "rb") as f:
        image = bytearray(f.read())
    pe = struct.unpack_from("<I", image, 0x3C)[0]
    if image[:2] != b"MZ" or image[pe:pe + 4] != b"PE\0\0":
        sys.exit(f"{path}: not a Windows program")
    at = pe + 24 + 64
    struct.pack_into("<I", image, at, 0)
    struct.pack_into("<I", image, at, checksum(bytes(image)))
    with open(path, "wb") as f:
        f.write(image)


if __name__ == "__main__":
    main(sys.argv[1])
