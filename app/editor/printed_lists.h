#pragma once
// The printed lists: every built-in function and constant by group, every
// conversion function with its units, and the equation with its result,
// each written anew as a plain text file in the data folder and opened in
// the desktop's viewer. The lines are built apart from the writing, so
// tests read them without files.

#include "platform/services.h"

#include <QDateTime>
#include <QStringList>

namespace qx::app {
class EngineBinding;
}

namespace qx {

inline const QString kBuiltInListFile = QStringLiteral("QX_BuiltIn.txt");
inline const QString kConversionListFile = QStringLiteral("QX_Conversion.txt");
inline const QString kEquationPrintFile = QStringLiteral("QX_EqEdit.txt");

// The engine's tables as the lists read them.
class IListEngine {
public:
    virtual ~IListEngine() = default;
    // kind 2 built-in, 3 conversion table, 4 built-in alias
    virtual int groupCount(int kind, const QString& group) = 0;
    virtual QString groupNth(int kind, const QString& group, int n) = 0;  // 1-based
    virtual QString functionArgs(const QString& name) = 0;
    virtual QString functionDescription(const QString& name) = 0;
    virtual int unitCount(const QString& table) = 0;
    virtual QString unit(const QString& table, int n, QString* aliases) = 0;  // 1-based
};

class BindingListEngine : public IListEngine {
public:
    explicit BindingListEngine(app::EngineBinding& engine) : engine_(engine) {}
    int groupCount(int kind, const QString& group) override;
    QString groupNth(int kind, const QString& group, int n) override;
    QString functionArgs(const QString& name) override;
    QString functionDescription(const QString& name) override;
    int unitCount(const QString& table) override;
    QString unit(const QString& table, int n, QString* aliases) override;

private:
    app::EngineBinding& engine_;
};

// The built-in groups in the order the list prints them.
const QStringList& printedBuiltInGroups();

QStringList builtInListLines(IListEngine& engine, const QString& title, const QDateTime& now);
QStringList builtInGroupLines(IListEngine& engine, const QString& group);
QStringList conversionListLines(IListEngine& engine, const QString& title, const QDateTime& now);
// The argument text, " : " when there is a description too, the description.
QString argsAndDesc(IListEngine& engine, const QString& name);

// The stored formula being edited, when there is one.
struct EditedFormula {
    QString name;
    bool function = false;
};
// Empty for an empty or blank equation.
QStringList equationLines(const QString& equation, const QString& result, const EditedFormula& edited,
                          const QDateTime& now);

class PrintedLists {
public:
    // `title` is asked at each print: the program's title is set at start-up.
    PrintedLists(IListEngine& engine, app::Services& services, QString folder, std::function<QString()> title);

    void printBuiltInList();
    void printConversionList();
    void printEquation(const QString& equation, const QString& result, const EditedFormula& edited);

    // Writes the lines (CR LF after each) in place of the file and opens it
    // (beside a file the program keeps that has the name, never over it);
    // a file that cannot be written is reported and nothing is opened.
    bool writeAndView(const QString& fileName, const QStringList& lines);
    std::function<QDateTime()> clock = [] { return QDateTime::currentDateTime(); };

private:
    IListEngine& engine_;
    app::Services& services_;
    QString folder_;
    std::function<QString()> title_;
};

}  // namespace qx
