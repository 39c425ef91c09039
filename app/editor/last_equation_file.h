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
// How long typing pauses before the equation it left is written.
inline constexpr int kLastEquationPause = 1000;  // ms

class LastEquationFile {
public:
    explicit LastEquationFile(QString path) : path_(std::move(path)) {}

    // The equation without the line end that save added; empty when missing.
    // What was read counts as what the file holds.
    QString read();
    // The equation to keep: the file is replaced at the next savePending,
    // unless it is known to hold that equation already. Typing marks it at
    // every evaluation; the owner decides when it is written.
    void ask(const QString& equation) { wanted_ = equation; }
    // Replaces the file whole with the equation asked for and one line end,
    // when it differs from what the file holds. A failure leaves the old
    // file, `error` (when given) is the system's reason, and the equation
    // stays pending.
    bool savePending(QString* error = nullptr);
    // ask, then savePending.
    bool save(const QString& equation, QString* error = nullptr);
    // The file holds `equation` as far as the editor is concerned (the text
    // the editor made of what was read).
    void knownToHold(const QString& equation) {
        held_ = equation;
        wanted_.reset();
    }
    // An equation asked for that the file does not hold yet.
    bool pending() const { return wanted_ && wanted_ != held_; }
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
