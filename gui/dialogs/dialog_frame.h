#pragma once

// The frame the view's small dialogs share: a titled window of fixed size,
// its body above OK (the default) and Cancel at the bottom right, and a
// refused value's message in a message box.

#include <QString>

#include <functional>

class QDialog;
class QLayout;
class QPushButton;
class QVBoxLayout;
class QWidget;

// The title, and a window that cannot be resized.
void setUpDialog(QDialog& dialog, const QString& title);

// Lays out body above a row of ok and cancel, which accept and reject the
// dialog, ok the default; the size fixed by the layout. Returns the
// dialog's layout, for anything more between the body and the buttons.
QVBoxLayout* frameDialog(QDialog& dialog, QLayout* body, QPushButton* ok, QPushButton* cancel);

// Shows message in a message box over parent.
std::function<void(const QString& message)> warningBoxOver(QWidget* parent);
