#pragma once

#include <QObject>

class QMenu;
class QWidget;
class TBankMapWindow;
class TEditorDocument;

// "Bank Map" in the More menu: the bank map tool window, made when first shown.
class TBankMapController : public QObject {
    Q_OBJECT
public:
    TBankMapController(QWidget* Window, QMenu* More, TEditorDocument& Document);
    // Null until first shown.
    TBankMapWindow* Window() const { return FBankMap; }
    void Show();

private:
    QWidget* FWindow;
    TEditorDocument& FDocument;
    TBankMapWindow* FBankMap = nullptr;
};
