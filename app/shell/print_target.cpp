#include "shell/print_target.h"

#include "shell/common.h"
#include "shell/list_view.h"

#include <QFileInfo>

namespace qx::app {
namespace {

QString keptFileAt(const QString& path, const QStringList& kept) {
    for (const QString& file : kept)
        if (SameFile(path, file)) return file;
    return {};
}

}  // namespace

QString PrintTarget(const QString& wanted, const QStringList& kept) {
    QString target = wanted;
    // Each step lands beside another kept file, so one step per kept file
    // leaves them all behind; the bound only stops links that go round.
    for (qsizetype step = 0; step <= kept.size(); ++step) {
        const QString clash = keptFileAt(target, kept);
        if (clash.isEmpty()) return target;
        target = clash + QLatin1String(kListFileExtension);
    }
    return target;
}

QString PrintTarget(const QString& wanted, const Services& services) {
    return PrintTarget(wanted, services.keptFiles ? services.keptFiles->keptFiles() : QStringList());
}

QString ReplacedFileNote(const QString& target) {
    if (!QFileInfo::exists(target)) return {};
    return QStringLiteral("\n\nThe file ") + QFileInfo(target).absoluteFilePath() +
           QStringLiteral(" exists and will be replaced.");
}

}  // namespace qx::app
