/*
 * Copy turns the shown character into JSON once and offers that text in two clipboard formats.
 * Paste reads it back, preferring the program's own format, and the format found decides how
 * strictly the figure is checked. Only a figure that parsed reaches the document, through Edit, so
 * listeners hear of it after the command has returned.
 */
#include "app/character_clipboard.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QWidget>

#include "app/editor_document.h"
#include "app/keyed_action.h"
#include "json/json_text.h"
#include "json/table_json.h"
#include "model/character_document.h"
#include "model/editing_commands.h"

const QString TCharacterClipboard::MimeType = QStringLiteral("application/x-polychar-character");

namespace {

// The command's item in the menu, its keys from the command table, working in the whole window.
QAction* AddItem(QWidget* Window, QMenu* More, TCommandId Id, const char* Name) {
    const TEditingCommand& command = CommandOf(Id);
    return AddKeyedAction(Window, Name, KeysOf(command), More, QString::fromUtf8(command.Caption));
}

}  // namespace

TCharacterClipboard::TCharacterClipboard(QWidget* Window, QMenu* More, TEditorDocument& Document)
    : QObject(Window), FDocument(Document) {
    connect(AddItem(Window, More, TCommandId::CopyCharacter, "actCopyCharacter"),
            &QAction::triggered, this, &TCharacterClipboard::Copy);
    connect(AddItem(Window, More, TCommandId::PasteCharacter, "actPasteCharacter"),
            &QAction::triggered, this, &TCharacterClipboard::Paste);
}

void TCharacterClipboard::Copy() {
    if (!FDocument.HasImage())
        return;
    const std::string text = JsonText(CharacterToJson(FDocument.Core().Current()), true);
    auto* data = new QMimeData;
    data->setText(QString::fromStdString(text));
    data->setData(MimeType, QByteArray::fromStdString(text));
    // The clipboard takes ownership of data, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(data);
}

bool TCharacterClipboard::Paste() {
    if (!FDocument.HasImage())
        return false;
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    // mimeData may be null, so both tests look at the pointer first; past the refusal below, data
    // is not null and holds one of the two formats.
    const bool copied = data && data->hasFormat(MimeType);
    if (!copied && !(data && data->hasText())) {
        FDocument.ShowMessage("Paste Character refused: the clipboard holds no character.");
        return false;
    }
    const std::string text =
        copied ? data->data(MimeType).toStdString() : data->text().toStdString();
    TCharacter figure;
    if (auto why = CharacterFromJson(text, figure,
                                     copied ? TFigureCheck::AsRecorded : TFigureCheck::Edited)) {
        FDocument.ShowMessage("Paste Character refused: the clipboard holds no valid character: " +
                              *why);
        return false;
    }
    // Capturing figure by reference is enough because Edit runs the command before it returns.
    return FDocument.Edit([&figure](TCharacterDocument& S) { return S.PasteCharacter(figure); });
}
