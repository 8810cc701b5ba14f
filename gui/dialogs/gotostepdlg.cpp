/*
 * Asks for one step number: showEvent puts step into the box, and accept() closes the dialog only
 * once readStep has stored a valid number back. lastStep sets both the label and the upper limit,
 * so it has to be set before the dialog is shown.
 */
#include "gotostepdlg.h"

#include "dialog_frame.h"
#include "resources.h"
#include "simparamdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

CGoToStepDlg::CGoToStepDlg(QWidget* parent)
    : QDialog(parent), label(new QLabel(this)), box(new QLineEdit(this)), ok(new QPushButton(res::translated(res::kOk), this)),
      cancel(new QPushButton(res::translated(res::kCancel), this))
{
    setUpDialog(*this, res::translated(res::kGoToStepCaption));

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box, 1);
    frameDialog(*this, row, ok, cancel);

    showWarning = warningBoxOver(this);
}

QString CGoToStepDlg::labelText() const
{
    // A lastStep of 0 counts as known and gives a range of 0 to 0.
    return lastStep >= 0 ? res::translated(res::kGoToStepLabel).arg(lastStep) : res::translated(res::kGoToStepFrom);
}

void CGoToStepDlg::showEvent(QShowEvent* event)
{
    label->setText(labelText());
    box->setText(QString::number(step));
    box->selectAll();
    box->setFocus();
    QDialog::showEvent(event);
}

bool CGoToStepDlg::readStep()
{
    // Read into a local first, so step keeps its old value when the text is refused.
    long long value = 0;
    if (const std::optional<QString> refusal = readIntegerBox(box->text(), 0LL, lastStep >= 0 ? lastStep : kMaxStep, value)) {
        showWarning(*refusal);
        box->setFocus();
        box->selectAll();
        return false;
    }
    step = value;
    return true;
}

void CGoToStepDlg::accept()
{
    if (readStep())
        QDialog::accept();
}
