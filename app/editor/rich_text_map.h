#pragma once
// The large-print view's coloured box shows the equation with a line break
// after each statement, and each line break of the equation as one. Edits
// of the box reach the equation through this map, never through the
// engine's 8-bit copy of the text: characters the user did not touch come
// back exactly as they were (those outside Windows-1252 and NULs included).

#include <QString>

#include <vector>

namespace qx {

class RichTextMap {
public:
    // Of an empty box, until the first text is shown.
    RichTextMap() : shownToPlain_{0} {}
    // `shown` is `plain` with line breaks of the box's own put in, and each
    // of plain's CR LF, CR or LF shown as one LF.
    RichTextMap(QString plain, QString shown);

    // The box's text for `plain`, a break put before each position in
    // `breaksBefore` (ascending); the selection moved along.
    static RichTextMap build(const QString& plain, const std::vector<int>& breaksBefore);

    const QString& plain() const { return plain_; }
    const QString& shown() const { return shown_; }
    bool isEmpty() const { return plain_.isEmpty() && shown_.isEmpty(); }

    // A position in the plain text as the box shows it, and back.
    int toShown(int plainPosition) const;
    int toPlain(int shownPosition) const;

    // The plain text after the box's text became `edited`: the span the
    // edit changed is taken as typed (its line breaks are the box's), the
    // rest comes from the plain text. The selection is moved along, and the
    // map then describes the edited box.
    QString applyEdit(const QString& edited, int& start, int& length);

private:
    QString plain_;
    QString shown_;
    std::vector<int> shownToPlain_;  // one per shown position, and one for the end
};

}  // namespace qx
