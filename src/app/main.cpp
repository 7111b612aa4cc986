#include <QApplication>
#include <QStringList>

#include "app/main_form.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("polychar-editor"));
    TForm1 form;
    form.show();
    // polychar-editor PATH: open that file as Open would.
    const QStringList args = QApplication::arguments();
    if (args.size() > 1)
        form.OpenFile(args.at(1));
    return QApplication::exec();
}
