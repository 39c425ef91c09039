#pragma once
// "QXLastEqn.qxs" in the data folder: the equation of the last evaluation,
// put back into the editor at the next start. Written in the engine's code
// page when every character fits it, otherwise as UTF-8 behind a byte-order
// mark, so what the user typed comes back; the reader goes by the mark.

#include <QByteArray>
#include <QString>

#include <optional>

namespace qx {

inline const QString kLastEquationFileName = QStringLiteral("QXLastEqn.qxs");

class LastEquationFile {
public:
    explicit LastEquationFile(QString path) : path_(std::move(path)) {}

    // The equation without the line end that save added; empty when missing.
    // What was read counts as what the file holds.
    QString read();
    // Replaces the file whole with the equation and one line end, unless the
    // file is known to hold that equation already. A failure leaves the old
    // file, `error` (when given) is the system's reason, and the equation
    // stays pending.
    bool save(const QString& equation, QString* error = nullptr);
    // The file holds `equation` as far as the editor is concerned (the text
    // the editor made of what was read).
    void knownToHold(const QString& equation) {
        held_ = equation;
        wanted_.reset();
    }
    // An equation asked for whose save failed: the file holds an older one.
    bool pending() const { return wanted_ && wanted_ != held_; }
    bool savePending(QString* error = nullptr) { return !pending() || save(*wanted_, error); }
    const QString& path() const { return path_; }

    // The file's bytes for an equation, with the line end, and back.
    static QByteArray encode(const QString& equation);
    static QString decode(QByteArray bytes);

private:
    QString path_;
    std::optional<QString> held_;    // unknown until read or written
    std::optional<QString> wanted_;  // the text of the last save asked for
};

}  // namespace qx
