#include "cli/picture_output.h"

#include <QString>
#include <QtGlobal>
#include <charconv>
#include <cstdio>

#include "rom/file_io.h"

CLI::Validator PictureFileName() {
    return CLI::Validator(
        [](std::string& Text) -> std::string {
            if (!PictureFormatOfPath(QString::fromLocal8Bit(Text.c_str())))
                return "must end in .png or .svg";
            return {};
        },
        "");
}

CLI::Validator CountFromOne(int Max) {
    const std::string range = "a number from 1 to " + std::to_string(Max);
    return CLI::Validator(
        [Max, range](std::string& Text) -> std::string {
            int value = 0;
            const char* end = Text.data() + Text.size();
            const auto [ptr, ec] = std::from_chars(Text.data(), end, value);
            if (Text.empty() || Text[0] == '-' || Text[0] == '+' || ec != std::errc() ||
                ptr != end || value < 1 || value > Max)
                return "must be " + range;
            return {};
        },
        "");
}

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
