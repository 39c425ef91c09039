#pragma once
// The product data the about box shows: where the maker is reached, and the
// copyright notice with the licence agreement.

#include <QString>
#include <QStringList>

namespace qx::app {

inline const QString kMakerWebAddress = QStringLiteral("www.quandrelix.example");
inline const QString kFeedbackMailAddress = QStringLiteral("feedback@quandrelix.example");

inline const QStringList kCopyrightParagraphs = {
    QStringLiteral("Copyright (C) 2026 The Quandrelix developers. All rights reserved."),
    QStringLiteral("LICENSE AGREEMENT"),
    QStringLiteral("You may use Quandrelix on any number of computers, and copy and give it away, provided "
                   "that every copy holds all of its files unchanged, this notice included."),
    QStringLiteral("You may not sell Quandrelix, nor include it in a product that is sold, without the "
                   "written permission of its developers."),
    QStringLiteral("Quandrelix is provided \"as is\", without warranty of any kind. Its developers are not "
                   "liable for any loss or damage that comes from its use, including any loss arising "
                   "from a wrong result. Check every result that matters by other means."),
};

// The paragraphs separated by carriage return and line feed.
inline QString copyrightText() { return kCopyrightParagraphs.join(QStringLiteral("\r\n")); }

}  // namespace qx::app
