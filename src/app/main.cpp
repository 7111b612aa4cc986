#include <QApplication>
#include <QStandardPaths>
#include <QString>
#include <cstdio>

#include "app/command_line.h"
#include "app/editor_settings.h"
#include "app/main_form.h"
#include "polychar_version.h"

namespace {
using TAction = TEditorCommandLine::TAction;

int Print(std::FILE* To, const TEditorCommandLine& Line) {
    std::fputs(Line.Text.toLocal8Bit().constData(), To);
    std::fflush(To);
    return Line.Status();
}
}  // namespace

int main(int argc, char* argv[]) {
    // Where QSettings and the application data folder live; set once, here.
    QApplication::setOrganizationName(QStringLiteral("polychar"));
    QApplication::setApplicationName(QStringLiteral("polychar-editor"));
    QApplication::setApplicationVersion(QStringLiteral(POLYCHAR_VERSION));
    {
        // Help, version and usage errors are answered before the window system is opened:
        // they need no display.
        QCoreApplication probe(argc, argv);
        const TEditorCommandLine line = ReadEditorCommandLine(QCoreApplication::arguments());
        if (line.Action != TAction::Run)
            return Print(line.Action == TAction::Error ? stderr : stdout, line);
    }
    // Before anything opens the settings: a named pipe there would hang the start.
    const QString warning = EditorSettings::GuardSettingsFiles(
        QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation));
    if (!warning.isEmpty())
        std::fprintf(stderr, "polychar-editor: %s\n", warning.toLocal8Bit().constData());
    QApplication app(argc, argv);
    const TEditorCommandLine line = ReadEditorCommandLine(QApplication::arguments());
    if (line.Action != TAction::Run)
        return Print(line.Action == TAction::Error ? stderr : stdout, line);
    TForm1 form;
    form.show();
    // polychar-editor FILE: open that file as Open would.
    if (!line.File.isEmpty())
        form.OpenFile(line.File);
    return QApplication::exec();
}
