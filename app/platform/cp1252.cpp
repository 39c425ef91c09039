#include "platform/cp1252.h"

#include <array>
#include <cstring>

namespace qx::app::cp1252 {

namespace {

// Bytes 0x80 to 0x9F; the other bytes are their Latin-1 code points.
// The five undefined slots hold their own code point.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char encodeOne(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
    for (std::size_t i = 0; i < kHigh.size(); ++i) {
        if (kHigh[i] == c) return static_cast<char>(0x80 + i);
    }
    return '?';
}

}  // namespace

bool holds(QChar c) {
    const char16_t u = c.unicode();
    return u < 0x80 || encodeOne(u) != '?';
}

// Written in place, one pass: an equation of 32,767 characters crosses to
// the engine several times per key.
QByteArray encode(QStringView text) {
    QByteArray out(text.size(), Qt::Uninitialized);
    char* to = out.data();
    const char16_t* from = text.utf16();
    const char16_t* const end = from + text.size();
    while (from < end) {
        const char16_t c = *from++;
        if (c < 0x80) {
            *to++ = static_cast<char>(c);
        } else if (QChar::isHighSurrogate(c) && from < end && QChar::isLowSurrogate(*from)) {
            *to++ = '?';
            ++from;
        } else {
            *to++ = encodeOne(c);
        }
    }
    out.truncate(to - out.constData());
    return out;
}

QString decode(QByteArrayView bytes) {
    QString out(bytes.size(), Qt::Uninitialized);
    QChar* data = out.data();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        data[i] = (b >= 0x80 && b < 0xA0) ? QChar(kHigh[b - 0x80]) : QChar(b);
    }
    return out;
}

QString decodeText(const char* text) {
    if (text == nullptr) return {};
    return decode(QByteArrayView(text, static_cast<qsizetype>(std::strlen(text))));
}

}  // namespace qx::app::cp1252
