#pragma once

// The readers' reasons in the program's language (Traditional Chinese
// source texts, English through the translation, word for word the
// English the terminal program prints).

#include "puzzle_file.h"

#include <QString>

// "這一列在 8 格後就結束了", "第 1 宮有兩個 3".
QString reasonText(const nonagrid::Reason& reason);

// "name:line:column: reason", the GNU form, as the readers write it.
QString describedText(const QString& name, const nonagrid::ReadError& error);

// A load's notes, one a line: the entries it skipped, those whose value is
// not a digit, each after its place, then how many more of each.
QStringList entryNoteLines(const QString& name, const nonagrid::LoadReport& report);

// The system's reason after a message that a file cannot be opened:
// "無法開啟檔案 a.txt。（No such file or directory）".
QString withSystemReason(const QString& message, const std::string& reason);
