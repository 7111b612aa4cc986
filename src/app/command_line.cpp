#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

namespace {
TEditorCommandLine Failed(const QString& Why) {
    const QString program = QCoreApplication::applicationName();
    return {TEditorCommandLine::TAction::Error,
            {},
            QStringLiteral("%1: %2\nTry '%1 --help'.\n").arg(program, Why)};
}
}  // namespace

TEditorCommandLine ReadEditorCommandLine(const QStringList& Arguments) {
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Edits the polygonal characters of a SNES ROM image."));
    const QCommandLineOption help = parser.addHelpOption();
    const QCommandLineOption version = parser.addVersionOption();
    parser.addPositionalArgument(QStringLiteral("FILE"), QStringLiteral("The ROM image to open."),
                                 QStringLiteral("[FILE]"));
    if (!parser.parse(Arguments))
        return Failed(parser.errorText());
    if (parser.isSet(help))
        return {TEditorCommandLine::TAction::Help, {}, parser.helpText()};
    if (parser.isSet(version))
        return {TEditorCommandLine::TAction::Version,
                {},
                QStringLiteral("%1 %2\n").arg(QCoreApplication::applicationName(),
                                              QCoreApplication::applicationVersion())};
    const QStringList files = parser.positionalArguments();
    if (files.size() > 1)
        return Failed(QStringLiteral("one FILE at most"));
    return {TEditorCommandLine::TAction::Run, files.isEmpty() ? QString() : files.constFirst(), {}};
}
