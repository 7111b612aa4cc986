#include <QApplication>
#include <QStringList>

#include "app/main_form.h"
#include "polychar_version.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Where QSettings and the application data folder live; set once, here.
    QApplication::setOrganizationName(QStringLiteral("polychar"));
    QApplication::setApplicationName(QStringLiteral("polychar-editor"));
    QApplication::setApplicationVersion(QStringLiteral(POLYCHAR_VERSION));
    TForm1 form;
    form.show();
    // polychar-editor PATH: open that file as Open would.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        form.OpenFile(args.at(1));
    return QApplication::exec();
}
