#include "cli/picture_output.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>

#include "cli/load_rom.h"
#include "rom/file_io.h"

namespace {
// Qt's notes about the platform (no runtime folder, no session) mean nothing to a command
// that only draws; polychar's own messages say what went wrong.
void QuietQtNotes(QtMsgType Type, const QMessageLogContext&, const QString& Message) {
    if (Type == QtCriticalMsg || Type == QtFatalMsg)
        std::fprintf(stderr, "polychar: %s\n", Message.toLocal8Bit().constData());
}
}  // namespace

std::unique_ptr<QGuiApplication> StartOffscreenGui() {
    // The command line's -platform wins over QT_QPA_PLATFORM, so a display named in the
    // environment is never tried. The arguments must outlive the application.
    static int argc = 3;
    static char name[] = "polychar";
    static char option[] = "-platform";
    static char platform[] = "offscreen";
    static char* argv[] = {name, option, platform, nullptr};
    qInstallMessageHandler(QuietQtNotes);
    return std::make_unique<QGuiApplication>(argc, argv);
}

int ReadTableForPicture(const std::string& Rom, const std::string& Out, TPictureInput& Input) {
    const std::optional<TPictureFormat> format =
        PictureFormatOfPath(QString::fromLocal8Bit(Out.c_str()));
    if (!format)
        return 2;
    Input.Format = *format;
    return ReadTableOfFile(Rom, Input.Header, Input.Characters);
}

int SavePictureFile(const std::string& Out, const QByteArray& Bytes) {
    std::string reason;
    if (!SaveFileAtomically(Out, reinterpret_cast<const uint8_t*>(Bytes.constData()),
                            static_cast<size_t>(Bytes.size()), reason)) {
        std::fprintf(stderr, "polychar: Cannot save file \"%s\": %s\n", Out.c_str(),
                     reason.c_str());
        return 1;
    }
    return 0;
}
