#include "editor/last_equation_file.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qx {
namespace {
// Bigger than any equation the editor holds with its line end; a larger file
// is not one of ours.
constexpr qint64 kMaxFileSize = 1 << 20;
}  // namespace

// Written on every evaluation, so no sync to the disk: a temporary file in
// the same folder, then a rename over the old one, which is never left half
// written.
bool LastEquationFile::save(const QByteArray& equation, QString* error) const {
    const QString temporary = path_ + QStringLiteral(".tmp");
    auto failed = [&](const QString& reason) {
        if (error) *error = reason;
        return false;
    };
    {
        QFile file(temporary);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return failed(file.errorString());
        const QByteArray bytes = equation + "\r\n";
        if (file.write(bytes) != bytes.size() || !file.flush()) {
            const QString reason = file.errorString();
            file.close();
            QFile::remove(temporary);
            return failed(reason);
        }
    }
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path_).constData()) != 0) {
        const QString reason = QString::fromLocal8Bit(std::strerror(errno));
        QFile::remove(temporary);
        return failed(reason);
    }
    return true;
}

QByteArray LastEquationFile::read() const {
    const QFileInfo info(path_);
    if (!info.isFile() || info.size() > kMaxFileSize) return QByteArray();
    QFile file(path_);
    if (!file.open(QIODevice::ReadOnly)) return QByteArray();
    QByteArray bytes = file.readAll();
    if (bytes.endsWith("\r\n"))
        bytes.chop(2);
    else if (bytes.endsWith('\n'))
        bytes.chop(1);
    return bytes;
}

}  // namespace qx
