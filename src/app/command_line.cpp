#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>

namespace {
void Print(std::FILE* To, const QString& Text) {
    std::fputs(Text.toLocal8Bit().constData(), To);
    std::fflush(To);
}
}  // namespace

std::optional<int> ReadEditorCommandLine(const QStringList& Arguments, QString& File) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the polygonal characters of a SNES ROM image."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The ROM image to open."),
                                 QStringLiteral("[FILE]"));
    const QString program = QCoreApplication::applicationName();
    if (!parser.parse(Arguments)) {
        Print(stderr,
              QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, parser.errorText()));
        return 2;
    }
    if (parser.isSet(help)) {
        Print(stdout, parser.helpText());
        return 0;
    }
    if (parser.isSet(version)) {
        Print(stdout,
              QStringLiteral("%1 %2\n").arg(program, QCoreApplication::applicationVersion()));
        return 0;
    }
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1) {
        Print(stderr, QStringLiteral("%1: one FILE at most\nTry '%1 --help'.\n").arg(program));
        return 2;
    }
    File = files.isEmpty() ? QString() : files.constFirst();
    return std::nullopt;
}
