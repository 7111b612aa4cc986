/*
 * Builds the main window and routes its commands. The constructor makes the controls, then the
 * feature controllers, which share one document. The editing slots go through RunCommand, which
 * sends file commands to the file slots and runs the others as document edits; the document's
 * signals then bring the undo and redo buttons up to date. Opening, saving and closing are left to
 * the file controller.
 */
#include "app/main_form.h"

#include <QCloseEvent>
#include <QShowEvent>
#include <QToolButton>
#include <map>

#include "app/bank_map_controller.h"
#include "app/character_clipboard.h"
#include "app/editor_document.h"
#include "app/editor_font.h"
#include "app/history_controller.h"
#include "app/overview_controller.h"
#include "app/recent_files.h"
#include "app/shortcuts_dialog.h"
#include "app/tool_bar.h"
#include "app/view_controller.h"
#include "app/window_caption.h"
#include "app/zoom_controller.h"
#include "model/editing_commands.h"
#include "model/view_interaction.h"

// A null Dialogs is replaced by the Qt dialogs; a caller may pass its own to answer the questions
// another way.
TForm1::TForm1(std::unique_ptr<TUserDialogs> Dialogs, QWidget* Parent)
    : QWidget(Parent),
      FDialogs(Dialogs ? std::move(Dialogs) : std::make_unique<TQtUserDialogs>()),
      FDocument(std::make_unique<TEditorDocument>()) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Brontel Polygonal Character Editor"));
    setFont(EditorFont());
    setFixedSize(ClientWidth, ClientHeight);
    // A click on the form itself gives it the focus, but Tab does not stop on it.
    setFocusPolicy(Qt::ClickFocus);
    // Must come first: CreateFeatures passes control and menu pointers such as tlb1, img1 and
    // MoreMenu to the controllers.
    CreateControls();
    CreateFeatures();
}

// Defaulted here, where TEditorDocument is complete, as the unique_ptr that owns it needs in order
// to delete it.
TForm1::~TForm1() = default;

// The features, in the order their items stand in the More menu.
void TForm1::CreateFeatures() {
    TEditorDocument& document = *FDocument;
    connect(&document, &TEditorDocument::Message, this,
            [this](const QString& Text) { FDialogs->ShowMessage(this, Text); });
    connect(&document, &TEditorDocument::HistoryMoved, this, &TForm1::UpdateButtonsState);
    connect(&document, &TEditorDocument::FileOpened, this, [this] {
        // EnableAll goes first so that UpdateButtonsState has the last word: with nothing to undo
        // in the opened image, tbUndo ends up disabled.
        tlb1->EnableAll();
        UpdateButtonsState();
    });
    // Some features need earlier ones: Recovery and Recent take *f.Files, and the zoom signal is
    // connected to f.View, so those two must be made before them.
    TFeatures& f = FFeatures;
    f.Files = new TFileController(this, document, *FDialogs);
    f.View = new TViewController({this, ViewOrigin, img1, tlb1, stat2, stat1, PopupMenu1,
                                  Add3DVolume1, VolumeColorItems, AddNewPoint, pm1},
                                 document);
    f.Pictures = new TPictureController(this, MoreMenu, document, *FDialogs);
    f.Overview = new TOverviewController(this, MoreMenu, document, *FDialogs);
    f.BankMap = new TBankMapController(this, MoreMenu, document, *FDialogs);
    f.History = new THistoryController(this, MoreMenu, document, *FDialogs);
    f.Clipboard = new TCharacterClipboard(this, MoreMenu, document);
    f.Recovery = new TRecoveryKeeper(this, MoreMenu, document, *FDialogs, *f.Files);
    f.Patches = new TPatchController(this, MoreMenu, document, *FDialogs);
    f.Recent = new TRecentFiles(MoreMenu, document, *f.Files);
    f.Zoom = new TZoomController(this, MoreMenu, *FDialogs);
    // Both connections stand before ApplySavedZoom, since a ZoomChanged emitted there reaches only
    // slots already connected. Qt calls them in connection order, so the controls are placed
    // before the view gets its zoom.
    connect(f.Zoom, &TZoomController::ZoomChanged, this, &TForm1::PlaceControls);
    connect(f.Zoom, &TZoomController::ZoomChanged, f.View, &TViewController::SetZoom);
    f.Zoom->ApplySavedZoom();
    f.Shapes = new TShapeController(this, MoreMenu, document, *FDialogs);
    f.Reference = new TReferenceController(this, MoreMenu, document, *FDialogs, img1);
    AddShortcutsItem(this, MoreMenu);
    f.Caption = new TWindowCaption(this, document);
}

TCharacterDocument& TForm1::Core() {
    return FDocument->Core();
}

TViewInteraction& TForm1::Interaction() {
    return FDocument->Interaction();
}

// Goes straight to the file without the "Save changes?" question; a caller that may hold unsaved
// edits has to ask first, as OpenFileAskingFirst does.
bool TForm1::OpenFile(const QString& Path) {
    return FFeatures.Files->OpenFile(Path);
}

const std::vector<TVertexMarker*>& TForm1::Markers() const {
    return FFeatures.View->Markers();
}

void TForm1::btnOpenRomClick() {
    FFeatures.Files->Open();
}

// With an image that has no file name yet, Save goes on to the Save As dialog.
void TForm1::tbSaveFileClick() {
    FFeatures.Files->Save();
}

void TForm1::btnSaveROMClick() {
    FFeatures.Files->SaveAs();
}

void TForm1::RunCommand(TCommandId Command) {
    // The commands only a window can run: they ask for a file.
    static const std::map<TCommandId, void (TForm1::*)()> windowCommands = {
        {TCommandId::Open, &TForm1::btnOpenRomClick},
        {TCommandId::Save, &TForm1::tbSaveFileClick},
        {TCommandId::SaveAs, &TForm1::btnSaveROMClick},
    };
    // The map is searched first, so the three file commands end here and are not wrapped in a
    // document edit.
    if (const auto own = windowCommands.find(Command); own != windowCommands.end())
        return (this->*own->second)();
    // A button or a key gives no numbers: the view's menus and scripts run the others.
    const TEditingCommand& command = CommandOf(Command);
    // A command with no Run, or one that takes script arguments, does nothing here. The rest run
    // inside Edit with an empty argument list.
    if (command.Run && command.ScriptArguments.empty())
        FDocument->Edit([&command](TCharacterDocument& D) { return command.Run(D, {}); });
}

void TForm1::btnFlipByXClick() {
    RunCommand(TCommandId::FlipX);
}

void TForm1::btnFlipByYClick() {
    RunCommand(TCommandId::FlipY);
}

void TForm1::btnShiftUpClick() {
    RunCommand(TCommandId::ShiftUp);
}

void TForm1::btnShiftDownClick() {
    RunCommand(TCommandId::ShiftDown);
}

void TForm1::btnShiftLeftClick() {
    RunCommand(TCommandId::ShiftLeft);
}

void TForm1::btnShiftRightClick() {
    RunCommand(TCommandId::ShiftRight);
}

void TForm1::NextClick() {
    RunCommand(TCommandId::Next);
}

void TForm1::PreviousClick() {
    RunCommand(TCommandId::Previous);
}

void TForm1::tbUndoClick() {
    RunCommand(TCommandId::Undo);
}

void TForm1::tbRedoClick() {
    RunCommand(TCommandId::Redo);
}

// Asks the stream afresh instead of counting steps, so it can be called at any time after the
// toolbar exists. After one edit with nothing undone, Undo is enabled and Redo is not.
void TForm1::UpdateButtonsState() {
    const TBitStream& rom = FDocument->Core().Rom();
    tlb1->tbUndo->setEnabled(rom.CanUndo());
    tlb1->tbRedo->setEnabled(rom.CanRedo());
}

// Close returns false when the user cancels, or chooses to save and the save does not succeed;
// ignoring the event then keeps the window open with its edits.
void TForm1::closeEvent(QCloseEvent* Event) {
    if (FFeatures.Files->Close())
        Event->accept();
    else
        Event->ignore();
}

// A window can be shown again after being hidden. FShownOnce limits the activation and focus
// change to the first time, so later shows do not pull the focus back to the form.
void TForm1::showEvent(QShowEvent* Event) {
    QWidget::showEvent(Event);
    if (FShownOnce)
        return;
    FShownOnce = true;
    activateWindow();
    setFocus(Qt::ActiveWindowFocusReason);
}
