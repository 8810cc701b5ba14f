#pragma once

// What the desktop program remembers between runs, in one store: QSettings
// in the user scope, organisation and application both "Nonagrid", in the
// default format; on Linux the file $XDG_CONFIG_HOME/Nonagrid/Nonagrid.conf
// (~/.config unless set). Tests keep it apart through
// QStandardPaths::setTestModeEnabled, XDG_CONFIG_HOME or QSettings::setPath.
//
// QSettings opens and reads its files as it is made, and writes them back
// whole: a FIFO there would hold the start for ever, a device would be read
// without end, and either would be written to. So the files the store
// reads are looked at first, and where one of them is there but is not a
// regular file, the store is not opened: the program starts with its
// defaults, remembers nothing in that run, and says so once on standard
// error.

#include <QList>
#include <QRect>
#include <QSettings>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>

// The program's store, or null where a file it would read is not a
// regular file (said on standard error the first time).
std::unique_ptr<QSettings> programSettings();

// The files a QSettings of this format, scope and names reads as it is
// made: the application's and, as fallbacks, the organisation's, in the
// user's folder and then in each of the system's.
QStringList settingsFilesRead(QSettings::Format format, QSettings::Scope scope, const QString& organisation,
                              const QString& application);

// The first of the files that is there but is not a regular file (a FIFO,
// a device, a folder, or a link to one); empty where there is none.
QString irregularFile(const QStringList& files);

// The value under key; where the store has none, what an earlier version
// wrote to the store it kept beside this one, read and never written.
// Where the store cannot be opened, otherwise.
QVariant rememberedValue(const QString& key, const QVariant& otherwise);

// Keeps value under key, or takes the key away: false where the store
// could not be opened or written (the reason on standard error).
bool remember(const QString& key, const QVariant& value);
bool forget(const QString& key);

// A window's remembered place fitted to the screens, whose available areas
// (less panels and docks) are given, the primary screen first. A size with
// no area (zero or negative) gives way to otherwise. The window goes on the
// screen it overlaps most, the primary one where it overlaps none; it is
// made no larger than that screen's area and moved as little as it takes to
// lie within it. With no screen at all the size alone is kept from being
// empty.
QRect fittedToScreens(const QRect& wanted, const QSize& otherwise, const QList<QRect>& areas);

// The available areas of the screens there are now, the primary one first.
QList<QRect> availableScreenAreas();

// A size fitted to the primary screen, for a window that does not yet know
// where it will stand; and the same for a size remembered under key.
QSize fittedToPrimaryScreen(const QSize& size, const QSize& otherwise);
QSize rememberedWindowSize(const QString& key, const QSize& otherwise);
