#include <QApplication>
#include <QString>

#include "app/command_line.h"
#include "app/main_form.h"
#include "polychar_version.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Where QSettings and the application data folder live; set once, here.
    QApplication::setOrganizationName(QStringLiteral("polychar"));
    QApplication::setApplicationName(QStringLiteral("polychar-editor"));
    QApplication::setApplicationVersion(QStringLiteral(POLYCHAR_VERSION));
    QString file;
    if (const auto status = ReadEditorCommandLine(QApplication::arguments(), file))
        return *status;
    TForm1 form;
    form.show();
    // polychar-editor FILE: open that file as Open would.
    if (!file.isEmpty())
        form.OpenFile(file);
    return QApplication::exec();
}
