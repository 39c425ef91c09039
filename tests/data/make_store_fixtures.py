#!/usr/bin/env python3
"""Writes the store-file fixtures from a second, independent description of
the format (run from this folder). The engine's tests compare its own output
with these bytes."""
import struct

SEED = 0xC3


def crc(data: bytes) -> int:
    value = 0
    for byte in data:
        value ^= byte
        for _ in range(8):
            value = (value >> 1) ^ 0xEDB88320 if value & 1 else value >> 1
    return value


def scramble(data: bytes, seed: int = SEED) -> bytes:
    reg, out = seed, bytearray()
    for byte in data:
        for n in range(7, 0, -1):
            fb = ((reg >> 13) ^ (reg >> 14)) & 1
            reg = ((reg << 1) | fb) & 0xFFFF
            if fb:
                byte ^= 1 << n
        out.append(byte)
    return bytes(out)


def header(version=2, flag=0, deleted=0) -> bytes:
    body = struct.pack('<HBBI', version, flag, 0, deleted) + bytes(60)
    return body + struct.pack('<I', crc(body))


def record(name, formula, desc, places, kind, angle, fmt, version=2, deleted=0) -> bytes:
    head = struct.pack('<HHHHBBHHHH', len(name), len(formula), 0, places, deleted, 6, kind, angle,
                       fmt, len(desc)) + bytes(22)
    head += struct.pack('<I', crc(head))
    texts = [name, formula, desc]
    if version == 2:
        texts = [scramble(t) for t in texts]
    return head + b''.join(texts)


def write(name, data):
    with open(name, 'wb') as f:
        f.write(data)


if __name__ == '__main__':
    write('store_one_record.QXC', header() + record(b'rate', b'2*x', b'd', 2, 0, 1, 0))
    v1 = [(b'Beta', b'b*2', b'', 4, 2, 0, 0), (b'alpha', b'1+1', b'first \xB2', 3, 0, 2, 5)]
    write('store_version1.QXC', header(version=1) + b''.join(record(*r, version=1) for r in v1))
    # The same records rewritten in name order as version 2.
    write('store_version1_rewritten.QXC',
          header() + record(*v1[1]) + record(*v1[0]))
    # A history: oldest entry first, names and descriptions may be empty.
    history = [(b'', b'1+1', b'', 4, 0, 0, 0), (b'kept name', b'2+2', b'kept description', 2, 2, 1, 3),
               (b'', b'3+3', b'', 6, 0, 2, 10)]
    write('history_three.QXH', header() + b''.join(record(*r) for r in history))
    print('abc', scramble(b'abc').hex(), 'crc', hex(crc(b'123456789')))
    print('0101', scramble(b'\x01\x01\x01', 0x5A).hex())
