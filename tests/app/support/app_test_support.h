// Shared pieces of the program's tests: a temporary folder, the built
// engine's folder, and main(), which starts a headless QApplication before
// the tests run.
#pragma once

#include <QByteArray>
#include <QString>

#include "test_folders.h"

namespace qxtest {

// A fresh folder for a test's files, removed with its contents at the end of
// the scope, failed or not; in memory unless the test asks for the disk.
class TempDir {
public:
    explicit TempDir(Backing backing = Backing::kMemory);
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const QString& path() const { return path_; }
    QString file(const QString& name) const { return path_ + u'/' + name; }

private:
    QString path_;
};

// The folder of the engine library the build made.
QString builtEngineFolder();

QByteArray readFile(const QString& path);
void writeFile(const QString& path, const QByteArray& bytes);

}  // namespace qxtest
