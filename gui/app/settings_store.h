#pragma once

// What the desktop program remembers between runs, in one store: QSettings
// in the user scope, organisation and application both "Nonagrid", in the
// default format; on Linux the file $XDG_CONFIG_HOME/Nonagrid/Nonagrid.conf
// (~/.config unless set). Tests keep it apart through
// QStandardPaths::setTestModeEnabled, XDG_CONFIG_HOME or QSettings::setPath.

#include <QSettings>
#include <QString>
#include <QVariant>

QSettings programSettings();

// The value under key; where the store has none, what an earlier version
// wrote to the store it kept beside this one, read and never written.
QVariant rememberedValue(const QString& key, const QVariant& otherwise);
