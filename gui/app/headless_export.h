#pragma once

// Nonagrid --export FILE.gif|FILE.png ... PUZZLE: a picture of the search
// written with no window shown, for scripts and slides made in bulk.

#include "search_order.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

// Whether the arguments ask for an export: then the program draws on the
// offscreen platform, with or without a display. Options end at "--".
bool exportAsked(int argc, char** argv);

// The export options, described in the language in use.
void describeExportOptions(QCommandLineParser& parser);
// The first export option set on a command line without --export; empty
// for none.
QString exportOptionWithoutExport(const QCommandLineParser& parser);

// Runs the export a parsed command line asks for, the puzzle files and the
// order as the program read them: 0 when written; 2, after one line on
// standard error, for a value refused; 1 with the reason when the puzzle
// cannot be read or the file cannot be written.
int runExport(const QCommandLineParser& parser, const QStringList& files, nonagrid::SearchOrder order);
