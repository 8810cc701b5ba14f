/*
 * Gives small dialogs one window style and one button row; a dialog calls setUpDialog first, then
 * passes its filled body layout to frameDialog.
 */
#include "dialog_frame.h"

#include "resources.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

void setUpDialog(QDialog& dialog, const QString& title)
{
    dialog.setWindowTitle(title);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                          Qt::MSWindowsFixedSizeDialogHint);
}

QVBoxLayout* frameDialog(QDialog& dialog, QLayout* body, QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    QObject::connect(cancel, &QPushButton::clicked, &dialog, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(body);
    layout->addLayout(buttons);
    // The window keeps to the layout's size hint, so longer translated texts widen the dialog
    // instead of being cut.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    return layout;
}

std::function<void(const QString& message)> warningBoxOver(QWidget* parent)
{
    // Only the pointer is captured, so parent must outlive the returned function, as a dialog does
    // that keeps it in its own member.
    return [parent](const QString& message) { QMessageBox::warning(parent, res::kAppName, message); };
}
