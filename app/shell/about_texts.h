#pragma once
// The product data the about box shows: where the maker is reached, and the
// copyright notice with the licence agreement (the repository's LICENSE).

#include <QString>
#include <QStringList>

#include "licence_text.h"

namespace qx::app {

inline const QString kMakerWebAddress = QStringLiteral("www.quandrelix.example");
inline const QString kFeedbackMailAddress = QStringLiteral("feedback@quandrelix.example");

// The licence, its lines ended by carriage return and line feed.
inline QString copyrightText() {
    QString text = QString::fromUtf8(kLicenceText).trimmed();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text.replace(u'\n', QStringLiteral("\r\n"));
}

}  // namespace qx::app
