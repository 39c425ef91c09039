/*
 * Builds the lines of three printouts from the engine's tables and shows them as a text file. Each
 * line builder takes an IListEngine and a timestamp and returns a QStringList. PrintedLists
 * supplies its engine, the title callback and its clock, then passes the lines to writeAndView.
 * That joins them, writes the file atomically and opens it through the shell. BindingListEngine
 * forwards each interface call to the engine binding, and it always asks for units with the
 * conversion kind.
 */
#include "editor/printed_lists.h"

#include "platform/file_ops.h"
#include "shell/common.h"
#include "shell/engine_binding.h"
#include "shell/list_view.h"
#include "shell/print_target.h"

#include <QDir>

#include <algorithm>

namespace qx {
namespace {

constexpr int kBuiltInKind = 2;
constexpr int kConversionKind = 3;
constexpr int kAliasKind = 4;
// Column where a built-in's description starts when its head is shorter. Dashes fill the gap.
constexpr int kHeadWidth = 33;
const QString kIndent = QStringLiteral("   ");
const QString kClosingRule(30, u'=');
const QString kConversionGroup = QStringLiteral("Conversion");

// Gives the bare name when the engine reports no argument text, or else the name, a space and the
// arguments.
QString nameWithArgs(IListEngine& engine, const QString& name) {
    const QString args = engine.functionArgs(name);
    return args.isEmpty() ? name : name + u' ' + args;
}

// Also true for an empty string, since all_of over an empty range holds. Only spaces count, so a
// tab makes the text non-blank.
bool isBlank(const QString& text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c == u' '; });
}

}  // namespace

// ---- The engine's tables

int BindingListEngine::groupCount(int kind, const QString& group) { return engine_.BISAFuncTypeCnt(kind, group); }

QString BindingListEngine::groupNth(int kind, const QString& group, int n) {
    return engine_.BISAFuncTypeNth(kind, group, n);
}

QString BindingListEngine::functionArgs(const QString& name) { return engine_.BISAFuncFnArgs(name); }

QString BindingListEngine::functionDescription(const QString& name) { return engine_.BISAFuncDesc(name); }

int BindingListEngine::unitCount(const QString& table) {
    return engine_.GetFunctionParamOptCnt(kConversionKind, table);
}

QString BindingListEngine::unit(const QString& table, int n, QString* aliases) {
    return engine_.GetFunctionParamOptNth(kConversionKind, table, n, aliases);
}

// ---- The lines

const QStringList& printedBuiltInGroups() {
    // Built once, on the first call. This order is the order the groups are printed in.
    static const QStringList groups = {
        QStringLiteral("Constants"),     QStringLiteral("Limits"),     QStringLiteral("Arithmetic"),
        QStringLiteral("Statistical"),   QStringLiteral("Trigonometric"), QStringLiteral("Hyperbolic"),
        QStringLiteral("Financial"),     QStringLiteral("Conditional"),   QStringLiteral("Other")};
    return groups;
}

QStringList builtInGroupLines(IListEngine& engine, const QString& group) {
    // A negative count from the engine is read as zero, which leaves just the heading and the
    // closing blank line.
    const int n = std::max(0, engine.groupCount(kBuiltInKind, group));
    QStringList lines;
    lines << group + u' ' + app::NumberInBrackets(n);
    for (int i = 1; i <= n; ++i) {
        const QString name = engine.groupNth(kBuiltInKind, group, i);
        // The alias is looked up at the same index under kind 4, so the alias table must line up
        // with the built-in table entry by entry.
        const QString alias = engine.groupNth(kAliasKind, group, i);
        QString head = nameWithArgs(engine, name);
        if (!alias.isEmpty()) head += QStringLiteral(", ") + nameWithArgs(engine, alias);
        head += u' ';
        // At least one dash always separates head and description. The head "sin x " (6
        // characters) gets 27 dashes, and a head of 33 characters or more still gets 1.
        const QString dashes(std::max<qsizetype>(1, kHeadWidth - head.size()), u'-');
        lines << kIndent + head + dashes + engine.functionDescription(name);
    }
    lines << QString();
    return lines;
}

QStringList builtInListLines(IListEngine& engine, const QString& title, const QDateTime& now) {
    QStringList lines;
    lines << title + QStringLiteral(" Built-in functions and constants. Printed on ") + app::FormatTimestamp(now);
    lines << QString();
    for (const QString& group : printedBuiltInGroups()) lines << builtInGroupLines(engine, group);
    lines << kClosingRule;
    return lines;
}

QString argsAndDesc(IListEngine& engine, const QString& name) {
    const QString args = engine.functionArgs(name);
    const QString desc = engine.functionDescription(name);
    // The " : " appears only when both parts are non-empty. Args "x" with no description give "x",
    // and no args with a description give just the description.
    return args + (!args.isEmpty() && !desc.isEmpty() ? QStringLiteral(" : ") : QString()) + desc;
}

QStringList conversionListLines(IListEngine& engine, const QString& title, const QDateTime& now) {
    QStringList lines;
    lines << title + QStringLiteral(" Conversion functions and conversion units. Printed on ") +
                 app::FormatTimestamp(now);
    lines << QString();
    const int n = std::max(0, engine.groupCount(kConversionKind, kConversionGroup));
    for (int i = 1; i <= n; ++i) {
        const QString name = engine.groupNth(kConversionKind, kConversionGroup, i);
        lines << name + u' ' + argsAndDesc(engine, name);
        // A negative unit count is read as zero, which prints only the function line and a blank
        // line.
        const int m = std::max(0, engine.unitCount(name));
        struct Unit {
            QString name, aliases;
        };
        std::vector<Unit> units;
        qsizetype width = 0;
        for (int j = 1; j <= m; ++j) {
            Unit u;
            u.name = engine.unit(name, j, &u.aliases);
            width = std::max(width, u.name.size());
            units.push_back(u);
        }
        // The column is the longest unit name plus one. With units "m" and "km" it is 3, so "m" is
        // padded to "m  " before " - ( aliases )". Units without aliases are printed bare, without
        // padding.
        ++width;
        for (const Unit& u : units)
            lines << (u.aliases.isEmpty() ? kIndent + u.name
                                           : kIndent + u.name.leftJustified(width, u' ') + QStringLiteral(" - ") +
                                                 QStringLiteral("( ") + u.aliases + QStringLiteral(" )"));
        lines << QString();
    }
    lines << kClosingRule;
    return lines;
}

QStringList equationLines(const QString& equation, const QString& result, const EditedFormula& edited,
                          const QDateTime& now) {
    // An empty or all-space equation yields no lines, and printEquation then writes no file.
    if (isBlank(equation)) return {};
    QStringList lines;
    lines << QStringLiteral("Quandrelix") + QStringLiteral("Equation") + QStringLiteral(" print on ") +
                 app::FormatTimestamp(now);
    // The editing line appears only when a stored formula's name is given. The function flag picks
    // between its two wordings.
    if (!edited.name.isEmpty())
        lines << (edited.function ? QStringLiteral("Updating user-defined function : ")
                                  : QStringLiteral("Updating user-defined variable : ")) +
                     edited.name;
    lines << QString() << QStringLiteral("Equation") + u':' << equation << QString() << QStringLiteral("Result:")
          << result;
    return lines;
}

// ---- Writing and viewing

PrintedLists::PrintedLists(IListEngine& engine, app::Services& services, QString folder,
                           std::function<QString()> title)
    : engine_(engine), services_(services), folder_(std::move(folder)), title_(std::move(title)) {}

bool PrintedLists::writeAndView(const QString& fileName, const QStringList& lines) {
    const QString path = app::PrintTarget(QDir(folder_).filePath(fileName), services_);
    QString text;
    // Every line ends in CR LF, the last one included.
    for (const QString& line : lines) text += line + QStringLiteral("\r\n");
    QString error;
    // UTF-8, so the desktop's viewers show "²", "°" and "µ" as themselves.
    if (!app::fileOps().writeAtomically(path, text.toUtf8(), &error)) {
        // The old printout stays, and is not shown as if it were the new one.
        if (services_.messages)
            services_.messages->warn(app::saveFailureMessage(QStringLiteral("Cannot write "), path, error));
        return false;
    }
    // The file stays written even when no shell or message service is there to open it, yet the
    // call still reports false.
    if (!services_.shell || !services_.messages) return false;
    return app::ViewTextFile(*services_.shell, *services_.messages, path);
}

void PrintedLists::printBuiltInList() {
    // The title is asked for at each print, and is empty when there is no callback. The clock is
    // injectable, so tests can fix the timestamp.
    writeAndView(kBuiltInListFile, builtInListLines(engine_, title_ ? title_() : QString(), clock()));
}

void PrintedLists::printConversionList() {
    writeAndView(kConversionListFile, conversionListLines(engine_, title_ ? title_() : QString(), clock()));
}

void PrintedLists::printEquation(const QString& equation, const QString& result, const EditedFormula& edited) {
    const QStringList lines = equationLines(equation, result, edited, clock());
    if (!lines.isEmpty()) writeAndView(kEquationPrintFile, lines);
}

}  // namespace qx
