#pragma once
// The product data the about box shows: where the maker is reached, and the
// copyright notice with the licence agreement (the repository's LICENSE).

#include <QString>
#include <QStringList>

#include "licence_text.h"

namespace qx::app {

inline const QString kMakerWebAddress = QStringLiteral("www.quandrelix.example");
inline const QString kFeedbackMailAddress = QStringLiteral("feedback@quandrelix.example");

// A text written in lines of a fixed width, as paragraphs the box wraps
// itself: the lines of a paragraph joined by one blank, and the paragraphs
// (parted by blank lines) separated by carriage return and line feed.
inline QString licenceParagraphs(const QString& text) {
    QStringList paragraphs;
    QString paragraph;
    const auto endParagraph = [&] {
        if (!paragraph.isEmpty()) paragraphs << paragraph;
        paragraph.clear();
    };
    for (const QString& line : QString(text).remove(u'\r').split(u'\n')) {
        const QString words = line.trimmed();
        if (words.isEmpty()) {
            endParagraph();
            continue;
        }
        paragraph += (paragraph.isEmpty() ? QString() : QStringLiteral(" ")) + words;
    }
    endParagraph();
    return paragraphs.join(QStringLiteral("\r\n"));
}

// The copyright notice and the licence agreement, as paragraphs.
inline QString copyrightText() { return licenceParagraphs(QString::fromUtf8(kLicenceText)); }

}  // namespace qx::app
