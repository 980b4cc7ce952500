#!/usr/bin/env python3
"""Writes the crafted pictures and sounds of the fixture map hostile_media
(tests/maps/src/maps/hostile_media), each made to break a decoder that trusts
its input. Standard library only; run from the repository root:

    python3 tests/tools/make_hostile_media.py

The sounds start from the fixtures in tests/fixtures/audio (pink_noise.ogg is
`sox -n -r 22050 -c 1 -C 0 pink_noise.ogg synth 2 pinknoise vol 0.3`)."""
import os
import struct
import zlib

ROOT = os.path.join("tests", "maps", "src", "maps", "hostile_media")
AUDIO = os.path.join("tests", "fixtures", "audio")


def write(rel, data):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


# ---- PNG

def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


def png(width, height, bit_depth, color_type, rows):
    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, color_type, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows, 9)) +
            chunk(b"IEND", b""))


def black_1bit(side):
    """A whole, valid black picture: one bit a pixel, so it packs to almost nothing."""
    return png(side, side, 1, 0, (b"\0" * (1 + (side + 7) // 8)) * side)


def grey_ramp(side):
    rows = b"".join(b"\0" + bytes((x * 4 + y) & 255 for x in range(side)) for y in range(side))
    return png(side, side, 8, 0, rows)


# ---- OGG

def ogg_crc(data):
    crc = 0
    for byte in data:
        crc ^= byte << 24
        for _ in range(8):
            crc = ((crc << 1) ^ 0x04C11DB7) if crc & 0x80000000 else crc << 1
            crc &= 0xFFFFFFFF
    return crc


def pages(data):
    out, pos = [], 0
    while pos < len(data):
        count = data[pos + 26]
        lacing = data[pos + 27:pos + 27 + count]
        end = pos + 27 + count + sum(lacing)
        out.append(data[pos:end])
        pos = end
    return out


def packets_of(page):
    count = page[26]
    lacing, body = page[27:27 + count], page[27 + count:]
    packets, current, pos = [], b"", 0
    for n in lacing:
        current += body[pos:pos + n]
        pos += n
        if n < 255:
            packets.append(current)
            current = b""
    return packets


def page_of(template, packets):
    """A page with the header fields of template holding whole packets."""
    lacing = b""
    for p in packets:
        lacing += b"\xff" * (len(p) // 255) + bytes([len(p) % 255])
    header = bytearray(template[:26]) + bytes([len(lacing)]) + lacing
    header[22:26] = b"\0\0\0\0"
    page = bytes(header) + b"".join(packets)
    return page[:22] + struct.pack("<I", ogg_crc(page)) + page[26:]


def comment_alloc():
    """A comment header whose first comment claims 2 GiB: a decoder that allocates
    what the header says fails that allocation, and must clean up after it."""
    src = pages(open(os.path.join(AUDIO, "stereo48k.ogg"), "rb").read())
    setup = packets_of(src[1])[1]
    vendor = b"Xiph"
    comment = (b"\x03vorbis" + struct.pack("<I", len(vendor)) + vendor + struct.pack("<I", 64) +
               struct.pack("<I", 0x7FFFFFFF) + b"x" * 16 + b"\x01")
    return src[0] + page_of(src[1], [comment, setup]) + b"".join(src[2:])


def cut_short():
    """A short sound cut off in the middle of its last page."""
    return open(os.path.join(AUDIO, "stereo48k.ogg"), "rb").read()[:5000]


def gap():
    """Two seconds of noise (three pages of audio) whose middle page is damaged: its
    checksum no longer holds, so the decoder finds a gap."""
    src = pages(open(os.path.join(AUDIO, "pink_noise.ogg"), "rb").read())
    middle = bytearray(src[3])
    middle[len(middle) // 2] ^= 0x55
    return b"".join(src[:3]) + bytes(middle) + b"".join(src[4:])


def huge_granule():
    """Two seconds of noise whose last page says it ends at sample 2^62: a loader that
    trusts the stated length decodes it whole, or allocates for it."""
    src = pages(open(os.path.join(AUDIO, "pink_noise.ogg"), "rb").read())
    last = bytearray(src[-1])
    last[6:14] = struct.pack("<q", 1 << 62)
    last[22:26] = b"\0\0\0\0"
    last[22:26] = struct.pack("<I", ogg_crc(bytes(last)))
    return b"".join(src[:-1]) + bytes(last)


if __name__ == "__main__":
    write("textures/cam0/bg.png", grey_ramp(64))
    write("textures/cam0/bomb.png", black_1bit(16000))
    write("textures/cam0/cut.png", grey_ramp(64)[:120])
    for i in range(1, 6):
        write("textures/cam1/huge_%d.png" % i, black_1bit(8000))
    write("sounds/comment_alloc.ogg", comment_alloc())
    write("sounds/cut_short.ogg", cut_short())
    write("sounds/gap.ogg", gap())
    write("sounds/huge_granule.ogg", huge_granule())
