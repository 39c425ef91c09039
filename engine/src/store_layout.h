// The formula store file, also used for the history file.
//
// All integers little-endian. Strings carry no terminator: their lengths are
// in the record head, a string of length 0 is absent, and scrambled bytes may
// be zero, so every string is handled by length.
//
// Header, 72 bytes at offset 0:
//   0  u16  format version (1: plain strings, 2: scrambled strings; always written as 2)
//   2  u8   deleted-records flag: 1 once a record was marked deleted, else 0
//   3  u8   0
//   4  u32  deleted bytes: sum of the sizes of the records marked deleted
//   8  60   0
//   68 u32  CRC of bytes 0-67
//
// Record, at any offset from 72 on: a 44-byte head, then the name, the
// formula and the description bytes. Its position is the offset of its head;
// 0 means "not stored". Its size is 44 + the three lengths.
//   0  u16  name length (at least 1 in a store; a history entry may have none)
//   2  u16  formula length
//   4  u16  0
//   6  u16  decimal places
//   8  u8   deleted: 1 deleted, 0 live
//   9  u8   the constant 6
//   10 u16  kind (0 user-defined variable, 2 user-defined function)
//   12 u16  angle unit
//   14 u16  display format
//   16 u16  description length
//   18 22   0
//   40 u32  CRC of bytes 0-39
//
// The CRC (crc32.h) starts from 0 without a final inversion, so a run of
// zero bytes has CRC 0: the constant byte and the zero fields are what tell a
// zero-filled block from a head. Strings carry no checksum of their own.
#pragma once

#include <cstddef>
#include <cstdint>

namespace qx::store {

inline constexpr size_t kHeaderSize = 72;
inline constexpr size_t kHeaderVersion = 0;
inline constexpr size_t kHeaderDeletedFlag = 2;
inline constexpr size_t kHeaderReservedByte = 3;
inline constexpr size_t kHeaderDeletedBytes = 4;
inline constexpr size_t kHeaderReservedStart = 8;
inline constexpr size_t kHeaderCrc = 68;

inline constexpr size_t kHeadSize = 44;
inline constexpr size_t kHeadNameLength = 0;
inline constexpr size_t kHeadFormulaLength = 2;
inline constexpr size_t kHeadReservedWord = 4;
inline constexpr size_t kHeadDecimalPlaces = 6;
inline constexpr size_t kHeadDeleted = 8;
inline constexpr size_t kHeadMarker = 9;
inline constexpr size_t kHeadKind = 10;
inline constexpr size_t kHeadAngleUnit = 12;
inline constexpr size_t kHeadDisplayFormat = 14;
inline constexpr size_t kHeadDescriptionLength = 16;
inline constexpr size_t kHeadReservedStart = 18;
inline constexpr size_t kHeadCrc = 40;

inline constexpr uint8_t kHeadMarkerValue = 6;

inline constexpr uint16_t kVersionPlain = 1;
inline constexpr uint16_t kVersionScrambled = 2;
inline constexpr uint16_t kVersionWritten = kVersionScrambled;

// The shift register's start value for version 2 files. Any non-zero 8-bit
// value would do; changing it makes every existing file unreadable.
inline constexpr uint8_t kScrambleSeedVersion2 = 0xC3;

inline constexpr size_t kMaxStringLength = 0xFFFF;
// Positions are 32-bit: a record must start below 4 GiB.
inline constexpr uint64_t kMaxPosition = 0xFFFFFFFFu;

// The engine's record lists hold no more; a store with more is refused.
inline constexpr size_t kMaxRecords = 65536;

inline constexpr int kKindVariable = 0;
inline constexpr int kKindFunction = 2;
inline constexpr int kKindTemporary = 99;

}  // namespace qx::store
