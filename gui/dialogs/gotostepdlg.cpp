#include "gotostepdlg.h"

#include "resources.h"
#include "simparamdlg.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

CGoToStepDlg::CGoToStepDlg(QWidget* parent)
    : QDialog(parent), label(new QLabel(this)), box(new QLineEdit(this)), ok(new QPushButton(res::translated(res::kOk), this)),
      cancel(new QPushButton(res::translated(res::kCancel), this))
{
    setWindowTitle(res::translated(res::kGoToStepCaption));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   Qt::MSWindowsFixedSizeDialogHint);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &CGoToStepDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CGoToStepDlg::reject);

    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(box, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addLayout(buttons);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    showWarning = [this](const QString& message) { QMessageBox::warning(this, res::kAppName, message); };
}

QString CGoToStepDlg::labelText() const
{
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
