/*
 * Builds the lists of tools and actions from Qt's meta-object data, so they follow the enums in
 * the header.
 */
#include "mainwindow/mainwindowtool.h"

#include <QMetaEnum>

namespace {

template <typename Enum>
QList<Enum> enumValues(const QMetaObject& meta, const char* name)
{
    QList<Enum> values;
    const QMetaEnum metaEnum = meta.enumerator(meta.indexOfEnumerator(name));
    // Indexes have no gaps but values do: index 7 gives UPDATER, which is 8.
    for (int i = 0; i < metaEnum.keyCount(); ++i)
        values.append(Enum(metaEnum.value(i)));
    return values;
}

} // namespace

QList<MainWindowTool::Tool> MainWindowTool::all()
{
    static const QList<Tool> values = enumValues<Tool>(staticMetaObject, "Tool");
    return values;
}

QList<MainWindowAction::Action> MainWindowAction::all()
{
    // Built once, at the first call.
    static const QList<Action> values = enumValues<Action>(staticMetaObject, "Action");
    return values;
}
