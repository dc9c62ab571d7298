#pragma once

#include <QMetaType>
#include <QSqlError>

// Database readers report their errors to their models in queued signals.
Q_DECLARE_METATYPE(QSqlError)
