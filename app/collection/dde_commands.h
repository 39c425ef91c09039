#pragma once
// The command items another program pokes through the command link, and
// the interpreter that runs a command once its item is poked. A wrong code,
// an unknown command or a missing item leave everything as it was.

#include "editor/editor_engine.h"
#include "editor/window_seams.h"
#include "shell/shared_state.h"

#include <QString>
#include <span>

namespace qx {

inline const QString kDdeTopic = QStringLiteral("DDEQXOperation");
inline const QString kDefaultDdeAccessCode = QStringLiteral("846");

// The items, named after the window's text boxes.
std::span<const char* const> ddeItemNames();
inline const QString kDdeActionItem = QStringLiteral("DDEActionCommand");

struct DdeItems {
    QString name;         // DDEFnName; the path for "UDFLoad"
    QString formula;      // DDEFunction; the equation for "SetFunction"
    QString description;  // DDEDescription
    QString trigUnits;    // DDETrigUnits: "Rad", "Deg" or "Grad"
    QString code;         // DDECode
    QString command;      // DDEActionCommand
    // False when no description was poked: "UDFUpd" then keeps the record's.
    bool descriptionPoked = true;
};

// The collection's records as the commands change them.
class ILinkRecords {
public:
    virtual ~ILinkRecords() = default;
    virtual void addRecord(const QString& name, const QString& formula, const QString& description,
                           const DisplayOptions& options) = 0;
    virtual void updateRecord(const QString& name, const QString& formula, const QString& description,
                              const DisplayOptions& options) = 0;
    virtual void removeRecord(const QString& name) = 0;
};

// The collection file a command opens in place of the open one.
class ILinkCollection {
public:
    virtual ~ILinkCollection() = default;
    virtual void loadCollection(const QString& path) = 0;
};

// What the commands reach; a command whose target is null does nothing.
struct DdeTargets {
    ILinkRecords* records = nullptr;
    ILinkCollection* collection = nullptr;
    IEquationEditor* editor = nullptr;  // "SetFunction"
    IEditorEngine* engine = nullptr;    // the stored description "UDFUpd" keeps
};

// Radians for anything but the exact "Deg" and "Grad".
int ddeAngleUnit(const QString& trigUnits);

// An empty code never opens the link, whatever the setting says.
bool ddeCodeAccepted(const QString& code, const QString& accessCode);

// Runs the command; true when it ran, and the command item is then to be
// cleared.
bool runDdeCommand(const DdeItems& items, const QString& accessCode, const DdeTargets& targets);

}  // namespace qx
