#!/usr/bin/env python3
"""picture_check.py XWD-FILE PNG-FILE: reads a window's picture as xwd wrote it and the frame the
game drew (its probe's PNG, at the game's own resolution) and checks that the window holds one
picture of the game at the window's size: that frame, letterboxed to keep its shape, scaled to
the middle of the window, and nothing but one colour in the bars beside or above and below it
(a stale copy of an earlier frame, or a frame drawn for another window size, shows otherwise).
The game should stand still meanwhile (paused). Prints what it found; exits 1 when the window
does not hold that picture."""
import struct
import sys
import zlib


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise SystemExit("picture_check: " + path + " is no PNG")
    pos, idat, width, height, depth, kind, interlace = 8, b"", 0, 0, 0, 0, 0
    while pos < len(data):
        length, tag = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {2: 3, 6: 4}.get(kind)
    if depth != 8 or not channels or interlace:
        raise SystemExit("picture_check: only 8-bit RGB or RGBA PNGs without interlace are read here")
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - channels] if i >= channels else 0
            b = prev[i]
            c = prev[i - channels] if i >= channels else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + (a + b) // 2) & 255
            elif f == 4:
                pa, pb, pc = abs(b - c), abs(a - c), abs(a + b - 2 * c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        rows.append(line)
        prev = line

    def at(x, y):
        o = x * channels
        return rows[y][o], rows[y][o + 1], rows[y][o + 2]

    return width, height, at


def read_xwd(path):
    data = open(path, "rb").read()
    header_size = struct.unpack(">I", data[0:4])[0]
    fields = struct.unpack(">25I", data[0:100])
    (_, _, _, depth, width, height, _, byte_order, _, _, _, bits_per_pixel, bytes_per_line,
     _, red_mask, green_mask, blue_mask, _, _, ncolors) = fields[:20]
    pixels = data[header_size + ncolors * 12:]
    if bits_per_pixel not in (24, 32):
        raise SystemExit(f"picture_check: {bits_per_pixel} bits a pixel is not read here")
    size = bits_per_pixel // 8
    order = "little" if byte_order == 0 else "big"

    def shift(mask):
        return (mask & -mask).bit_length() - 1

    def at(x, y):
        o = y * bytes_per_line + x * size
        v = int.from_bytes(pixels[o:o + size], order)
        return ((v & red_mask) >> shift(red_mask), (v & green_mask) >> shift(green_mask),
                (v & blue_mask) >> shift(blue_mask))

    return width, height, at


def main():
    width, height, at = read_xwd(sys.argv[1])
    lw, lh, drawn = read_png(sys.argv[2])
    scale = min(width / lw, height / lh)
    fw, fh = int(lw * scale), int(lh * scale)
    fx, fy = (width - fw) // 2, (height - fh) // 2
    # Points of the bars, kept two pixels off the frame's edge (rounding), on a grid.
    bars = set()
    step = 6
    for y in range(0, height, step):
        for x in range(0, width, step):
            if not (fx - 2 <= x < fx + fw + 2 and fy - 2 <= y < fy + fh + 2):
                bars.add(at(x, y))
    # Points of the frame against the same points of the game's own picture.
    points = misses = 0
    for gy in range(8, lh - 8, max(1, lh // 64)):
        for gx in range(8, lw - 8, max(1, lw // 36)):
            x, y = fx + int((gx + 0.5) * scale), fy + int((gy + 0.5) * scale)
            if not (0 <= x < width and 0 <= y < height):
                continue
            points += 1
            if max(abs(p - q) for p, q in zip(at(x, y), drawn(gx, gy))) > 48:
                misses += 1
    print(f"window {width}x{height}, frame {fw}x{fh} at {fx},{fy}; {len(bars)} colours in the bars; "
          f"{misses} of {points} points of the frame differ from the game's picture")
    failed = 0
    if len(bars) > 1:
        print("picture_check: the bars beside the frame hold more than one colour (a stale picture)")
        failed = 1
    if points == 0 or misses > points // 10:
        print("picture_check: the window does not show the game's picture at the window's size")
        failed = 1
    return failed


if __name__ == "__main__":
    sys.exit(main())
