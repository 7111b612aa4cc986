#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QLabel;

// A status bar of text panels side by side: every panel but the last has a fixed width, the
// last one takes the rest of the bar.
class TStatusPanels : public QWidget {
    Q_OBJECT
public:
    // Widths of the fixed panels; one more panel follows them and stretches.
    TStatusPanels(const QString& Name, std::vector<int> FixedWidths, QWidget* Parent);

    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString Text(int Panel) const;
    void SetText(int Panel, const QString& Text);
    QLabel* Panel(int Panel) const { return FPanels.at(static_cast<size_t>(Panel)); }

protected:
    void resizeEvent(QResizeEvent* Event) override;

private:
    void PlacePanels();
    void FitText(QLabel* Label);

    std::vector<int> FWidths;
    std::vector<QLabel*> FPanels;
};
