#include "editor/last_equation_file.h"

#include "platform/cp1252.h"
#include "platform/file_ops.h"

#include <algorithm>

namespace qx {
namespace {
// Bigger than any equation the editor holds with its line end; a larger file
// is not one of ours.
constexpr qint64 kMaxFileSize = 1 << 20;
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

bool fitsCodePage(const QString& text) { return std::all_of(text.begin(), text.end(), app::cp1252::holds); }

}  // namespace

QByteArray LastEquationFile::encode(const QString& equation) {
    const QByteArray body = fitsCodePage(equation) ? app::cp1252::encode(equation) : kUtf8Mark + equation.toUtf8();
    return body + "\r\n";
}

QString LastEquationFile::decode(QByteArray bytes) {
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    if (bytes.startsWith(kUtf8Mark)) return QString::fromUtf8(bytes.mid(kUtf8Mark.size()));
    return app::cp1252::decode(bytes);
}

bool LastEquationFile::save(const QString& equation, QString* error) {
    ask(equation);
    return savePending(error);
}

bool LastEquationFile::savePending(QString* error) {
    if (!pending()) return true;
    QString reason;
    const bool written = app::fileOps().writeAtomically(path_, encode(*wanted_), &reason);
    // A file renamed into place whose folder was not flushed holds the new
    // text: it is told, not written again.
    if (written || app::savedButNotFlushed(reason)) held_ = wanted_;
    if (!written && error) *error = reason;
    return written;
}

QString LastEquationFile::read() {
    QByteArray bytes;
    const app::ReadStatus status = app::fileOps().readAll(path_, bytes, kMaxFileSize);
    const QString equation = status == app::ReadStatus::Ok ? decode(bytes) : QString();
    // A file that is not ours is replaced at the first save, never read.
    if (status == app::ReadStatus::Refused) {
        held_.reset();
        wanted_.reset();
    } else {
        knownToHold(equation);
    }
    return equation;
}

}  // namespace qx
