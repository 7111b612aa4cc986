#pragma once

#include <QString>
#include <QStringList>

// What `polychar-editor [FILE]`, `--help` or `--version` asks for.
struct TEditorCommandLine {
    enum class TAction { Run, Help, Version, Error };
    TAction Action = TAction::Run;
    QString File;  // Run: the image to open, empty when none was named
    QString Text;  // Help and Version: for standard output; Error: for standard error
    // The exit status of Help, Version (0) and Error (2).
    int Status() const { return Action == TAction::Error ? 2 : 0; }
};

// Reads the arguments as QCoreApplication::arguments() gives them, the program first. Asks
// nothing of the window system, so --help, --help-all, --version and every usage error are
// answered without a display. Qt's own options (-platform NAME, -style NAME, -reverse, ...),
// which QApplication takes away later, are passed over.
TEditorCommandLine ReadEditorCommandLine(const QStringList& Arguments);
