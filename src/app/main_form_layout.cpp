#include <QAction>
#include <QActionGroup>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include "app/character_view.h"
#include "app/keyed_action.h"
#include "app/main_form.h"
#include "app/status_panels.h"
#include "app/tool_bar.h"
#include "model/editing_commands.h"

// A push button of the table's command, running it when clicked.
QPushButton* TForm1::MakeButton(const char* Name, TCommandId Command, int Left, int Top) {
    auto* button = new QPushButton(QString::fromUtf8(CommandOf(Command).Caption), this);
    button->setAccessibleDescription(QString::fromUtf8(CommandOf(Command).Describes));
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Left, Top, 120, 25);
    // Reachable by click, never by Tab.
    button->setFocusPolicy(Qt::ClickFocus);
    connect(button, &QPushButton::clicked, this, [this, Command] { RunCommand(Command); });
    FBelowView.emplace_back(button, button->pos());
    return button;
}

namespace {
// How far everything below the view moves at zoom K.
int Growth(int K) {
    return TCharacterView::Size * (K - 1);
}
}  // namespace

void TForm1::CreateControls() {
    img1 = new TCharacterView(this);
    img1->move(ViewOrigin);
    // For screen readers; nothing of it shows.
    img1->setAccessibleName(QStringLiteral("Character view"));
    img1->setAccessibleDescription(QStringLiteral(
        "The character shown. Press a polygon to select it, drag a vertex or an edge to move "
        "it, right-click for the point and edge menus."));
    CreateToolBar();
    CreatePushButtons();
    CreateStatusBars();
    CreateMenus();
    CreateShortcuts();
}

void TForm1::CreateToolBar() {
    tlb1 = new TToolBar(this);
    tlb1->setGeometry(0, 0, ClientWidth, TToolBar::Height);
    tlb1->setAccessibleName(QStringLiteral("Tool bar"));
    tlb1->setAccessibleDescription(QStringLiteral("File, history and transform commands"));
    for (const auto& [button, command] : tlb1->CommandButtons())
        connect(button, &QToolButton::clicked, this, [this, command] { RunCommand(command); });
    // The "More" button's menu; the features add their items to it.
    MoreMenu = new QMenu(this);
    MoreMenu->setObjectName(QStringLiteral("MoreMenu"));
    tlb1->tbMore->setMenu(MoreMenu);
}

void TForm1::CreatePushButtons() {
    using C = TCommandId;
    btnShiftUp = MakeButton("btnShiftUp", C::ShiftUp, 24, 291);
    btnShiftDown = MakeButton("btnShiftDown", C::ShiftDown, 160, 291);
    btnShiftLeft = MakeButton("btnShiftLeft", C::ShiftLeft, 24, 322);
    btnShiftRight = MakeButton("btnShiftRight", C::ShiftRight, 160, 322);
    btnFlipByX = MakeButton("btnFlipByX", C::FlipX, 24, 353);
    btnFlipByY = MakeButton("btnFlipByY", C::FlipY, 160, 350);
    Previous = MakeButton("Previous", C::Previous, 24, 384);
    Next = MakeButton("Next", C::Next, 160, 381);
}

void TForm1::CreateStatusBars() {
    stat2 = new TStatusPanels(QStringLiteral("stat2"), {180}, this);
    stat2->setGeometry(0, 423, ClientWidth, 19);
    stat2->setAccessibleName(QStringLiteral("Character"));
    stat2->setAccessibleDescription(QStringLiteral("The address and index of the character shown"));
    stat2->SetText(0, QStringLiteral("Character Address:"));
    stat2->SetText(1, QStringLiteral("Character Index:"));
    stat1 = new TStatusPanels(QStringLiteral("stat1"), {80, 100}, this);
    stat1->setGeometry(0, 442, ClientWidth, 19);
    stat1->setAccessibleName(QStringLiteral("Coordinates"));
    stat1->setAccessibleDescription(
        QStringLiteral("Where the pointer is over the view, in decimal and hexadecimal"));
    stat1->SetText(0, QStringLiteral("Coordinates"));
    stat1->SetText(1, QStringLiteral("X, Y = 000, 000"));
    stat1->SetText(2, QStringLiteral("X, Y = $00, $00"));
    FBelowView.emplace_back(stat2, stat2->pos());
    FBelowView.emplace_back(stat1, stat1->pos());
}

void TForm1::CreateMenus() {
    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    // Menus are windows of their own: give them the window's font.
    PopupMenu1->setAttribute(Qt::WA_WindowPropagation);
    // The edge's 3D volume flag, set or cleared ("Yes" whichever flag it holds).
    Add3DVolume1 = PopupMenu1->addAction(QStringLiteral("3D Volume Yes"));
    Add3DVolume1->setObjectName(QStringLiteral("Add3DVolume1"));
    Add3DVolume1->setCheckable(true);
    // Radio items; an edge whose colour has no item shows none checked.
    auto* colours = new QActionGroup(this);
    colours->setExclusionPolicy(QActionGroup::ExclusionPolicy::ExclusiveOptional);
    for (int item = 1; item <= 5; ++item) {
        // VolumeColor11 is "Volume Color 0", and so on to VolumeColor51.
        QAction* action = PopupMenu1->addAction(QStringLiteral("Volume Color %1").arg(item - 1));
        action->setObjectName(QStringLiteral("VolumeColor%11").arg(item));
        action->setCheckable(true);
        action->setChecked(item == 1);
        action->setEnabled(false);
        colours->addAction(action);
        VolumeColorItems.push_back(action);
    }
    AddNewPoint = PopupMenu1->addAction(QStringLiteral("Add New Point"));
    AddNewPoint->setObjectName(QStringLiteral("AddNewPoint"));

    pm1 = new QMenu(this);
    pm1->setObjectName(QStringLiteral("pm1"));
    pm1->setAttribute(Qt::WA_WindowPropagation);
}

// Every command of the table with keys is a shortcut of the window, in the table's order.
void TForm1::CreateShortcuts() {
    for (const TEditingCommand& command : EditingCommands()) {
        if (!*command.ActionName || command.Keys.empty())
            continue;
        connect(AddKeyedAction(this, command.ActionName, KeysOf(command)), &QAction::triggered,
                this, [this, id = command.Id] { RunCommand(id); });
    }
    // The More button takes no focus: its menu, where every feature beyond the tool bar lives,
    // opens from the keyboard too.
    QAction* more = AddKeyedAction(this, "actMoreMenu", {QKeySequence(Qt::ALT | Qt::Key_M)});
    connect(more, &QAction::triggered, this, [this] { tlb1->tbMore->showMenu(); });
    more->setText(QStringLiteral("Open the More menu"));
}

// The view grows to 256k x 256k, drawn from the 1x picture; the controls below it keep their
// size, order and spacing and move down with it, the block of buttons centred under it (the
// status bars span the window); the window grows to fit and stays fixed-size.
void TForm1::PlaceControls(int K) {
    for (const auto& [below, origin] : FBelowView) {
        const bool spansWindow = below->width() >= ClientWidth;
        below->move(origin.x() + (spansWindow ? 0 : Growth(K) / 2), origin.y() + Growth(K));
    }
    setFixedSize(ClientWidth + Growth(K), ClientHeight + Growth(K));
    tlb1->resize(width(), TToolBar::Height);
    stat2->resize(width(), stat2->height());
    stat1->resize(width(), stat1->height());
    img1->SetZoom(K);
}
