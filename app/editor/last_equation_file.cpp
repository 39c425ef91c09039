#include "editor/last_equation_file.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace qx {
namespace {
// Bigger than any equation the editor holds with its line end; a larger file
// is not one of ours.
constexpr qint64 kMaxFileSize = 1 << 20;
}  // namespace

bool LastEquationFile::save(const QByteArray& equation) const {
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(equation);
    file.write("\r\n");
    return file.commit();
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
