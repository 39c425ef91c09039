/*
 * Builds the shared test helpers and the test binary's main(), which pins the locale and starts a
 * QApplication before gtest runs every test.
 */
#include "app_test_support.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

#include "pinned_locale.h"

namespace qxtest {

TempDir::TempDir(Backing backing) {
    QTemporaryDir dir(QString::fromStdString(testFolderRoot(backing)) + QStringLiteral("/qxapptest-XXXXXX"));
    if (!dir.isValid()) throw std::runtime_error("cannot create a temporary folder");
    // Without this, QTemporaryDir would delete the folder when dir goes out of scope at the end of
    // the constructor; the destructor removes it instead.
    dir.setAutoRemove(false);
    path_ = dir.path();
}

TempDir::~TempDir() { QDir(path_).removeRecursively(); }

QString builtEngineFolder() { return QFileInfo(QStringLiteral(QX_ENGINE_LIBRARY)).absolutePath(); }

QByteArray readFile(const QString& path) {
    QFile f(path);
    // An unopenable file reads as empty, the same as an empty file.
    if (!f.open(QIODevice::ReadOnly)) return {};
    return f.readAll();
}

void writeFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) throw std::runtime_error("cannot write fixture");
    f.write(bytes);
}

}  // namespace qxtest

int main(int argc, char** argv) {
    qxtest::pinLocale();
    // Test discovery runs the binary outside ctest's environment too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
