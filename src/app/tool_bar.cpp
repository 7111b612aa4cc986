#include "app/tool_bar.h"

#include <QEvent>
#include <QIcon>
#include <QPainter>
#include <QToolButton>

#include "app/palette_icons.h"
#include "model/editing_commands.h"

// The icons live in a static library: pull its resources in explicitly. (Outside any
// namespace, as the resource's registration function is a global one.)
static void InitIconResources() {
    Q_INIT_RESOURCE(icons);
}

TToolBar::TToolBar(QWidget* Parent) : QWidget(Parent) {
    InitIconResources();
    setObjectName(QStringLiteral("tlb1"));
    setAutoFillBackground(true);
    FSeparators = {0, 77, 131};
    using enum TCommandId;
    tbOpenFile = AddButton("tbOpenFile", 8, Open);
    tbSaveFile = AddButton("tbSaveFile", 31, Save);
    tbSaveFileAs = AddButton("tbSaveFileAs", 54, SaveAs);
    tbUndo = AddButton("tbUndo", 85, Undo);
    tbRedo = AddButton("tbRedo", 108, Redo);
    btnMirrorByX = AddButton("btnMirrorByX", 139, FlipX);
    btnMirrorByY = AddButton("btnMirrorByY", 162, FlipY);
    tbShiftUp = AddButton("tbShiftUp", 185, ShiftUp);
    tbShiftDown = AddButton("tbShiftDown", 208, ShiftDown);
    tbShiftLeft = AddButton("tbShiftLeft", 231, ShiftLeft);
    tbShiftRight = AddButton("tbShiftRight", 254, ShiftRight);
    for (QToolButton* button : FButtons)
        button->setEnabled(button == tbOpenFile);
    // Not one of Buttons(): it is no command of its own and never disabled.
    tbMore = AddButton("tbMore", 0, "menu", "More");
    FButtons.pop_back();
    tbMore->setPopupMode(QToolButton::InstantPopup);
}

void TToolBar::resizeEvent(QResizeEvent*) {
    tbMore->move(width() - ButtonWidth - 4, ButtonTop);
}

void TToolBar::changeEvent(QEvent* Event) {
    QWidget::changeEvent(Event);
    if (Event->type() != QEvent::PaletteChange)
        return;
    // A desktop theme that turns dark (or light) again: the icons follow.
    for (QToolButton* button : findChildren<QToolButton*>(Qt::FindDirectChildrenOnly))
        if (const QVariant icon = button->property(IconProperty); icon.isValid())
            button->setIcon(PaletteIcon(icon.toString(), palette()));
}

void TToolBar::EnableAll() {
    for (QToolButton* button : FButtons)
        button->setEnabled(true);
}

QToolButton* TToolBar::AddButton(const char* Name, int Left, TCommandId Command) {
    const TEditingCommand& command = CommandOf(Command);
    QToolButton* button = AddButton(Name, Left, command.Icon, ToolTipOf(command).c_str());
    FCommands.emplace_back(button, Command);
    return button;
}

QToolButton* TToolBar::AddButton(const char* Name, int Left, const char* Icon,
                                 const char* ToolTip) {
    auto* button = new QToolButton(this);
    button->setObjectName(QLatin1String(Name));
    button->setGeometry(Left, ButtonTop, ButtonWidth, ButtonHeight);
    button->setProperty(IconProperty, QStringLiteral(":/icons/%1.svg").arg(QLatin1String(Icon)));
    button->setIcon(PaletteIcon(button->property(IconProperty).toString(), palette()));
    button->setIconSize(QSize(16, 16));
    button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    if (ToolTip)
        button->setToolTip(QString::fromUtf8(ToolTip));
    // Icon only: a screen reader needs the words.
    button->setAccessibleName(QString::fromUtf8(ToolTip).section(QStringLiteral(" ("), 0, 0));
    button->setAccessibleDescription(QString::fromUtf8(ToolTip));
    FButtons.push_back(button);
    return button;
}

void TToolBar::paintEvent(QPaintEvent*) {
    // A thin etched line in the middle of each separator and along the bottom edge.
    QPainter painter(this);
    const QColor dark = palette().color(QPalette::Mid);
    const QColor light = palette().color(QPalette::Light);
    for (int left : FSeparators) {
        if (left == 0)
            continue;  // the leading separator is only a margin
        painter.setPen(dark);
        painter.drawLine(left + 3, ButtonTop + 2, left + 3, ButtonTop + ButtonHeight - 3);
        painter.setPen(light);
        painter.drawLine(left + 4, ButtonTop + 2, left + 4, ButtonTop + ButtonHeight - 3);
    }
    painter.setPen(dark);
    painter.drawLine(0, height() - 1, width() - 1, height() - 1);
}
