// A data folder that takes no new file, through the program's file seam:
// every whole-file write and the start-up's check fail as the system would
// fail them (root may write where a mode would forbid it, so a mode cannot
// stand in). Installed for the length of a scope.
#pragma once

#include "platform/file_ops.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <map>
#include <string>

namespace qxtest {

class NoNewFiles : public qx::app::FileOps {
public:
    explicit NoNewFiles(int error = EACCES) : error_(error) {}

protected:
    int createTemp(QByteArray&) override {
        errno = error_;
        return -1;
    }
    bool folderTakesFiles(const QByteArray&) override {
        errno = error_;
        return false;
    }

private:
    int error_;
};

// The real steps, each written down as "<step> <file name>" ("flush folder
// <path>" for the folder), in the order they ran; the folder's flush can be
// made to fail after the rename, as a disk would fail it.
class RecordingFileOps : public qx::app::FileOps {
public:
    QStringList steps;
    int folderFlushError = 0;

    // The steps of the writes of `fileName`, its folder's flushes included,
    // joined by " | ".
    std::string stepsOf(const QString& fileName) const {
        QStringList mine;
        bool renamed = false;
        for (const QString& step : steps) {
            if (step.endsWith(u' ' + fileName) || (renamed && step.startsWith(QStringLiteral("flush folder "))))
                mine << step;
            renamed = step == QStringLiteral("rename ") + fileName;
        }
        return mine.join(QStringLiteral(" | ")).toStdString();
    }

protected:
    int createTemp(QByteArray& nameTemplate) override {
        const QString target = targetOf(nameTemplate);
        steps << QStringLiteral("create ") + target;
        const int fd = FileOps::createTemp(nameTemplate);
        if (fd >= 0) targets_[fd] = target;
        return fd;
    }
    bool writeAll(int fd, const QByteArray& bytes) override {
        steps << QStringLiteral("write ") + targets_[fd];
        return FileOps::writeAll(fd, bytes);
    }
    bool syncAndClose(int fd) override {
        steps << QStringLiteral("sync ") + targets_[fd];
        targets_.erase(fd);
        return FileOps::syncAndClose(fd);
    }
    bool renameOver(const QByteArray& from, const QByteArray& to) override {
        steps << QStringLiteral("rename ") + QFileInfo(QFile::decodeName(to)).fileName();
        return FileOps::renameOver(from, to);
    }
    bool flushFolder(const QByteArray& folder) override {
        steps << QStringLiteral("flush folder ") + QFile::decodeName(folder);
        if (folderFlushError == 0) return FileOps::flushFolder(folder);
        errno = folderFlushError;
        return false;
    }

private:
    // "name.XXXXXX" is the temporary of "name".
    static QString targetOf(const QByteArray& nameTemplate) {
        const QString name = QFileInfo(QFile::decodeName(nameTemplate)).fileName();
        return name.left(name.lastIndexOf(u'.'));
    }
    std::map<int, QString> targets_;
};

class FileOpsInstalled {
public:
    explicit FileOpsInstalled(qx::app::FileOps& ops) { qx::app::setFileOps(&ops); }
    ~FileOpsInstalled() { qx::app::setFileOps(nullptr); }
    FileOpsInstalled(const FileOpsInstalled&) = delete;
    FileOpsInstalled& operator=(const FileOpsInstalled&) = delete;
};

}  // namespace qxtest
