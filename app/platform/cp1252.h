// The engine speaks single-byte Windows-1252: one character is one byte, so
// a position in a box is the same number as a byte offset in the engine.
// Qt 6 has no codec for it, hence this small one.
#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace qx::app::cp1252 {

// A character the code page cannot hold becomes "?", one byte for it, so
// positions stay aligned (a pair of surrogates counts as one character).
QByteArray encode(QStringView text);

// Whether the code page holds `c` (a half of a surrogate pair it does not).
bool holds(QChar c);

// Every byte decodes; the five bytes Windows leaves undefined come back as
// the control characters of the same number, so decode then encode returns
// the bytes unchanged.
QString decode(QByteArrayView bytes);

// A NUL-terminated engine text; a null pointer reads as the empty text.
QString decodeText(const char* text);

}  // namespace qx::app::cp1252
