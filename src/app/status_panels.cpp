#include "app/status_panels.h"

#include <QFontMetrics>
#include <QLabel>

namespace {
constexpr int PanelGap = 2;
}

TStatusPanels::TStatusPanels(const QString& Name, std::vector<int> FixedWidths, QWidget* Parent)
    : QWidget(Parent), FWidths(std::move(FixedWidths)) {
    setObjectName(Name);
    for (size_t i = 0; i <= FWidths.size(); ++i) {
        auto* panel = new QLabel(this);
        panel->setObjectName(QStringLiteral("%1Panel%2").arg(Name).arg(i));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panel->setTextFormat(Qt::PlainText);
        FPanels.push_back(panel);
    }
    PlacePanels();
}

QString TStatusPanels::Text(int Panel) const {
    return FPanels.at(static_cast<size_t>(Panel))->text();
}

void TStatusPanels::SetText(int Panel, const QString& Text) {
    QLabel* label = FPanels.at(static_cast<size_t>(Panel));
    label->setText(Text);
    FitText(label);
}

void TStatusPanels::FitText(QLabel* Label) {
    // The panels' widths are fixed; where the platform's font is wider than the one they were
    // sized for, a narrower face of the same family keeps the whole text readable.
    const int room = Label->contentsRect().width() - Label->indent();
    QFont font = this->font();
    for (int stretch : {QFont::Unstretched, QFont::SemiCondensed, QFont::Condensed}) {
        font.setStretch(stretch);
        if (QFontMetrics(font).horizontalAdvance(Label->text()) <= room)
            break;
    }
    Label->setFont(font);
}

void TStatusPanels::resizeEvent(QResizeEvent*) {
    PlacePanels();
}

void TStatusPanels::PlacePanels() {
    int left = 0;
    for (size_t i = 0; i < FPanels.size(); ++i) {
        const int width = i < FWidths.size() ? FWidths[i] : std::max(0, this->width() - left);
        // Each panel leaves a small gap to its right neighbour, inside its own width.
        const int shown = i + 1 < FPanels.size() ? std::max(0, width - PanelGap) : width;
        FPanels[i]->setGeometry(left, 1, shown, std::max(0, height() - 1));
        FitText(FPanels[i]);
        left += width;
    }
}
