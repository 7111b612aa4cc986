/*
 * Adds two export commands to a menu and runs both through one Export function. Each command
 * passes a title and a drawing lambda; Export checks for an open image, asks for file and scale,
 * picks the format from the path, calls the lambda and writes the bytes. The document is only
 * read, through a const reference to its core.
 */
#include "app/picture_controller.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <algorithm>
#include <functional>

#include "app/editor_document.h"
#include "app/file_names.h"
#include "model/character_document.h"
#include "render/character_sheet.h"
#include "render/picture_files.h"
#include "rom/file_io.h"

namespace {
const QString NoImageMessage =
    QStringLiteral("No ROM file is open, so there is nothing to export.\nOpen a ROM file first.");

// Asks for the file, draws it with Draw and saves it atomically.
void Export(QWidget* Parent, TExportDialogs& Dialogs, const TCharacterDocument& Session,
            const QString& Title, const std::function<QByteArray(TPictureFormat, int)>& Draw) {
    // Checked before the dialog opens, so the user is not asked for a file when there is nothing
    // to draw.
    if (!Session.HasImage()) {
        Dialogs.ShowMessage(Parent, NoImageMessage);
        return;
    }
    const TExportDialogs::TExportChoice choice = Dialogs.ExportFileName(Parent, Title);
    if (choice.Path.isEmpty())
        return;
    const QString shown = Shown(choice.Path);
    // The format is settled before drawing; a name that gives none is refused, and nothing is
    // drawn or written.
    const std::optional<TPictureFormat> format = PictureFormatOfPath(choice.Path);
    if (!format) {
        Dialogs.ShowError(Parent, QStringLiteral("Cannot save file \"%1\".\nThe name must end "
                                                 "in .png or .svg.")
                                      .arg(shown));
        return;
    }
    // Clamped whatever the dialog returns: 0 or a negative scale becomes 1, and anything above
    // MaxPictureScale becomes MaxPictureScale.
    const QByteArray bytes = Draw(*format, std::clamp(choice.Scale, 1, MaxPictureScale));
    std::string reason;
    if (!SaveFileAtomically(LocalPath(choice.Path),
                            reinterpret_cast<const uint8_t*>(bytes.constData()),
                            static_cast<size_t>(bytes.size()), reason))
        Dialogs.ShowError(Parent, QStringLiteral("Cannot save file \"%1\".\n%2")
                                      .arg(shown, QString::fromStdString(reason)));
}
}  // namespace

// This object is the receiver of both connections, so they end with it even if the menu's actions
// live on.
TPictureController::TPictureController(QWidget* Window, QMenu* More,
                                       const TEditorDocument& Document, TExportDialogs& Dialogs)
    : QObject(Window), FWindow(Window), FDocument(Document), FDialogs(Dialogs) {
    QAction* picture = More->addAction(QStringLiteral("Export Picture..."));
    picture->setObjectName(QStringLiteral("ExportPicture"));
    connect(picture, &QAction::triggered, this, &TPictureController::ExportPicture);
    QAction* sheet = More->addAction(QStringLiteral("Export Sheet..."));
    sheet->setObjectName(QStringLiteral("ExportSheet"));
    connect(sheet, &QAction::triggered, this, &TPictureController::ExportSheet);
}

void TPictureController::ExportPicture() {
    const TCharacterDocument& session = FDocument.Core();
    // The lambda may hold session by reference because Export calls it before returning and does
    // not keep it.
    Export(FWindow, FDialogs, session, QStringLiteral("Export Picture"),
           [&session](TPictureFormat Format, int Scale) {
               return CharacterPictureFile(session.Current(), session.CurrentCharacter(), Format,
                                           Scale);
           });
}

void TPictureController::ExportSheet() {
    const TCharacterDocument& session = FDocument.Core();
    Export(FWindow, FDialogs, session, QStringLiteral("Export Sheet"),
           [&session](TPictureFormat Format, int Scale) {
               return SheetPictureFile(session.Characters(), Format, TSheetLayout::DefaultColumns,
                                       Scale);
           });
}
