#pragma once

class QWidget;
class TEditingSession;
class TUserDialogs;

// The window's "Export Picture..." and "Export Sheet...": the user picks a file (PNG or SVG by
// its extension) and a scale, the drawing library draws exactly what the view shows, and the
// core's atomic save writes it. Failures are reported through Dialogs.

// The character shown, without the vertex markers.
void ExportCharacterPicture(QWidget* Parent, TUserDialogs& Dialogs, const TEditingSession& Session);
// All 26 characters, six to a row, each labelled with its index and address.
void ExportCharacterSheet(QWidget* Parent, TUserDialogs& Dialogs, const TEditingSession& Session);
