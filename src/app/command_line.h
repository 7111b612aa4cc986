#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// Reads `polychar-editor [FILE]`. --help and --version print to standard output and give status
// 0; an unknown option or a second file prints why to standard error and gives status 2. Else
// gives no status and sets File (empty when none was named). Arguments as
// QApplication::arguments() gives them, the program first.
std::optional<int> ReadEditorCommandLine(const QStringList& Arguments, QString& File);
