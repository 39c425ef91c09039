#pragma once
// Controls looked up by name, checked for the type their caller works with.

#include <QString>
#include <QWidget>

namespace qx {

// A control the code names by its name is one the window's builder made: a
// missing name or another type is a fault in the program, so it stops here,
// naming the control and the type wanted, in every build, rather than as a
// null dereference somewhere later.
[[noreturn]] void controlFault(const QString& name, const char* wantedType, const QWidget* found);

template <class T>
T* checkedControl(QWidget* found, const QString& name) {
    auto* typed = qobject_cast<T*>(found);
    if (!typed) controlFault(name, T::staticMetaObject.className(), found);
    return typed;
}

// A control among the children of a window whose builder does not enter its
// controls, by its objectName.
template <class T = QWidget>
T* childControl(const QWidget& window, const QString& name) {
    return checkedControl<T>(window.findChild<QWidget*>(name), name);
}

}  // namespace qx
