"""RGBA PNG writing shared by the make_*_art.py scripts: plain Python, no
imaging library. Rows are 8-bit RGBA, top row first, no filtering."""
import struct
import zlib


def png_bytes(w, h, raw):
    """A PNG file of w x h RGBA pixels; `raw` holds each row behind a filter byte."""
    def chunk(kind, data):
        c = kind + data
        return struct.pack(">I", len(data)) + c + struct.pack(">I", zlib.crc32(c) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    return png + chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")


def write_raw_png(path, w, h, raw):
    with open(path, "wb") as f:
        f.write(png_bytes(w, h, raw))


def write_png(path, w, h, pixel):
    """Writes the picture whose pixel(x, y) (at pixel centres, y down) gives RGBA."""
    rows = bytearray()
    for y in range(h):
        rows.append(0)
        for x in range(w):
            rows.extend(pixel(x + 0.5, y + 0.5))
    write_raw_png(path, w, h, rows)
