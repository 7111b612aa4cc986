#pragma once

class QString;
class QWidget;

// What every feature may tell the user. The features talk to the user only through their
// dialog interfaces, so tests can answer with a script.
class TMessageDialogs {
public:
    virtual ~TMessageDialogs() = default;
    // A plain box with the text and one OK button, no icon.
    virtual void ShowMessage(QWidget* Parent, const QString& Text) = 0;
    // A failure of the system (a file that cannot be read or written).
    virtual void ShowError(QWidget* Parent, const QString& Text) = 0;
};
