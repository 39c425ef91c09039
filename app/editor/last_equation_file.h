#pragma once
// "QXLastEqn.qxs" in the data folder: the equation of the last evaluation,
// put back into the editor at the next start. Bytes in and out; the caller
// converts with the engine's code page.

#include <QByteArray>
#include <QString>

namespace qx {

inline const QString kLastEquationFileName = QStringLiteral("QXLastEqn.qxs");

class LastEquationFile {
public:
    explicit LastEquationFile(QString path) : path_(std::move(path)) {}
    // The equation and one line end, replacing the file whole; a failure
    // leaves the old file, and `error` (when given) says why.
    bool save(const QByteArray& equation, QString* error = nullptr) const;
    const QString& path() const { return path_; }
    // The equation without the line end that save added; empty when missing.
    QByteArray read() const;

private:
    QString path_;
};

}  // namespace qx
