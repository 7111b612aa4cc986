/*
 * Exports the shown character or the sheet of them all to a picture file, as two free functions
 * that keep no state between calls. Both hand a title and a drawing lambda to Export, which does
 * the asking, drawing and saving in that order. The caller supplies the session and the dialogs,
 * and this code uses them only until the function returns.
 */
#include "app/picture_export.h"

#include <QDir>
#include <QFile>
#include <functional>

#include "app/user_dialogs.h"
#include "model/editing_session.h"
#include "render/character_sheet.h"
#include "render/picture_files.h"
#include "rom/file_io.h"

namespace {
const QString NoImageMessage =
    QStringLiteral("No ROM file is open, so there is nothing to export.\nOpen a ROM file first.");

// Asks for the file, draws it with Draw and saves it atomically.
void Export(QWidget* Parent, TUserDialogs& Dialogs, const TEditingSession& Session,
            const QString& Title, const std::function<QByteArray(TPictureFormat, int)>& Draw) {
    if (!Session.HasImage()) {
        Dialogs.ShowMessage(Parent, NoImageMessage);
        return;
    }
    const TUserDialogs::TExportChoice choice = Dialogs.ExportFileName(Parent, Title);
    // An empty path means the user cancelled, so the export ends without a message.
    if (choice.Path.isEmpty())
        return;
    // This form is for messages only; the save below encodes the chosen path for the file system.
    const QString shown = QDir::toNativeSeparators(choice.Path);
    const std::optional<TPictureFormat> format = PictureFormatOfPath(choice.Path);
    if (!format) {
        Dialogs.ShowError(Parent, QStringLiteral("Cannot save file \"%1\".\nThe name must end "
                                                 "in .png or .svg.")
                                      .arg(shown));
        return;
    }
    // The scale is limited to 1 up to MaxPictureScale before drawing, so a choice of 0 is drawn at
    // 1.
    const QByteArray bytes = Draw(*format, std::clamp(choice.Scale, 1, MaxPictureScale));
    std::string reason;
    if (!SaveFileAtomically(QFile::encodeName(choice.Path).toStdString(),
                            reinterpret_cast<const uint8_t*>(bytes.constData()),
                            static_cast<size_t>(bytes.size()), reason))
        Dialogs.ShowError(Parent, QStringLiteral("Cannot save file \"%1\".\n%2")
                                      .arg(shown, QString::fromStdString(reason)));
}
}  // namespace

void ExportCharacterPicture(QWidget* Parent, TUserDialogs& Dialogs,
                            const TEditingSession& Session) {
    Export(Parent, Dialogs, Session, QStringLiteral("Export Picture"),
           [&Session](TPictureFormat Format, int Scale) {
               return CharacterPictureFile(Session.Current(), Session.CurrentCharacter(), Format,
                                           Scale);
           });
}

void ExportCharacterSheet(QWidget* Parent, TUserDialogs& Dialogs, const TEditingSession& Session) {
    Export(Parent, Dialogs, Session, QStringLiteral("Export Sheet"),
           [&Session](TPictureFormat Format, int Scale) {
               // The whole character set goes to the sheet, whichever character is shown; the
               // column count is the layout's default.
               return SheetPictureFile(Session.Characters(), Format, TSheetLayout::DefaultColumns,
                                       Scale);
           });
}
