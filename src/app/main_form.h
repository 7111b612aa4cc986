#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/disk_state.h"
#include "app/user_dialogs.h"
#include "model/editor_types.h"
#include "model/session_view.h"

class QAction;
class QDragEnterEvent;
class QDropEvent;
class QMenu;
class QMouseEvent;
class QPushButton;
class TCharacterView;
class TEditingSession;
class THistoryWindow;
class TOverviewWindow;
class TRecoveryKeeper;
class TStatusPanels;
class TToolBar;
class TVertexMarker;

// The editor's main window. It owns the editing session, shows what the session tells it to
// show and forwards the user's clicks, keys and pointer events to it.
class TForm1 : public QWidget, public TSessionView {
    Q_OBJECT
public:
    static constexpr int ClientWidth = 313;
    static constexpr int ClientHeight = 461;
    // Top-left of the view in client coordinates, directly below the tool bar.
    static constexpr QPoint ViewOrigin{24, 29};

    // Dialogs default to the real ones.
    explicit TForm1(std::unique_ptr<TUserDialogs> Dialogs = nullptr, QWidget* Parent = nullptr);
    ~TForm1() override;

    TEditingSession& Session() { return *FSession; }
    const std::vector<TVertexMarker*>& Markers() const { return FMarkers; }

    // Opens Path as Open does after its dialog; false when the file was refused or unreadable
    // (the user was told why and nothing changed).
    bool OpenFile(const QString& Path);
    // Asks "Save changes?" first, then opens Path (the "Recover Unsaved Changes" items).
    bool OpenFileAskingFirst(const QString& Path);

    // The history tool window ("History" in the More menu), created when first shown.
    THistoryWindow* ShowHistoryWindow();
    TRecoveryKeeper& Recovery() { return *FRecovery; }

    // View zoom, 1 to 4, remembered in the settings (main_form_zoom.cpp).
    static constexpr int MaxZoom = 4;
    int Zoom() const { return FZoom; }
    void SetZoom(int K);
    // The images last opened or saved, newest first (main_form_recent.cpp).
    QStringList RecentFiles() const;

    // TSessionView
    void ShowCharacter(int N) override;
    void DrawCharacter(int N) override;
    void ShowMessage(const std::string& Text) override;
    void UpdateButtonsState() override;
    uint32_t PixelAt(int X, int Y) const override;

    // Controls.
    TToolBar* tlb1;
    TCharacterView* img1;
    QPushButton* btnShiftUp;
    QPushButton* btnShiftDown;
    QPushButton* btnShiftLeft;
    QPushButton* btnShiftRight;
    QPushButton* btnFlipByX;
    QPushButton* btnFlipByY;
    QPushButton* Previous;
    QPushButton* Next;
    TStatusPanels* stat2;
    TStatusPanels* stat1;
    QMenu* PopupMenu1;
    QMenu* pm1;
    QAction* Add3DVolume1;
    std::vector<QAction*> VolumeColorItems;  // VolumeColor11 to VolumeColor51
    QAction* AddNewPoint;
    // The menu behind the tool bar's "More" button: every command beyond the original window.
    QMenu* MoreMenu;
    // Its patch, checksum and backup items (main_form_patch.cpp).
    QAction* actCreatePatch = nullptr;
    QAction* actFixChecksumOnSave = nullptr;
    QAction* actKeepBackup = nullptr;
    QMenu* RecentMenu;
    QMenu* ZoomMenu;
    std::vector<QAction*> ZoomItems;  // 1x to 4x
    QAction* actShortcuts;
    QAction* ExportPicture;               // "Export Picture..."
    QAction* ExportSheet;                 // "Export Sheet..."
    QAction* ShowOverview;                // "Characters"
    TOverviewWindow* Overview = nullptr;  // created by the first "Characters"
    QAction* actHistory = nullptr;
    QMenu* RecoverMenu = nullptr;  // "Recover Unsaved Changes"

    // Keyboard shortcuts.
    QAction* actOpenFile;
    QAction* actSaveFile;
    QAction* actSaveFileAs;
    QAction* actUndo;
    QAction* actRedo;
    QAction* actMirrorByX;
    QAction* actMirrorByY;
    QAction* actShiftUp;
    QAction* actShiftDown;
    QAction* actShiftLeft;
    QAction* actShiftRight;
    QAction* actNextCharacter;      // Page Down
    QAction* actPreviousCharacter;  // Page Up

signals:
    // The image's history moved, or the image was opened or saved.
    void HistoryChanged();

public slots:
    void btnOpenRomClick();
    void tbSaveFileClick();
    void btnSaveROMClick();
    void NextClick();
    void PreviousClick();
    void tbUndoClick();
    void tbRedoClick();

protected:
    void closeEvent(QCloseEvent* Event) override;
    void showEvent(QShowEvent* Event) override;
    bool eventFilter(QObject* Watched, QEvent* Event) override;
    void dragEnterEvent(QDragEnterEvent* Event) override;
    void dropEvent(QDropEvent* Event) override;

private:
    // Layout (main_form_layout.cpp).
    void CreateControls();
    void CreatePushButtons();
    void CreateStatusBars();
    void CreateMenus();
    void CreateShortcuts();
    void CreateMoreMenu();
    void OpenOverview();
    // History window and crash recovery (main_form_history.cpp).
    void AttachHistoryAndRecovery();
    QAction* AddShortcut(const char* Name, QKeyCombination Keys, std::function<void()> Handler);
    void RebuildMarkers();
    void PlaceMarkers();

    // Editing commands, run from buttons, shortcuts and menus.
    void RunCommand(bool (TEditingSession::*Command)());

    // Files (main_form_files.cpp).
    bool SaveCurrentFile();
    bool SaveAs();
    bool SaveTo(const QString& Path);
    // Asks "Save changes?" when the image was changed; false when the user keeps it.
    bool ConfirmDropChanges();
    // "Brontel Polygonal Character Editor - NAME*" (main_form_caption.cpp).
    void UpdateCaption();
    // The history moved: the caption is brought up to date once the edit has been written.
    void CaptionMayChange();
    // Where the file dialogs start: the current file's folder, else the last one used.
    QString StartFolder() const;
    // An image was opened or saved at Path: named in the caption, first of the recent files,
    // its folder remembered.
    void NoteFileUsed(const QString& Path);

    // Additions of the More menu, each in a file of its own.
    void CreateRecentMenu();
    void RebuildRecentMenu();
    void OpenRecent(const QString& Path);
    void CreateZoomMenu();
    void ApplySavedZoom();
    void ShowShortcuts();
    // Opens a dropped file once the drop has returned.
    void OpenDropped(const QString& Path);

    // Patches, the internal checksum and backups (main_form_patch.cpp).
    void CreatePatchItems();
    void CreatePatchClick();
    // Before a save to Path: the session's first save over a file copies it to NAME.bak when
    // that is on; false (the user was told why) stops the save.
    bool BackUpBeforeSave(const QString& Path);
    // What a save writes: the image, or a copy in Fixed with the checksum corrected.
    const std::vector<uint8_t>& BytesToSave(std::vector<uint8_t>& Fixed) const;

    // Pointer and keys on the view (main_form_input.cpp).
    void PointerPressed(TPressTarget Target, QMouseEvent* Event);
    void PointerMoved(TPressTarget Target, QMouseEvent* Event);
    void PointerReleased();
    bool ArrowKeyPressed(int Key);
    void ShowCoordinates(TPoint32 Coordinates);
    void RunMenu(QMenu* Menu, QPoint GlobalPos);
    void OpenMarkerMenu(int Marker);
    void OpenEdgeMenu(QPoint GlobalPos);
    void OpenEmptySpaceMenu(QPoint GlobalPos);
    void SyncEdgeMenu();

    std::unique_ptr<TUserDialogs> FDialogs;
    std::unique_ptr<TEditingSession> FSession;
    std::vector<TVertexMarker*> FMarkers;
    bool FCursorOverridden = false;
    bool FShownOnce = false;
    std::unique_ptr<TRecoveryKeeper> FRecovery;
    TDiskState FDisk;  // the current file as this window last read or wrote it
    THistoryWindow* FHistoryWindow = nullptr;
    std::vector<std::string> FBackedUp;  // files this session has already backed up
    int FZoom = 1;
    bool FCaptionPending = false;
};
